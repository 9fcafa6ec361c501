// The worksheet's run: its text split into statements by the script parser, each run on
// the worksheet's session and reported through statement events (caThreadBase).
#pragma once
#include "db/caThreadBase.h"
#include <vector>
#include <wx/string.h>

// The text a run reads, copied from the editor when Run starts: the worker never reads
// the editor itself.
struct caScript {
    std::vector<wxString> lines;  // the editor's lines, each with its line end
    int firstLine = 0;            // editor line number of lines[0]

    // The whole text, or when selectionStart and selectionEnd differ (character offsets
    // into text) the lines the selection touches, the first from the selection's start
    // and the last up to its end.
    static caScript FromText(const wxString& text, long selectionStart = 0, long selectionEnd = 0);
};

class caThread : public caThreadBase {
public:
    caThread(wxEvtHandler* owner, caConnection& session, caScript script, caRunSettings settings);
    ~caThread() override;

    // One statement of the script, from the parser on this thread. startLine: its first
    // editor line.
    void ExecuteStatement(const wxString& text, int startLine) { ExecuteOne(text, startLine); }

protected:
    ExitCode Entry() override;

private:
    void PostParserError(int line, const wxString& text);

    caScript m_script;
};
