// TextCtrl: the margins, the line markers and the operations that set and clear them.
#include "editor/TextCtrl.h"

#include "app/services/Prefs.h"
#include "editor/EditorImages.h"

namespace {

// Margin indices for the Scintilla margin calls; OnMarginClick compares the clicked margin against
// these same numbers.
enum { MARGIN_LINE_NUMBERS = 0, MARGIN_SYMBOLS = 1, MARGIN_FOLD = 2 };

// Turns a marker number into its mask bit, the form that MarkerGet returns and that MarkerNext and
// MarkerPrevious expect; marker 7 gives 0x80.
constexpr int Bit(int marker)
{
    return 1 << marker;
}

// Markers 7, 8, 9, 11, 12, 13, 14 and 16; 10 and 15 stay out of every margin so that they
// show as the line's background.
constexpr int kSymbolMask = Bit(MARKER_BOOKMARK) | Bit(MARKER_BREAKPOINT) | Bit(MARKER_BREAKPOINT_DISABLED) |
                            Bit(MARKER_QUERY_DONE) | Bit(MARKER_CURRENT_ARROW) | Bit(MARKER_STATEMENT_ERROR) |
                            Bit(MARKER_STATEMENT_DONE) | Bit(MARKER_SPARE);
// Fails the build if a marker number changes, because the mask would otherwise show a different
// set of markers in the symbol margin without any warning.
static_assert(kSymbolMask == 0x17B80, "symbol margin mask");

const wxColour kLightGrey(192, 192, 192);

}  // namespace

void TextCtrl::SetupMargins()
{
    // Stays 0 when the line-number margin is off, which hides the margin. The sample is an
    // underscore padded with nines up to View.LineMarginWidth characters, so a width of 4 measures
    // "_999" and adds 3 pixels. A width of 1 or less measures "_" alone.
    int lineWidth = 0;
    if (Prefs::GetBool("View.LineMargin")) {
        wxString sample = "_";
        while (static_cast<int>(sample.length()) < Prefs::GetInt("View.LineMarginWidth"))
            sample += "9";
        lineWidth = TextWidth(wxSTC_STYLE_LINENUMBER, sample) + 3;
    }
    SetMarginType(MARGIN_LINE_NUMBERS, wxSTC_MARGIN_NUMBER);
    SetMarginMask(MARGIN_LINE_NUMBERS, 0);
    SetMarginSensitive(MARGIN_LINE_NUMBERS, false);
    SetMarginWidth(MARGIN_LINE_NUMBERS, lineWidth);

    SetMarginType(MARGIN_SYMBOLS, wxSTC_MARGIN_SYMBOL);
    SetMarginMask(MARGIN_SYMBOLS, kSymbolMask);
    // Only this margin reports clicks, which toggle bookmarks. Width 0 hides it, but its markers
    // stay on the lines.
    SetMarginSensitive(MARGIN_SYMBOLS, true);
    SetMarginWidth(MARGIN_SYMBOLS, Prefs::GetBool("View.BookmarkMargin") ? 16 : 0);

    SetMarginType(MARGIN_FOLD, wxSTC_MARGIN_SYMBOL);
    SetMarginMask(MARGIN_FOLD, wxSTC_MASK_FOLDERS);
    // The fold margin takes clicks, and gets width 12, only when the control was built with
    // folding. Without folding it stays 0 wide even when View.FoldMargin is set.
    SetMarginSensitive(MARGIN_FOLD, m_foldMargin);
    SetMarginWidth(MARGIN_FOLD, m_foldMargin && Prefs::GetBool("View.FoldMargin") ? 12 : 0);

    MarkerDefineBitmap(MARKER_BOOKMARK, EditorImages::Bookmark());
    MarkerDefineBitmap(MARKER_BREAKPOINT, EditorImages::Breakpoint());
    MarkerDefineBitmap(MARKER_BREAKPOINT_DISABLED, EditorImages::DisabledBreakpoint());
    MarkerDefineBitmap(MARKER_QUERY_DONE, EditorImages::QueryDone());
    MarkerDefineBitmap(MARKER_CURRENT_ARROW, EditorImages::CurrentLine());
    MarkerDefineBitmap(MARKER_STATEMENT_ERROR, EditorImages::StatementError());
    MarkerDefineBitmap(MARKER_STATEMENT_DONE, EditorImages::StatementDone());
    MarkerSetBackground(MARKER_SPARE, kLightGrey);

    // With folding, the seven folder marker numbers get box-style symbols drawn white on light
    // grey. Without folding, the breakpoint-line and current-line markers get their background
    // colours here instead.
    if (m_foldMargin) {
        static const struct {
            int marker, symbol;
        } folding[] = {
            {wxSTC_MARKNUM_FOLDER, wxSTC_MARK_BOXPLUS},
            {wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_BOXMINUS},
            {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_BOXPLUSCONNECTED},
            {wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_BOXMINUSCONNECTED},
            {wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_TCORNER},
            {wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_LCORNER},
            {wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_VLINE},
        };
        for (const auto& f : folding)
            MarkerDefine(f.marker, f.symbol, *wxWHITE, kLightGrey);
    } else {
        MarkerSetBackground(MARKER_BREAKPOINT_LINE, wxColour(0, 255, 255));
        MarkerSetBackground(MARKER_CURRENT_LINE, wxColour(171, 61, 61));
    }
}

