/*
 * Builds the SQL editor on the styled text control. The constructor sets completion behaviour, key
 * bindings and end-of-line mode. It then applies preferences, margins and styles, and registers
 * completion images 1 to 3 for the "?1" to "?3" item markers. The completion loader is owned by
 * the control: it is made for the session at construction, remade by SetSession and released in
 * the destructor. UI-update events drive brace highlighting, and Shift with the mouse wheel pages
 * through the text. ApplyPreferences and SetupStyles re-read the settings store on each call, so
 * they can be run again.
 */
#include "editor/TextCtrl.h"

#include "app/services/Prefs.h"
#include "app/services/caOptions.h"
#include "app/services/caOptionsFontText.h"
#include "editor/EditorImages.h"
#include "editor/caAutoCompleteProducer.h"
#include "editor/caQueryCompletionSource.h"

wxIMPLEMENT_ABSTRACT_CLASS(TextCtrl, wxStyledTextCtrl);

wxBEGIN_EVENT_TABLE(TextCtrl, wxStyledTextCtrl)
    EVT_MOUSEWHEEL(TextCtrl::OnMouseWheel)
    EVT_STC_MARGINCLICK(wxID_ANY, TextCtrl::OnMarginClick)
    EVT_STC_UPDATEUI(wxID_ANY, TextCtrl::OnUpdateUI)
wxEND_EVENT_TABLE()

namespace {

// Prefix of the settings keys for the highlighter, the keyword sets and the styles.
const wxString kLanguage = "SQL";

// Lexer properties take text, so booleans are passed as "1" or "0".
const char* OnOff(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

TextCtrl::TextCtrl(wxWindow* parent, wxWindow* owner, long style, wxWindowID id, bool foldMargin,
                   caConnection* session)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style, "stcwindow"),
      m_owner(owner),
      m_foldMargin(foldMargin)
{
    // The completion list stays open even when nothing in it matches the typed text.
    AutoCompSetAutoHide(false);
    // Without any session the loader drops its requests.
    m_loader = std::make_unique<caAutoCompleteProducer>(caQueryCompletionSource::ForSession(session));
    // Typing a space accepts the selected completion item before the space is inserted.
    AutoCompSetFillUps(" ");
    AutoCompSetIgnoreCase(true);
    SetMouseDwellTime(1000);

    SetupFonts();

    // Case changes go through the editor's own commands.
    CmdKeyClear('U', wxSTC_KEYMOD_CTRL);
    CmdKeyClear('U', wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT);
    const int eol = Prefs::GetInt("Prefs.EolMode");
    // Only 0 to 2 are valid end-of-line modes, so a stored -1 or 5 falls back to CRLF.
    SetEOLMode(eol < 0 || eol > 2 ? wxSTC_EOL_CRLF : eol);
    // Only insertions and deletions raise modification events.
    SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT);

    ApplyPreferences();
    SetupMargins();
    SetupStyles();

    // The image numbers must match the "?1" to "?3" markers in the cached completion lists.
    RegisterImage(1, EditorImages::TableItem());
    RegisterImage(2, EditorImages::ViewItem());
    RegisterImage(3, EditorImages::ColumnItem());

    // This runs after SetupStyles because that call sets the line-number style from its spec.
    // Setting the font afterwards keeps the 7-point face.
    StyleSetFont(wxSTC_STYLE_LINENUMBER, wxFont(7, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                                false, Prefs::Get("Font.VariableWidth")));
    SetFocus();
}

void TextCtrl::SetSession(caConnection* session)
{
    // Resetting first finishes the old loader before the new one is made, so two loaders never run
    // at once.
    m_loader.reset();
    m_loader = std::make_unique<caAutoCompleteProducer>(caQueryCompletionSource::ForSession(session));
}

TextCtrl::~TextCtrl()
{
    // The loader's thread ends (and is joined) before the window goes.
    m_loader.reset();
}

void TextCtrl::SetupFonts()
{
    SetupFonts(caOptions::GetString(OptionId::EditorFont));
}

