/*
 * Records each callback the command parser makes as one text event, answers substitution prompts
 * from a map keyed by name, and drives a parser over a whole script. RunScript builds a
 * RecordingPerformer and a CommandParser bound to it, resets the parser to the first line number,
 * then hands each line of the script, terminator included, to PutLine. The performer appends to
 * events in the order the parser calls it. Every Go callback calls ResetForNextLine before
 * returning, so the parser starts the next line afresh.
 */
#include "ScriptRecorder.h"

namespace scripttest {

namespace {

// Converts to UTF-8, so non-ASCII statement text is kept intact in the std::string events.
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

}  // namespace

void RecordingPerformer::GoStatement(Common::CommandParser& parser, const wxString& statement,
                                     const std::vector<wxString>& bindNames, int startLine)
{
    std::string event = "STMT@" + std::to_string(startLine) + ": " + Utf8(statement);
    if (!bindNames.empty()) {
        event += " BINDS";
        for (const wxString& name : bindNames)
            event += " " + Utf8(name);
    }
    events.push_back(event);
    parser.ResetForNextLine();
}

void RecordingPerformer::GoMessage(Common::CommandParser& parser, const wxString& text)
{
    events.push_back("MSG: " + Utf8(text));
    parser.ResetForNextLine();
}

void RecordingPerformer::GoCommand(Common::CommandParser& parser)
{
    events.push_back("CMD");
    parser.ResetForNextLine();
}

bool RecordingPerformer::InputValue(Common::CommandParser&, const wxString& prompt,
                                    wxString& value)
{
    events.push_back("INPUT: " + Utf8(prompt));
    // The answer key is the text between the first pair of double quotes in the prompt, so a
    // prompt such as Enter "dept": looks up dept.
    const wxString name = prompt.AfterFirst('"').BeforeFirst('"');
    const auto it = answers.find(name);
    // An unknown name is refused by returning false, with value left untouched; the INPUT event
    // has been recorded either way.
    if (it == answers.end())
        return false;
    value = it->second;
    return true;
}

void RecordingPerformer::BeforeInput(Common::CommandParser&, int line)
{
    events.push_back("BEFORE@" + std::to_string(line));
}

void RecordingPerformer::GoConnect(Common::CommandParser& parser, const wxString& connectText)
{
    events.push_back("CONNECT: " + Utf8(connectText));
    parser.ResetForNextLine();
}

void RecordingPerformer::GoDisconnect(Common::CommandParser& parser)
{
    events.push_back("DISCONNECT");
    parser.ResetForNextLine();
}

void RecordingPerformer::GoVariable(Common::CommandParser& parser, const wxString& name,
                                    Common::VariableType type, int size)
{
    // The variable type is written as its numeric value.
    events.push_back("VAR " + Utf8(name) + " " + std::to_string(type) + " " +
                     std::to_string(size));
    parser.ResetForNextLine();
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    // Each piece keeps its trailing newline, so a "\r\n" ending stays whole; a last line without a
    // newline runs to the end of the text, and empty text gives no lines. Example: "a\nb" gives
    // "a\n" and "b".
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        end = end == wxString::npos ? text.length() : end + 1;
        lines.push_back(text.Mid(start, end - start));
        start = end;
    }
    return lines;
}

RunResult RunScript(const std::string& script, bool substitution, int firstLine,
                    const std::map<wxString, wxString>& answers)
{
    RecordingPerformer performer;
    performer.answers = answers;
    Common::CommandParser parser(performer, substitution);
    // The starting line number given here is the one that STMT@ and BEFORE@ events count from.
    parser.Reset(firstLine, 0);
    RunResult result;
    try {
        for (const wxString& line : SplitLines(wxString::FromUTF8(script)))
            parser.PutLine(line, line.length());
    } catch (const Common::CommandParserException& e) {
        result.error = e.what();
    }
    // Called even after an exception, so events also hold whatever the parser hands on at the end
    // of input.
    parser.PutEof();
    result.events = performer.events;
    return result;
}

}  // namespace scripttest
