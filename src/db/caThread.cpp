/*
 * Runs a worksheet script on a worker thread. caScript::FromText first copies the editor text, or
 * the part a selection covers, into lines. Entry then feeds those lines to the command parser one
 * at a time. The performer sends each complete statement back to ExecuteStatement, and only resets
 * the parser for every other kind of command. Parser exceptions become error events at the line
 * being read, and the end of input and the run-finished event always follow.
 */
#include "db/caThread.h"

#include "Common/CommandParser.h"
#include <functional>

namespace {

// The worksheet's performer: statements go to the thread; commands pass without acting.
class CommandPerformerImpl : public Common::CommandPerformer {
public:
    explicit CommandPerformerImpl(caThread& thread) : m_thread(thread) {}

    // The parser is reset only after the statement has run, so the next statement starts from a
    // clean state.
    void GoStatement(Common::CommandParser& parser, const wxString& statement,
                     const std::vector<wxString>&, int startLine) override
    {
        m_thread.ExecuteStatement(statement, startLine);
        parser.ResetForNextLine();
    }
    void GoMessage(Common::CommandParser& parser, const wxString&) override { parser.ResetForNextLine(); }
    void GoCommand(Common::CommandParser& parser) override { parser.ResetForNextLine(); }
    // Input prompts get no value, and substitutions are not carried out.
    bool InputValue(Common::CommandParser&, const wxString&, wxString&) override { return false; }
    void BeforeInput(Common::CommandParser&, int) override {}
    void GoConnect(Common::CommandParser& parser, const wxString&) override { parser.ResetForNextLine(); }
    void GoDisconnect(Common::CommandParser& parser) override { parser.ResetForNextLine(); }
    void GoVariable(Common::CommandParser& parser, const wxString&, Common::VariableType, int) override
    {
        parser.ResetForNextLine();
    }

private:
    caThread& m_thread;
};

}  // namespace

caScript caScript::FromText(const wxString& text, long selectionStart, long selectionEnd)
{
    // The editor's lines: every line end ("\r\n", "\n" or "\r") closes one; the last line
    // is what follows the last line end, empty or not.
    std::vector<wxString> lines;
    std::vector<size_t> starts;
    const size_t length = text.length();
    size_t begin = 0;
    for (;;) {
        size_t end = text.find_first_of("\r\n", begin);
        starts.push_back(begin);
        if (end == wxString::npos) {
            lines.push_back(text.Mid(begin));
            break;
        }
        // "\r\n" counts as one line end, while a lone "\r" ends a line of its own.
        end += text[end] == '\r' && end + 1 < length && text[end + 1] == '\n' ? 2 : 1;
        lines.push_back(text.Mid(begin, end - begin));
        begin = end;
    }

    caScript script;
    // Both offsets are clamped into [0, length] and put in order, so a backward selection works
    // too.
    const size_t from = static_cast<size_t>(std::clamp<long>(std::min(selectionStart, selectionEnd), 0, length));
    const size_t to = static_cast<size_t>(std::clamp<long>(std::max(selectionStart, selectionEnd), 0, length));
    if (from == to) {
        // Without a selection the whole text runs, and firstLine stays 0.
        script.lines = std::move(lines);
        return script;
    }
    const auto lineOf = [&starts](size_t offset) {
        return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    };
    const size_t first = lineOf(from);
    const size_t last = lineOf(to);
    script.firstLine = static_cast<int>(first);
    for (size_t line = first; line <= last; ++line) {
        const size_t head = line == first ? from - starts[line] : 0;
        const size_t tail = line == last ? to - starts[line] : lines[line].length();
        script.lines.push_back(lines[line].Mid(head, tail - head));
    }
    return script;
}

caThread::caThread(wxEvtHandler* owner, caConnection& session, caScript script, caRunSettings settings)
    : caThreadBase(owner, session, std::move(settings)), m_script(std::move(script))
{
}

caThread::~caThread()
{
    // Waiting here stops the thread while m_script and this class's Entry still exist.
    StopAndWait();
}

void caThread::PostParserError(int line, const wxString& text)
{
    caStatementEvent event = MakeEvent();
    event.SetStatus(caStatementEvent::kError);
    event.SetMessage(text);
    event.SetStartLine(line);
    // The start line is set first because SetErrorLine adds it, so the error line is the given
    // line.
    event.SetErrorLine(0);
    event.SetErrorColumn(0);
    Post(event);
}

wxThread::ExitCode caThread::Entry()
{
    m_statementNumber = 0;
    CommandPerformerImpl performer(*this);
    Common::CommandParser parser(performer, false);
    // The parser numbers lines from firstLine, so statement start lines are editor lines.
    parser.Reset(m_script.firstLine, 0);

    // A failure of the parser ends the reading; the end of input and the run-finished
    // event follow whatever happened.
    int line = m_script.firstLine;
    // Each step's exception is reported as a parser error at the current line instead of leaving
    // the thread.
    const auto guarded = [this, &line](const std::function<void()>& step) {
        wxString error;
        try {
            step();
            return;
        } catch (const Common::AppException& e) {
            error = e.GetMessage();
        } catch (const std::exception& e) {
            error = wxString::FromUTF8(e.what());
        } catch (...) {
            error = "Unknow Error(has any special char ] ..";
        }
        PostParserError(line, wxString::Format("Parser error : Line %i, %s", line, error));
    };
    guarded([&] {
        for (const wxString& text : m_script.lines) {
            // Reading stops once the run is cancelled or the thread is asked to end.
            if (!IsRunning() || TestDestroy())
                break;
            parser.PutLine(text, text.length());
            // line moves on only after PutLine returns, so a throw reports the line being read.
            ++line;
        }
    });
    // End of input lets the parser pass on a statement still pending without its terminator.
    guarded([&] { parser.PutEof(); });
    EndRun();
    return 0;
}