// Maps the click position to its line. A symbol-margin click toggles a bookmark. A fold-margin
// click folds only on a header line, because other lines have nothing to fold.
void TextCtrl::OnMarginClick(wxStyledTextEvent& event)
{
    const int line = LineFromPosition(event.GetPosition());
    if (event.GetMargin() == MARGIN_SYMBOLS)
        ToggleBookmark(line);
    else if (event.GetMargin() == MARGIN_FOLD && (GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG))
        ToggleFold(line);
}

// MarkerGet returns the line's markers as a bit set, so one bit test answers for one marker.
bool TextCtrl::LineHas(int line, int marker)
{
    return (MarkerGet(line) & Bit(marker)) != 0;
}

void TextCtrl::AddMarker(int line, int marker)
{
    // Added twice, a marker would outlive the one delete that is meant to remove it.
    if (!LineHas(line, marker))
        MarkerAdd(line, marker);
}

void TextCtrl::ToggleBookmark(int line)
{
    if (LineHas(line, MARKER_BOOKMARK))
        MarkerDelete(line, MARKER_BOOKMARK);
    else
        AddMarker(line, MARKER_BOOKMARK);
}

void TextCtrl::ClearBookmarks()
{
    MarkerDeleteAll(MARKER_BOOKMARK);
}

void TextCtrl::NextBookmark(int line)
{
    const int start = LineHas(line, MARKER_BOOKMARK) ? line + 1 : line;
    int found = MarkerNext(start, Bit(MARKER_BOOKMARK));
    if (found < 0)
        found = MarkerNext(0, Bit(MARKER_BOOKMARK));
    if (found >= 0)
        GotoLine(found);
}

void TextCtrl::PreviousBookmark(int line)
{
    const int start = LineHas(line, MARKER_BOOKMARK) ? line - 1 : line;
    int found = start >= 0 ? MarkerPrevious(start, Bit(MARKER_BOOKMARK)) : -1;
    if (found < 0)
        found = MarkerPrevious(LineFromPosition(GetLength()), Bit(MARKER_BOOKMARK));
    if (found >= 0)
        GotoLine(found);
}

// The arrow symbol and the line background are added together. The three Mark methods below remove
// both before adding their own result marker.
void TextCtrl::MarkCurrentLine(int line)
{
    AddMarker(line, MARKER_CURRENT_ARROW);
    AddMarker(line, MARKER_CURRENT_LINE);
}

void TextCtrl::MarkQueryDone(int line)
{
    MarkerDelete(line, MARKER_CURRENT_ARROW);
    MarkerDelete(line, MARKER_CURRENT_LINE);
    AddMarker(line, MARKER_QUERY_DONE);
}

void TextCtrl::MarkStatementDone(int line)
{
    MarkerDelete(line, MARKER_CURRENT_ARROW);
    MarkerDelete(line, MARKER_CURRENT_LINE);
    AddMarker(line, MARKER_STATEMENT_DONE);
}

void TextCtrl::MarkStatementError(int line)
{
    MarkerDelete(line, MARKER_CURRENT_ARROW);
    MarkerDelete(line, MARKER_CURRENT_LINE);
    AddMarker(line, MARKER_STATEMENT_ERROR);
}

// Removes every run marker, results included; ClearCurrentLineMarkers keeps the done and error
// marks.
void TextCtrl::ClearStatementMarkers()
{
    for (int m : {MARKER_CURRENT_ARROW, MARKER_CURRENT_LINE, MARKER_STATEMENT_ERROR, MARKER_STATEMENT_DONE,
                  MARKER_QUERY_DONE})
        MarkerDeleteAll(m);
}

void TextCtrl::ClearCurrentLineMarkers()
{
    MarkerDeleteAll(MARKER_CURRENT_ARROW);
    MarkerDeleteAll(MARKER_CURRENT_LINE);
}

// A breakpoint is a pair, the margin symbol and the line background, which are added and removed
// together so that neither is left alone.
void TextCtrl::ToggleBreakpoint(int line)
{
    if (HasBreakpoint(line)) {
        MarkerDelete(line, MARKER_BREAKPOINT);
        MarkerDelete(line, MARKER_BREAKPOINT_LINE);
    } else {
        AddMarker(line, MARKER_BREAKPOINT);
        AddMarker(line, MARKER_BREAKPOINT_LINE);
    }
}

void TextCtrl::SetDisabledBreakpointMarker(int line, bool remove)
{
    // Removing clears all three breakpoint markers. Adding puts on the disabled symbol and the
    // line background but leaves any MARKER_BREAKPOINT already on the line.
    if (remove) {
        MarkerDelete(line, MARKER_BREAKPOINT_DISABLED);
        MarkerDelete(line, MARKER_BREAKPOINT_LINE);
        MarkerDelete(line, MARKER_BREAKPOINT);
    } else {
        AddMarker(line, MARKER_BREAKPOINT_DISABLED);
        AddMarker(line, MARKER_BREAKPOINT_LINE);
    }
}

bool TextCtrl::HasBreakpoint(int line)
{
    return LineHas(line, MARKER_BREAKPOINT);
}

bool TextCtrl::HasDisabledBreakpoint(int line)
{
    return LineHas(line, MARKER_BREAKPOINT_DISABLED);
}

void TextCtrl::ClearBreakpoints()
{
    for (int m : {MARKER_BREAKPOINT, MARKER_BREAKPOINT_LINE, MARKER_BREAKPOINT_DISABLED})
        MarkerDeleteAll(m);
}
