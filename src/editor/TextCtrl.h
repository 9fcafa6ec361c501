// The program's SQL and PL/SQL editor: the styled text control set up from the settings
// store, with the line markers every code pane uses and file reading and writing.
#pragma once
#include <wx/stc/stc.h>

#include <memory>

class caAutoCompleteProducer;
class caConnection;

// Line markers of the editor (the styled text control's marker numbers).
enum EditorMarker {
    MARKER_BOOKMARK = 7,
    MARKER_BREAKPOINT = 8,
    MARKER_BREAKPOINT_DISABLED = 9,
    MARKER_BREAKPOINT_LINE = 10,
    MARKER_QUERY_DONE = 11,
    MARKER_CURRENT_ARROW = 12,
    MARKER_STATEMENT_ERROR = 13,
    MARKER_STATEMENT_DONE = 14,
    MARKER_CURRENT_LINE = 15,
    MARKER_SPARE = 16,
};

class TextCtrl : public wxStyledTextCtrl {
public:
    // owner is the main window (not owned). session is the session of the pane the editor
    // belongs to, which completion reads (not owned; it must outlive the editor); without
    // it the main window's current session is taken, if any.
    TextCtrl(wxWindow* parent, wxWindow* owner, long style = 0, wxWindowID id = wxID_ANY,
             bool foldMargin = false, caConnection* session = nullptr);
    ~TextCtrl() override;

    void SetupFonts();
    // The "Font" option: point size; unused; face name.
    void SetupFonts(const wxString& fontOption);
    void ApplyPreferences();
    void SetupStyles();
    void SetupMargins();

    bool HasSelection() const { return GetSelectionStart() != GetSelectionEnd(); }
    bool HasText() const { return GetLength() > 0; }
    wxString GetWordAtCaret();

    // Markers; lines count from 0.
    void ToggleBookmark(int line);
    void ClearBookmarks();
    void NextBookmark(int line);
    void PreviousBookmark(int line);
    void MarkCurrentLine(int line);
    void MarkQueryDone(int line);
    void MarkStatementDone(int line);
    void MarkStatementError(int line);
    void ClearStatementMarkers();
    void ClearCurrentLineMarkers();
    void ToggleBreakpoint(int line);
    void SetDisabledBreakpointMarker(int line, bool remove);
    bool HasBreakpoint(int line);
    bool HasDisabledBreakpoint(int line);
    void ClearBreakpoints();

    // Reads the file by its byte-order mark (none: ISO 8859-1). Without keepUndo the undo
    // history is emptied and the document marked unmodified. False leaves the document as it was.
    bool LoadFile(const wxString& path, bool keepUndo);
    // Writes the text as UTF-8 with the mark, after the trailing-blank and end-of-line
    // preferences; a failed write is reported in the Output pane and leaves the file as it was.
    bool SaveFile(const wxString& path);

    caAutoCompleteProducer* GetLoader() const { return m_loader.get(); }
    // The session completion reads from now on (the pane's own; not owned, it must outlive the
    // editor). The previous loader is stopped and joined first.
    void SetSession(caConnection* session);

    // "#RRGGBB" as the settings files write colours; unreadable fields count as 0.
    static wxColour ColourFromPref(const wxString& value);

private:
    void OnUpdateUI(wxStyledTextEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMarginClick(wxStyledTextEvent& event);

    void ApplyLexerProperties();
    void HighlightBraces();
    void RemoveTrailingBlanks();
    bool LineHas(int line, int marker);
    void AddMarker(int line, int marker);

    wxWindow* m_owner;
    std::unique_ptr<caAutoCompleteProducer> m_loader;
    bool m_braceHighlighting = true;
    bool m_foldMargin;
    int m_bracePos = -1;

    wxDECLARE_ABSTRACT_CLASS(TextCtrl);
    wxDECLARE_EVENT_TABLE();
};