void TextCtrl::SetupFonts(const wxString& fontOption)
{
    StyleSetFont(wxSTC_STYLE_DEFAULT, caOptionsFontText::EditorFont(fontOption));
}

wxColour TextCtrl::ColourFromPref(const wxString& value)
{
    // Each field reads two hex digits at the given offset, and offset 1 skips the '#'. "#FF8000"
    // gives 255, 128, 0. A field that is not hex, or is missing in a short string, becomes 0.
    auto field = [&](size_t at) {
        unsigned long v = 0;
        if (!value.Mid(at, 2).ToULong(&v, 16) || v > 255)
            v = 0;
        return static_cast<unsigned char>(v);
    };
    return wxColour(field(1), field(3), field(5));
}

void TextCtrl::ApplyPreferences()
{
    m_braceHighlighting = Prefs::GetBool("Prefs.BraceHighlighting");
    SetUseTabs(Prefs::GetBool("Prefs.HardTabs"));
    SetTabWidth(Prefs::GetInt("Prefs.TabSize"));
    SetIndentationGuides(Prefs::GetBool("View.IndentGuides") ? wxSTC_IV_REAL : wxSTC_IV_NONE);
    SetViewWhiteSpace(Prefs::GetBool("View.Whitespace") ? wxSTC_WS_VISIBLEALWAYS : wxSTC_WS_INVISIBLE);
    SetViewEOL(Prefs::GetBool("View.Eol"));
    SetBufferedDraw(Prefs::GetBool("Prefs.BufferedDraw"));
    SetCaretPeriod(Prefs::GetInt("Caret.Period"));
    SetTabIndents(Prefs::GetBool("Prefs.TabIndents"));
    SetBackSpaceUnIndents(Prefs::GetBool("Prefs.BackspaceUnIndents"));
    SetEdgeColumn(Prefs::GetInt("Edge.Column"));
    SetEdgeMode(Prefs::GetInt("Edge.Mode"));
    SetZoom(Prefs::GetInt("View.Magnification"));
    SetCaretWidth(Prefs::GetInt("Caret.Width"));
    SetScrollWidth(Prefs::GetInt("Prefs.ScrollWidth"));
    SetTwoPhaseDraw(Prefs::GetBool("Prefs.TwoPhaseDraw"));
    SetLayoutCache(Prefs::GetInt("Prefs.LayoutCache"));
    SetCaretLineVisible(Prefs::GetBool("View.CurrentLine"));
    SetCaretForeground(ColourFromPref(Prefs::Get("Caret.Foreground")));
    SetEndAtLastLine(Prefs::GetBool("Prefs.EndAtLastLine"));
    AutoCompSetChooseSingle(Prefs::GetBool("AutoComplete.ChooseSingle"));
    SetUseAntiAliasing(Prefs::GetBool("Prefs.UseAntiAliasing"));
    ApplyLexerProperties();
    SetFoldFlags(16);
}

void TextCtrl::ApplyLexerProperties()
{
    // One preference switches all four folding properties together.
    const char* folding = OnOff(Prefs::GetBool("Prefs.EnableFolding"));
    for (const char* property : {"fold", "fold.at.else", "fold.comment", "fold.preprocessor"})
        SetProperty(property, folding);
    SetProperty("styling.within.preprocessor", OnOff(Prefs::GetBool("Styling.WithinPreprocessor")));
}

