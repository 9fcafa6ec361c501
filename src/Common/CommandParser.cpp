/*
 * Splits a script fed line by line into commands and statements. Each line first goes through the
 * lexer with the script analyser. A line with no tokens is skipped or held, and a recognised
 * command runs at once through a handler table. Anything else switches the lexer to the PL/SQL
 * analyser and keywords until that analyser reports the statement complete. Meanwhile the text
 * builds up in m_statement, with each line's start offset in m_statementLines, from which bind
 * names are cut at hand-off; the performer's reset then puts the lexer back on the script
 * analyser.
 */
#include "Common/CommandParser.h"

#include "Common/DefineTable.h"

#include <climits>
#include <map>

namespace Common {

// One command line with the tokens the script analyser stored for it. Copied out of the
// analyser because the performer resets the parser while the command is carried out.
struct CommandParser::CommandLine {
    wxString text;
    std::vector<Token> tokens;
    std::vector<Token> bindTokens;

    // Arguments are cut from the command line itself.
    wxString TextOf(const Token& token) const
    {
        // A negative offset or one past the end yields an empty text, and Mid clips a length that
        // runs past the end.
        if (token.offset < 0 || static_cast<size_t>(token.offset) > text.length())
            return wxString();
        return text.Mid(token.offset, token.length);
    }
    wxString Text(size_t index) const { return TextOf(tokens[index]); }
    wxString Keyword() const { return Text(0).Upper(); }
};

namespace {

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A bind variable's name: a quoted name as written without its quotes, any other in upper case.
wxString BindName(const wxString& text)
{
    // e.g. "My Var" gives My Var and x gives X; a lone quote mark gives an empty name.
    if (text.StartsWith("\""))
        return text.Mid(1, text.length() >= 2 ? text.length() - 2 : 0);
    return text.Upper();
}

// The leading decimal digits of the text (0 when there are none), saturated at INT_MAX.
int LeadingNumber(const wxString& text)
{
    // e.g. "20)" gives 20 and "abc" gives 0; saturating keeps a long run of digits from
    // overflowing, so DoVariable still sees it as too large.
    long long value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

wxString DefineReport(const wxString& name, const wxString& value)
{
    return "DEFINE " + name + "= \"" + value + "\"";
}

bool IsNameChar(wxUniChar c)
{
    return c == '_' || wxIsalnum(c);
}

}  // namespace

CommandParser::CommandParser(CommandPerformer& performer, bool substitution)
    : m_performer(performer),
      m_commandKeywords(BuildCommandKeywords()),
      m_plSqlKeywords(BuildPlSqlKeywords()),
      m_lexer(&m_scriptAnalyser, m_commandKeywords),
      m_substitution(substitution)
{
    Reset(0, 0);
}

void CommandParser::Reset(int line, int column)
{
    m_baseLine = line;
    m_baseColumn = column;
    m_lineCount = 0;
    m_statement.clear();
    m_statementLines.clear();
    m_heldLines.clear();
    // Each reset puts the lexer back on the script analyser and command keywords, so the next line
    // is first tried as a command.
    m_lexer.ClearState();
    m_lexer.SetAnalyser(&m_scriptAnalyser);
    m_lexer.SetKeywords(m_commandKeywords);
    m_plSqlActive = false;
}

void CommandParser::ResetForNextLine()
{
    // Line numbering carries on: after base 10 and three lines given, the next line is numbered
    // 13. The column offset is dropped, so it applies only to the first line after an explicit
    // Reset.
    Reset(m_baseLine + m_lineCount, 0);
}

void CommandParser::PutLine(const wxString& text, size_t length)
{
    length = std::min(length, text.length());
    if (m_substitution) {
        // Only an ampersand within the first length characters triggers substitution; the
        // substituted line is then passed on whole, as its length may differ from the original.
        const size_t amp = text.find('&');
        if (amp != wxString::npos && amp < length) {
            const wxString line = SubstituteVariables(text.Left(length), m_baseLine + m_lineCount);
            PutLineText(line.wc_str(), static_cast<int>(line.length()));
            return;
        }
    }
    PutLineText(text.wc_str(), static_cast<int>(length));
}

void CommandParser::PutLineText(const wchar_t* text, int length)
{
    const int line = m_baseLine + m_lineCount++;
    m_lexer.PutLine(line, text, length);
    // While a statement is open, the lexer has already fed the line to the PL/SQL analyser, so
    // here the line only joins the statement text.
    if (m_plSqlActive) {
        AppendLine(text, length);
    } else if (m_scriptAnalyser.IsEmpty()) {
        // Only blanks or comments: the next line starts the next statement afresh, unless
        // this one ended inside a literal or block comment.
        if (m_lexer.IsIdle())
            ResetForNextLine();
        else
            m_heldLines.emplace_back(text, length);
        return;
    } else if (m_scriptAnalyser.GetState() == ScriptAnalyser::NotCommand) {
        // The script analyser found tokens that start no command, so this line opens a statement.
        BeginStatement(line, text, length);
    } else {
        // A command is carried out from this one line straight away, so no completion check
        // follows.
        RunCommand(text, length);
        return;
    }
    // A one-line statement can be complete as soon as it begins, so this check also follows
    // BeginStatement.
    if (m_plSqlAnalyser.GetState() == PlSqlAnalyser::Complete)
        FinishStatement();
}

void CommandParser::BeginStatement(int line, const wchar_t* text, int length)
{
    m_lexer.ClearState();
    m_lexer.SetAnalyser(&m_plSqlAnalyser);
    m_lexer.SetKeywords(m_plSqlKeywords);
    m_plSqlActive = true;
    m_startLine = line - static_cast<int>(m_heldLines.size());
    int heldLine = m_startLine;
    for (const wxString& held : m_heldLines) {
        m_lexer.PutLine(heldLine++, held.wc_str(), static_cast<int>(held.length()));
        AppendLine(held.wc_str(), static_cast<int>(held.length()));
    }
    m_heldLines.clear();
    m_lexer.PutLine(line, text, length);
    AppendLine(text, length);
}

void CommandParser::AppendLine(const wchar_t* text, int length)
{
    // The offset where the line starts in the statement text lets StatementTokenText map a token's
    // line and offset to a text position.
    m_statementLines.push_back(m_statement.length());
    m_statement.append(text, length);
}

void CommandParser::FinishStatement()
{
    wxString statement;
    statement.swap(m_statement);
    size_t end = statement.length();
    // Trailing blanks and slashes go, then one final semicolon for a plain SQL statement: "select
    // 1 from dual;\n/\n" becomes "select 1 from dual", while a unit ending "end;\n/\n" keeps
    // "end;".
    while (end > 0 && (IsBlank(statement[end - 1]) || statement[end - 1] == '/'))
        --end;
    if (!m_plSqlAnalyser.IsUnit() && end > 0 && statement[end - 1] == ';')
        --end;
    statement.Truncate(end);

    // Bind names are cut out before GoStatement, since the performer's reset clears
    // m_statementLines.
    std::vector<wxString> bindNames;
    for (const Token& token : m_plSqlAnalyser.GetBindTokens())
        bindNames.push_back(BindName(StatementTokenText(token, statement)));
    m_performer.GoStatement(*this, statement, bindNames, m_startLine);
    m_startLine = 0;
}

wxString CommandParser::StatementTokenText(const Token& token, const wxString& statement) const
{
    // token.line counted from m_baseLine indexes m_statementLines, and only the first line's
    // offsets are shifted by m_baseColumn. e.g. a token at offset 4 on the third line, whose text
    // starts at 40, begins at 44.
    const int line = token.line - m_baseLine;
    if (line < 0 || static_cast<size_t>(line) >= m_statementLines.size())
        return wxString();
    const size_t column = token.offset + (line == 0 ? m_baseColumn : 0);
    const size_t start = m_statementLines[line] + column;
    if (start > statement.length())
        return wxString();
    // A negative token length takes the rest of the statement; a token that reached into the
    // trimmed tail comes out short or empty.
    return statement.Mid(start, token.length < 0 ? wxString::npos : token.length);
}

void CommandParser::PutEof()
{
    // Only an open statement is handed on at the end of input.
    if (!m_plSqlActive)
        return;
    m_lexer.PutEof(m_baseLine + m_lineCount);
    FinishStatement();
}

wxString CommandParser::SubstituteVariables(const wxString& line, int lineNumber)
{
    // &name and &&name are both replaced by their DEFINE value, and a value asked for an &&name is
    // also stored for later lines. A single period after the name ends it and is dropped: with TAB
    // defined as emp, "&tab.x" gives "empx". Names are letters, digits and underscores,
    // upper-cased for the lookup.
    wxString result;
    const size_t n = line.length();
    size_t i = 0;
    while (i < n) {
        if (line[i] != '&') {
            result += line[i++];
            continue;
        }
        size_t j = i + 1;
        const bool keep = j < n && line[j] == '&';
        if (keep)
            ++j;
        const size_t nameStart = j;
        while (j < n && IsNameChar(line[j]))
            ++j;
        if (j == nameStart) {
            // No name follows: the ampersands are plain text.
            result += line.Mid(i, j - i);
            i = j;
            continue;
        }
        const wxString name = line.Mid(nameStart, j - nameStart).Upper();
        if (j < n && line[j] == '.')
            ++j;
        wxString value;
        // An undefined name is asked for through the performer; a name that is already defined is
        // never stored again.
        if (!DefineTable::Lookup(name, value)) {
            m_performer.BeforeInput(*this, lineNumber);
            if (!m_performer.InputValue(*this, "Enter value for \"" + name + "\":", value)) {
                // The statement is abandoned: its lines so far must not run at the end of input.
                Reset(lineNumber + 1, 0);
                throw CommandParserException(
                    "Dravenix: user requested cancel of current operation");
            }
            if (keep)
                DefineTable::Set(name, value);
        }
        result += value;
        i = j;
    }
    return result;
}

void CommandParser::RunCommand(const wchar_t* text, int length)
{
    CommandLine command{wxString(text, length), m_scriptAnalyser.GetTokens(),
                        m_scriptAnalyser.GetBindTokens()};
    // A command line that the analyser did not see through to its end is raised as incomplete.
    if (m_scriptAnalyser.GetState() != ScriptAnalyser::CommandComplete)
        RaiseIncomplete(command);
    if (command.tokens.empty())
        return;

    // Keyed by the first token's id; any other id ends in DoUnsupported, which reports the command
    // as skipped.
    static const std::map<int, CommandHandler> handlers = {
        {TokConnect, &CommandParser::DoConnect},   {TokDefine, &CommandParser::DoDefine},
        {TokDisconnect, &CommandParser::DoDisconnect}, {TokExecute, &CommandParser::DoExecute},
        {TokPrompt, &CommandParser::DoMessage},    {TokRemark, &CommandParser::DoMessage},
        {TokUndefine, &CommandParser::DoUndefine}, {TokVariable, &CommandParser::DoVariable},
    };
    const auto it = handlers.find(command.tokens[0].id);
    (this->*(it == handlers.end() ? &CommandParser::DoUnsupported : it->second))(command);
}

// With at least six tokens, the text from the second token to the end of the line goes to the
// performer; with fewer, an empty text does.
void CommandParser::DoConnect(const CommandLine& command)
{
    // CONNECT user / password @ alias
    if (command.tokens.size() >= 6)
        m_performer.GoConnect(*this, command.text.Mid(command.tokens[1].offset));
    else
        m_performer.GoConnect(*this, wxString());
}

void CommandParser::DoDisconnect(const CommandLine&)
{
    m_performer.GoDisconnect(*this);
}

void CommandParser::DoMessage(const CommandLine& command)
{
    m_performer.GoMessage(*this, command.text);
}

void CommandParser::DoDefine(const CommandLine& command)
{
    const size_t n = command.tokens.size();
    // DEFINE alone, DEFINE name and DEFINE name = value are told apart by their token count.
    if (n == 1) {
        m_performer.GoMessage(*this, "List of all DEFINEs is not implemented yet");
    } else {
        const wxString name = command.Text(1).Upper();
        if (n == 2) {
            wxString value;
            if (DefineTable::Lookup(name, value))
                m_performer.GoMessage(*this, DefineReport(name, value));
            else
                m_performer.GoMessage(*this, "Symbol " + name + " is UNDEFINED");
        } else {
            if (command.Text(2) != "=")
                throw CommandParserException("DEFINE requires an equal sign (=)");
            if (n == 3)
                throw CommandParserException("DEFINE requires a value following equal sign");
            // Only the fourth token is taken as the value. A quoted one loses its first and last
            // character, so DEFINE x = 'a b' stores a b under X.
            const Token& valueToken = command.tokens[3];
            wxString value = command.TextOf(valueToken);
            if (valueToken.id == TokStringLiteral || valueToken.id == TokQuotedName)
                value = value.Mid(1, value.length() - 2);
            DefineTable::Set(name, value);
            m_performer.GoMessage(*this, DefineReport(name, value));
        }
    }
    m_performer.GoCommand(*this);
}

void CommandParser::DoUndefine(const CommandLine& command)
{
    if (command.tokens.size() >= 2) {
        const wxString name = command.Text(1).Upper();
        DefineTable::Remove(name);
        m_performer.GoMessage(*this, "UNDEFINE " + name);
    }
    m_performer.GoCommand(*this);
}

void CommandParser::DoVariable(const CommandLine& command)
{
    const size_t n = command.tokens.size();
    if (n < 3) {
        m_performer.GoCommand(*this);
        return;
    }
    static const std::map<wxString, VariableType> types = {
        {"VARCHAR2", VariableVarchar2}, {"NUMBER", VariableNumber}, {"CLOB", VariableClob}};
    const wxString name = command.Text(1).Upper();
    const auto type = types.find(command.Text(2).Upper());
    if (type == types.end())
        throw CommandParserException("- Unrecognized type.");

    int size = -1;
    // VARCHAR2 needs exactly six tokens, as in VARIABLE v VARCHAR2 ( 20 ), with a size from 1 to
    // 4000; NUMBER and CLOB take nothing after the type and pass size -1.
    if (type->second == VariableVarchar2) {
        if (n == 3)
            throw CommandParserException("Size is required for \"");
        if (n != 6)
            throw CommandParserException("Invalid variable parameters : \"");
        if (command.Text(3) != "(" || command.Text(5) != ")")
            throw CommandParserException("Variable size must be in parentheses.");
        size = LeadingNumber(command.Text(4));
        if (size == 0)
            throw CommandParserException("Variable size must be non-zero number.");
        if (size > 4000)
            throw CommandParserException("VARCHAR2 bind variable length cannot exceed 4000.");
    } else if (n > 3) {
        throw CommandParserException("Unexpected variable parameters : \"");
    }
    m_performer.GoVariable(*this, name, type->second, size);
}

void CommandParser::DoExecute(const CommandLine& command)
{
    if (command.tokens.size() < 2)
        RaiseIncomplete(command);
    // e.g. EXEC raise_sal(7839, 5) with its line feed gives the body "raise_sal(7839, 5)\n". It
    // lacks a final semicolon, so it becomes "begin\nraise_sal(7839, 5)\n;\nend;".
    wxString body = command.text.Mid(command.tokens[1].offset);
    size_t last = body.length();
    while (last > 0 && IsBlank(body[last - 1]))
        --last;
    if (last == 0 || body[last - 1] != ';')
        body += ";";

    std::vector<wxString> bindNames;
    for (const Token& token : command.bindTokens)
        bindNames.push_back(BindName(command.TextOf(token)));
    // The block is reported at the line of the command keyword.
    m_performer.GoStatement(*this, "begin\n" + body + "\nend;", bindNames,
                            command.tokens[0].line);
}

void CommandParser::DoUnsupported(const CommandLine& command)
{
    m_performer.GoMessage(*this, command.Keyword() + " is unsupported. Skipped.");
}

void CommandParser::RaiseIncomplete(const CommandLine& command)
{
    throw CommandParserException(command.Keyword() + " is incomplete");
}

}  // namespace Common
