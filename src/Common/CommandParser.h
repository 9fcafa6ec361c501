// The entry of the script engine. Fed a script one line at a time (each with its line
// terminator), it finds where each SQL statement or PL/SQL unit begins and ends, recognises
// SQL*Plus-style commands, keeps the DEFINE table, checks VARIABLE, builds the block for
// EXECUTE, and hands every result to its performer.
#pragma once
#include "Common/CommandParserException.h"
#include "Common/CommandPerformer.h"
#include "Common/KeywordMap.h"
#include "Common/PlSqlAnalyser.h"
#include "Common/PlsSqlParser.h"
#include "Common/ScriptAnalyser.h"

#include <vector>
#include <wx/string.h>

namespace Common {

class CommandParser {
public:
    // substitution: replace "&name" references from the DEFINE table, asking for the others.
    CommandParser(CommandPerformer& performer, bool substitution);
    virtual ~CommandParser() = default;

    CommandParser(const CommandParser&) = delete;
    CommandParser& operator=(const CommandParser&) = delete;

    // Starts afresh: the next line given has number line; column is added to the offsets
    // of that first line.
    void Reset(int line, int column);
    // The next line given becomes the first line of a new statement.
    void ResetForNextLine();
    // Takes the first length characters of one line. Throws CommandParserException.
    void PutLine(const wxString& text, size_t length);
    void PutLine(const wxString& text) { PutLine(text, text.length()); }
    // Ends the input: a statement still pending is handed on, ended or not.
    void PutEof();

private:
    struct CommandLine;
    using CommandHandler = void (CommandParser::*)(const CommandLine&);

    void PutLineText(const wchar_t* text, int length);
    void BeginStatement(int line, const wchar_t* text, int length);
    void AppendLine(const wchar_t* text, int length);
    void FinishStatement();
    wxString StatementTokenText(const Token& token, const wxString& statement) const;
    wxString SubstituteVariables(const wxString& line, int lineNumber);

    void RunCommand(const wchar_t* text, int length);
    void DoConnect(const CommandLine& command);
    void DoDefine(const CommandLine& command);
    void DoDisconnect(const CommandLine& command);
    void DoExecute(const CommandLine& command);
    void DoMessage(const CommandLine& command);
    void DoUndefine(const CommandLine& command);
    void DoVariable(const CommandLine& command);
    void DoUnsupported(const CommandLine& command);
    [[noreturn]] void RaiseIncomplete(const CommandLine& command);

    CommandPerformer& m_performer;
    KeywordMapPtr m_commandKeywords;
    KeywordMapPtr m_plSqlKeywords;
    ScriptAnalyser m_scriptAnalyser;
    PlSqlAnalyser m_plSqlAnalyser;
    PlsSqlParser m_lexer;
    bool m_plSqlActive = false;
    bool m_substitution;

    wxString m_statement;
    std::vector<size_t> m_statementLines;  // where each line of the statement text begins
    // Lines given since the reset that lay wholly inside a literal or block comment: when a
    // statement begins on the line that closes it, they are part of the statement.
    std::vector<wxString> m_heldLines;
    int m_lineCount = 0;
    int m_baseLine = 0;
    int m_baseColumn = 0;
    int m_startLine = 0;
};

}  // namespace Common
