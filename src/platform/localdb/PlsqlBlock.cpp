/*
 * Parses an anonymous PL/SQL block into a list of deferred steps, then runs the steps in order.
 * The whole block is parsed first, so an unsupported construct or a syntax error is raised before
 * any step runs. Each step is a closure over the session: DBMS_OUTPUT steps go through the
 * session's output buffer, and expression arguments are evaluated by running a SELECT over
 * SYS.DUAL through StatementRunner. GET_LINE and GET_LINES write their results into outValues.
 */
#include "platform/localdb/PlsqlBlock.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlParser.h"
#include <functional>

namespace localdb {

namespace {

// A deferred action, together with the block offset of the call it came from; the offset is used
// to relocate errors the action raises.
struct Step {
    std::size_t pos = 0;
    std::function<void()> run;
};

[[noreturn]] void NotSupported(std::size_t pos)
{
    Unsupported("this PL/SQL block (only DBMS_OUTPUT calls, NULL and EXECUTE IMMEDIATE run here)",
                static_cast<long>(pos));
}

// The value of an expression of the block, as text (numbers and dates as TO_CHAR writes them).
std::string Evaluate(Session& session, const std::string& sql, const ast::Expr& e, const BindMap& binds)
{
    // Takes the expression's source text from the block by its token offsets and wraps it in
    // ORA_DATECHAR, so PUT_LINE(1+2) runs SELECT ORA_DATECHAR(1+2) FROM SYS.DUAL.
    const std::string text = sql.substr(e.pos, e.end - e.pos);
    StatementRunner runner(session);
    runner.Prepare("SELECT ORA_DATECHAR(" + text + ") FROM SYS.DUAL");
    BindMap used;
    // Passes only the binds the expression names; a placeholder with no bound value fails with
    // 1008.
    for (const std::string& name : runner.Placeholders()) {
        auto it = binds.find(name);
        if (it == binds.end())
            Fail(1008);
        used.insert(*it);
    }
    runner.Execute(used, false, nullptr);
    Rows* rows = runner.GetRows();
    // No row, or a result that is not text (a NULL, for instance), gives an empty string.
    if (!rows || !rows->Next())
        return std::string();
    const CellView v = rows->Value(0);
    return v.type == SQLITE_TEXT ? v.Bytes() : std::string();
}

}  // namespace

void RunBlock(Session& session, const std::vector<Token>& tokens, const std::string& sql, const BindMap& binds,
              BindMap* outValues)
{
    Parser p(tokens);
    // A DECLARE section that holds declarations is refused; DECLARE followed directly by BEGIN is
    // accepted.
    if (p.AcceptWord("DECLARE") && !p.PeekWord("BEGIN"))
        NotSupported(p.Peek().pos);
    p.ExpectWord("BEGIN", 900);
    std::vector<Step> steps;
    // Owns the parsed argument expressions. The steps hold raw pointers into them, so this vector
    // must outlive the run loop at the end.
    std::vector<ast::ExprPtr> keep;  // expressions the steps evaluate
    while (!p.PeekWord("END")) {
        if (p.AtEnd())
            p.Error(921);
        const std::size_t pos = p.Peek().pos;
        if (p.AcceptWord("NULL")) {
            p.ExpectOp(";", 933);
            continue;
        }
        // Only a single string literal followed by a semicolon is accepted; the statement text is
        // copied into the closure.
        if (p.PeekWord("EXECUTE") && p.PeekWord("IMMEDIATE", 1)) {
            p.Next();
            p.Next();
            if (p.Peek().kind != TokenKind::String)
                NotSupported(p.Peek().pos);
            std::string statement = p.Next().text;
            if (!p.Peek().IsOp(";"))
                NotSupported(p.Peek().pos);
            p.Next();
            steps.push_back(Step{pos, [&session, statement]() { RunStatement(session, statement); }});
            continue;
        }
        // [SYS.]DBMS_OUTPUT.procedure
        if (p.AcceptWord("SYS") && !p.AcceptOp("."))
            NotSupported(pos);
        if (!p.AcceptWord("DBMS_OUTPUT") || !p.AcceptOp("."))
            NotSupported(pos);
        const Token& proc = p.Next();
        if (proc.IsWord("ENABLE")) {
            const ast::Expr* size = nullptr;
            if (p.AcceptOp("(")) {
                if (!p.Peek().IsOp(")")) {
                    // Accepts the named form BUFFER_SIZE => n by skipping the name and the arrow.
                    if (p.PeekWord("BUFFER_SIZE") && p.Peek(1).IsOp("=>")) {
                        p.Next();
                        p.Next();
                    }
                    keep.push_back(p.ParseExpr());
                    size = keep.back().get();
                }
                p.ExpectOp(")");
            }
            steps.push_back(Step{pos, [&session, &sql, &binds, size]() {
                                     // Without an argument the buffer size is 20000; an argument
                                     // that evaluates to an empty string, such as NULL, gives 0.
                                     long bytes = 20000;
                                     if (size) {
                                         const std::string v = Evaluate(session, sql, *size, binds);
                                         bytes = v.empty() ? 0 : std::stol(v);
                                     }
                                     session.Output().Enable(bytes, 32767);
                                 }});
        } else if (proc.IsWord("DISABLE")) {
            if (p.AcceptOp("("))
                p.ExpectOp(")");
            steps.push_back(Step{pos, [&session]() { session.Output().Disable(); }});
        } else if (proc.IsWord("PUT_LINE")) {
            p.ExpectOp("(");
            keep.push_back(p.ParseExpr());
            const ast::Expr* line = keep.back().get();
            p.ExpectOp(")");
            steps.push_back(Step{pos, [&session, &sql, &binds, line]() {
                                     session.Output().PutLine(Evaluate(session, sql, *line, binds));
                                 }});
        } else if (proc.IsWord("GET_LINE") || proc.IsWord("GET_LINES")) {
            // GET_LINE(:line, :status); GET_LINES(:lines, :numlines) with the lines
            // joined by line feeds, as the binds take single values.
            p.ExpectOp("(");
            if (p.Peek().kind != TokenKind::Bind)
                NotSupported(p.Peek().pos);
            const std::string first = p.Next().text;
            p.ExpectOp(",");
            if (p.Peek().kind != TokenKind::Bind)
                NotSupported(p.Peek().pos);
            const std::string second = p.Next().text;
            p.ExpectOp(")");
            const bool many = proc.IsWord("GET_LINES");
            // The session and binds are captured by reference and must outlive the steps; the bind
            // names and the mode are copied.
            steps.push_back(Step{pos, [&session, &binds, outValues, first, second, many]() {
                                     std::string text;
                                     long count = 0;
                                     long wanted = 1;
                                     // GET_LINES reads how many lines to take from the input value
                                     // of its second bind; GET_LINE, or a missing or NULL bind,
                                     // takes one line.
                                     if (many) {
                                         auto it = binds.find(second);
                                         if (it != binds.end() && !it->second.isNull)
                                             wanted = std::stol(it->second.text.utf8_string());
                                     }
                                     std::string line;
                                     // Stops early when the buffer runs dry: with 3 lines wanted
                                     // and lines "a" and "b" buffered, the text is "a\nb" and the
                                     // count is 2.
                                     while (count < wanted && session.Output().NextLine(line)) {
                                         text += (count ? "\n" : "") + line;
                                         ++count;
                                     }
                                     // Lines are taken from the buffer even when there is no
                                     // output map to return them in. GET_LINE's status is 0 when a
                                     // line was read and 1 otherwise; GET_LINES returns the number
                                     // of lines read.
                                     if (!outValues)
                                         return;
                                     (*outValues)[first] = dbdriver::Datum::FromText(wxString::FromUTF8(text.c_str()));
                                     (*outValues)[second] = dbdriver::Datum::FromInt(many ? count : (count ? 0 : 1));
                                 }});
        } else {
            NotSupported(proc.pos);
        }
        // Every call must be followed by its own semicolon.
        if (!p.Peek().IsOp(";"))
            NotSupported(p.Peek().pos);
        p.Next();
    }
    p.ExpectWord("END");
    // A label after END is skipped, but only when the next token is not the semicolon itself.
    if (p.Peek().IsName() && !p.Peek().IsOp(";"))
        p.Next();  // END label
    p.ExpectOp(";", 933);
    // Any token after the block's closing semicolon is an error.
    if (!p.AtEnd())
        p.Error(933);
    // Steps run in source order, and the effects of earlier steps remain when a later one throws.
    for (const Step& step : steps) {
        try {
            step.run();
        } catch (SqlError& e) {
            // Offsets inside the statement a step ran mean nothing in the block's text.
            e.SetPos(static_cast<long>(step.pos));
            throw;
        }
    }
}

}  // namespace localdb