void TextCtrl::SetupStyles()
{
    // Style bits are fixed at 8 in this control's engine, so the 5 or 7 of older engines
    // need no setting for any highlighter.
    // The default style goes first, so that every style it is copied to shares its colours.
    StyleSetSpec(wxSTC_STYLE_DEFAULT, Prefs::Get("Style.Default"));
    StyleClearAll();
    const wxString& highlighter = Prefs::Get(kLanguage + ".Highlighter");
    // An empty highlighter setting falls back to the "sql" lexer.
    SetLexerLanguage(highlighter.empty() ? wxString("sql") : highlighter);
    // A newly selected lexer starts without the properties set before it.
    ApplyLexerProperties();
    // Keyword set 0 comes from the plain "KeyWords" key.
    SetKeyWords(0, Prefs::Get(kLanguage + ".KeyWords"));

    static const struct {
        int style;
        const char* key;
    } globalStyles[] = {
        {wxSTC_STYLE_DEFAULT, "Style.Default"},      {wxSTC_STYLE_LINENUMBER, "Style.LineNumbers"},
        {wxSTC_STYLE_BRACELIGHT, "Style.Brace"},     {wxSTC_STYLE_BRACEBAD, "Style.BraceBad"},
        {wxSTC_STYLE_CONTROLCHAR, "Style.ControlChar"}, {wxSTC_STYLE_INDENTGUIDE, "Style.IndentGuide"},
    };
    for (const auto& g : globalStyles)
        StyleSetSpec(g.style, Prefs::Get(g.key));

    // Keys KeyWords2 to KeyWords9 fill lexer sets 1 to 8, so "KeyWords3" becomes set 2.
    for (int n = 2; n <= 9; ++n)
        SetKeyWords(n - 1, Prefs::Get(kLanguage + wxString::Format(".KeyWords%d", n)));
    for (int n = 0; n <= 126; ++n) {
        const wxString& spec = Prefs::Get(kLanguage + wxString::Format(".Style.%d", n));
        // An empty spec leaves the style as the copy of the default made by StyleClearAll.
        if (!spec.empty())
            StyleSetSpec(n, spec);
    }
    // An end of -1 restyles the whole document, so existing text shows the new styles.
    Colourise(0, -1);
}

wxString TextCtrl::GetWordAtCaret()
{
    const int pos = GetCurrentPos();
    return GetTextRange(WordStartPosition(pos, true), WordEndPosition(pos, true));
}

void TextCtrl::OnUpdateUI(wxStyledTextEvent& event)
{
    // The event is skipped so the control's own handling of it still runs.
    event.Skip();
    if (GetLength() == 0)
        return;
    if (m_braceHighlighting)
        HighlightBraces();
}

void TextCtrl::HighlightBraces()
{
    auto isBrace = [](int c) { return c != 0 && strchr("()[]{}", c) != nullptr; };
    const int caret = GetCurrentPos();
    int brace = -1;
    // A brace just before the caret wins over one just after it. In "(|)" the opening brace at
    // caret-1 is used.
    if (caret > 0 && isBrace(GetCharAt(caret - 1)))
        brace = caret - 1;
    else if (isBrace(GetCharAt(caret)))
        brace = caret;

    const bool guides = GetIndentationGuides() != wxSTC_IV_NONE;
    if (brace >= 0) {
        const int match = BraceMatch(brace);
        if (match != wxSTC_INVALID_POSITION) {
            BraceHighlight(brace, match);
            if (guides)
                SetHighlightGuide(GetColumn(caret) - (brace == caret ? 0 : 1));
        } else {
            BraceBadLight(brace);
        }
        // The position is remembered so that the highlight is cleared once the caret moves away
        // from any brace.
        m_bracePos = brace;
    } else if (m_bracePos != -1) {
        BraceHighlight(wxSTC_INVALID_POSITION, wxSTC_INVALID_POSITION);
        if (guides)
            SetHighlightGuide(0);
        m_bracePos = -1;
    }
}

void TextCtrl::OnMouseWheel(wxMouseEvent& event)
{
    const int rotation = event.GetWheelRotation();
    // Shift with the wheel turns down (negative rotation) into PageDown and up into PageUp.
    // Returning without Skip stops the control from also scrolling by lines.
    if (event.ShiftDown() && rotation != 0) {
        if (rotation < 0)
            PageDown();
        else
            PageUp();
        return;
    }
    // Without Shift, or with zero rotation, the control scrolls normally.
    event.Skip();
}
