/*
 * Checks that TextCtrl takes its styles, fonts, colours and behaviour settings from preferences:
 * either those the fixture installs, or ones a test sets through Prefs before calling MakeEditor.
 * Because each test changes Prefs first and builds the editor afterwards, tests that vary a
 * setting in a loop tear down and rebuild the editor for each value. The colour parser and the
 * font option are also exercised directly. A few tests drive caret, selection and mouse-wheel
 * behaviour.
 */
#include "EditorFixture.h"

#include "app/services/DefaultConfigFiles.h"
#include "app/services/Prefs.h"
#include "support/TempDir.h"

namespace {

using edtest::EditorFixture;

class TextCtrlStyleTest : public EditorFixture {};

TEST_F(TextCtrlStyleTest, KeywordsTakeTheStylesOfTheLanguageFile)
{
    TextCtrl* ed = MakeEditor();
    ed->SetText("select ename, nvl(sal, 0) from emp -- note\nwhere x = 'a';\n");
    // Styles are only assigned once the lexer has run over the text; the range 0 to -1 covers all
    // of it.
    ed->Colourise(0, -1);

    const struct {
        const char* word;
        int style;
    } words[] = {{"select", wxSTC_SQL_WORD}, {"nvl", wxSTC_SQL_WORD2}, {"0", wxSTC_SQL_NUMBER},
                 {"-- note", wxSTC_SQL_COMMENTLINE}, {"'a'", wxSTC_SQL_CHARACTER}, {"ename", wxSTC_SQL_IDENTIFIER}};
    // Find takes the first occurrence, so each sample must first appear where its style is meant;
    // "0" is the one inside nvl(sal, 0).
    for (const auto& w : words) {
        const int pos = ed->GetText().Find(w.word);
        ASSERT_NE(wxNOT_FOUND, pos) << w.word;
        EXPECT_EQ(w.style, ed->GetStyleAt(pos)) << w.word;
    }

    // Expected colours and flags follow the style preferences loaded for the SQL lexer.
    EXPECT_EQ(wxColour(0, 0, 255), ed->StyleGetForeground(wxSTC_SQL_WORD));
    EXPECT_TRUE(ed->StyleGetBold(wxSTC_SQL_WORD));
    EXPECT_EQ(wxColour(0, 128, 0), ed->StyleGetForeground(wxSTC_SQL_COMMENTLINE));
    EXPECT_TRUE(ed->StyleGetItalic(wxSTC_SQL_COMMENTLINE));
    EXPECT_EQ(wxColour(0xE0, 0xC0, 0xE0), ed->StyleGetBackground(12));
    EXPECT_TRUE(ed->StyleGetEOLFilled(12));
    EXPECT_EQ(wxColour(0x80, 0, 0x80), ed->StyleGetForeground(19));
    EXPECT_EQ(wxColour(0, 0, 255), ed->StyleGetForeground(wxSTC_STYLE_BRACELIGHT));
    EXPECT_EQ(wxColour(255, 0, 0), ed->StyleGetForeground(wxSTC_STYLE_BRACEBAD));
    EXPECT_EQ(wxColour(0xC0, 0xC0, 0xC0), ed->StyleGetForeground(wxSTC_STYLE_INDENTGUIDE));
    EXPECT_EQ(wxSTC_LEX_SQL, ed->GetLexer());
}

TEST_F(TextCtrlStyleTest, EditorFromTheWrittenFirstRunFiles)
{
    // Starts from empty preferences pointed at a temporary folder, so the editor sees only what
    // the written default files hold.
    testsupport::TempDir config;
    Prefs::ResetForTesting();
    Prefs::Init();
    Prefs::Set("ConfigPath", config.Path());
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(config.Path()));
    Prefs::LoadFile(wxFileName(config.File("Config"), "Global.cfg").GetFullPath());
    // SQL.cfg is looked for in the Dir.Highlighters folder as preferences stand after Global.cfg
    // is loaded.
    Prefs::LoadFile(wxFileName(Prefs::Get("Dir.Highlighters"), "SQL.cfg").GetFullPath());
    // Guards that the language file was really read before the editor is built; otherwise the
    // style checks below would fail for a less clear reason.
    ASSERT_EQ("fore:#0000FF,bold", Prefs::Get("SQL.Style.5"));

    TextCtrl* ed = MakeEditor();
    ed->SetText("select nvl(sal, 0) from emp where ename like 'S%';");
    ed->Colourise(0, -1);
    EXPECT_EQ(wxSTC_SQL_WORD, ed->GetStyleAt(0));
    // Position 7 is the start of nvl, just past "select ".
    EXPECT_EQ(wxSTC_SQL_WORD2, ed->GetStyleAt(7));
    EXPECT_EQ(wxColour(0, 0, 255), ed->StyleGetForeground(wxSTC_SQL_WORD));
    EXPECT_TRUE(ed->StyleGetBold(wxSTC_SQL_WORD));
    EXPECT_EQ(wxColour(0xA3, 0x15, 0x15), ed->StyleGetForeground(wxSTC_SQL_CHARACTER));
    EXPECT_EQ(4, ed->GetTabWidth());
    EXPECT_EQ(wxSTC_MARGIN_NUMBER, ed->GetMarginType(0));
    EXPECT_GT(ed->GetMarginWidth(0), 3);
    EXPECT_EQ(16, ed->GetMarginWidth(1));
}

TEST_F(TextCtrlStyleTest, EmptyStyleLeavesTheDefaultStyle)
{
    // Style.Default sets the base for every style. Style 11 gets nothing else here, so it shows
    // both default colours.
    Prefs::Set("Style.Default", "fore:#112233,back:#FFFFF0");
    Prefs::Set("SQL.Style.32", "fore:#112233,back:#FFFFF0");
    TextCtrl* ed = MakeEditor();
    EXPECT_EQ(wxColour(0x11, 0x22, 0x33), ed->StyleGetForeground(11));
    EXPECT_EQ(wxColour(0xFF, 0xFF, 0xF0), ed->StyleGetBackground(11));
    // A style given in the language file is applied over the default.
    EXPECT_EQ(wxColour(0, 0, 255), ed->StyleGetForeground(5));
    // Only the foreground is overridden; the background still comes from the default.
    EXPECT_EQ(wxColour(0xFF, 0xFF, 0xF0), ed->StyleGetBackground(5));
}

TEST_F(TextCtrlStyleTest, FirstRunPreferencesReachTheControl)
{
    // Each expected value comes from the preferences the fixture installs before MakeEditor. The
    // modification event mask is narrowed to insertions and deletions.
    TextCtrl* ed = MakeEditor();
    EXPECT_FALSE(ed->GetUseTabs());
    EXPECT_EQ(4, ed->GetTabWidth());
    EXPECT_EQ(wxSTC_IV_NONE, ed->GetIndentationGuides());
    EXPECT_EQ(wxSTC_WS_INVISIBLE, ed->GetViewWhiteSpace());
    EXPECT_FALSE(ed->GetViewEOL());
    EXPECT_TRUE(ed->GetBufferedDraw());
    EXPECT_EQ(500, ed->GetCaretPeriod());
    EXPECT_TRUE(ed->GetTabIndents());
    EXPECT_TRUE(ed->GetBackSpaceUnIndents());
    EXPECT_EQ(80, ed->GetEdgeColumn());
    EXPECT_EQ(wxSTC_EDGE_LINE, ed->GetEdgeMode());
    EXPECT_EQ(0, ed->GetZoom());
    EXPECT_EQ(1, ed->GetCaretWidth());
    EXPECT_EQ(4000, ed->GetScrollWidth());
    EXPECT_TRUE(ed->GetTwoPhaseDraw());
    EXPECT_EQ(1, ed->GetLayoutCache());
    EXPECT_FALSE(ed->GetCaretLineVisible());
    EXPECT_EQ(*wxBLACK, ed->GetCaretForeground());
    EXPECT_TRUE(ed->GetEndAtLastLine());
    EXPECT_TRUE(ed->AutoCompGetChooseSingle());
    EXPECT_FALSE(ed->AutoCompGetAutoHide());
    EXPECT_TRUE(ed->AutoCompGetIgnoreCase());
    EXPECT_EQ(1000, ed->GetMouseDwellTime());
    EXPECT_EQ(wxSTC_EOL_CRLF, ed->GetEOLMode());
    EXPECT_EQ(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT, ed->GetModEventMask());
    EXPECT_EQ("1", ed->GetProperty("fold"));
    EXPECT_EQ("1", ed->GetProperty("fold.comment"));
    EXPECT_EQ("0", ed->GetProperty("styling.within.preprocessor"));
    EXPECT_EQ("stcwindow", ed->GetName());
}

TEST_F(TextCtrlStyleTest, MissingAndOtherPreferenceValuesFollowTheReadingRules)
{
    Prefs::ResetForTesting();  // nothing at all: booleans true, numbers 0, colours black
    // "no" is not read as false, so folding stays on, whereas the margin test shows that "false"
    // is.
    Prefs::Set("Prefs.EnableFolding", "no");
    // "8G" is not a hex pair, so green drops to 0 while red and blue still parse, giving (255, 0,
    // 10).
    Prefs::Set("Caret.Foreground", "#FF8G0A");
    // 7 is outside the known modes and falls back to CRLF.
    Prefs::Set("Prefs.EolMode", "7");
    TextCtrl* ed = MakeEditor();
    EXPECT_TRUE(ed->GetUseTabs());
    EXPECT_EQ(wxSTC_WS_VISIBLEALWAYS, ed->GetViewWhiteSpace());
    EXPECT_TRUE(ed->GetCaretLineVisible());
    EXPECT_EQ(0, ed->GetEdgeColumn());
    EXPECT_EQ("1", ed->GetProperty("fold"));
    EXPECT_EQ(wxColour(255, 0, 10), ed->GetCaretForeground());
    EXPECT_EQ(wxSTC_EOL_CRLF, ed->GetEOLMode());
    EXPECT_EQ(wxSTC_LEX_SQL, ed->GetLexer());
}

TEST_F(TextCtrlStyleTest, EndOfLineModeFromPreferences)
{
    // Only 1 and 2 pick CR and LF; 0 and every other value, including 3 and -1, give CRLF.
    for (const auto& c : std::vector<std::pair<const char*, int>>{
             {"0", wxSTC_EOL_CRLF}, {"1", wxSTC_EOL_CR}, {"2", wxSTC_EOL_LF}, {"3", wxSTC_EOL_CRLF}, {"-1", wxSTC_EOL_CRLF}}) {
        Prefs::Set("Prefs.EolMode", c.first);
        TextCtrl* ed = MakeEditor();
        EXPECT_EQ(c.second, ed->GetEOLMode()) << c.first;
        TearDown();
        m_frame = nullptr;
    }
}

TEST(TextCtrlColourTest, HashAndHexPairs)
{
    // Each two-digit pair after # is read on its own, and missing or unreadable pairs count as 0:
    // "#12" gives red 0x12 only, and "#zz00FF" keeps blue 255. An empty text gives black.
    const struct {
        const char* text;
        wxColour colour;
    } cases[] = {{"#000000", wxColour(0, 0, 0)},   {"#FF8000", wxColour(255, 128, 0)},
                 {"#0a0B0c", wxColour(10, 11, 12)}, {"", wxColour(0, 0, 0)},
                 {"#12", wxColour(0x12, 0, 0)},     {"#zz00FF", wxColour(0, 0, 255)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, TextCtrl::ColourFromPref(c.text)) << c.text;
}

TEST_F(TextCtrlStyleTest, FontOptionGivesSizeAndFace)
{
    TextCtrl* ed = MakeEditor();
    // Made with the option's default, "10; Modern; Courier New; ...".
    EXPECT_EQ(10, ed->StyleGetSize(wxSTC_STYLE_DEFAULT));
    EXPECT_EQ("Courier New", ed->StyleGetFaceName(wxSTC_STYLE_DEFAULT));
    // The option is read as size;family;face. A size of 3, or one that is not a number, falls back
    // to 10. Spaces around the size and before the face are dropped. An empty expected face leaves
    // the face check out.
    const struct {
        const char* option;
        int size;
        const char* face;
    } cases[] = {{"12;x;Courier New", 12, "Courier New"}, {"3;;  Arial", 10, "Arial"},
                 {"abc;;Monospace", 10, "Monospace"},     {" 14 ;", 14, ""}};
    for (const auto& c : cases) {
        ed->SetupFonts(c.option);
        EXPECT_EQ(c.size, ed->StyleGetSize(wxSTC_STYLE_DEFAULT)) << c.option;
        if (*c.face) {
            EXPECT_EQ(c.face, ed->StyleGetFaceName(wxSTC_STYLE_DEFAULT)) << c.option;
        }
    }
    // An empty option also falls back to size 10.
    ed->SetupFonts("");
    EXPECT_EQ(10, ed->StyleGetSize(wxSTC_STYLE_DEFAULT));
    // The line numbers use a small font of the variable-width face.
    EXPECT_EQ(7, ed->StyleGetSize(wxSTC_STYLE_LINENUMBER));
    EXPECT_EQ("Arial", ed->StyleGetFaceName(wxSTC_STYLE_LINENUMBER));
}

TEST_F(TextCtrlStyleTest, WordAtCaretAndSelection)
{
    TextCtrl* ed = MakeEditor();
    EXPECT_FALSE(ed->HasText());
    ed->SetText("select emp_no, x from scott.emp");
    EXPECT_TRUE(ed->HasText());
    // Position 9 is inside emp_no, which starts at 7; the underscore counts as part of the word.
    ed->GotoPos(9);
    EXPECT_EQ("emp_no", ed->GetWordAtCaret());
    EXPECT_FALSE(ed->HasSelection());
    ed->GotoPos(14);  // between "," and " "
    EXPECT_EQ("", ed->GetWordAtCaret());
    ed->SetSelection(0, 6);
    EXPECT_TRUE(ed->HasSelection());
}

TEST_F(TextCtrlStyleTest, ShiftWheelTurnsPagesPlainWheelScrollsLines)
{
    TextCtrl* ed = MakeEditor();
    wxString text;
    for (int i = 0; i < 300; ++i)
        text << "line " << i << "\n";
    ed->SetText(text);
    ed->GotoPos(0);
    // Lets the shown frame finish its layout so LinesOnScreen reports the real height.
    testsupport::ProcessPending();
    ASSERT_GT(ed->LinesOnScreen(), 5);

    // A negative rotation of one wheel delta scrolls down and a positive one scrolls up; three
    // lines per action is the plain-wheel amount.
    auto wheel = [&](int rotation, bool shift) {
        wxMouseEvent ev(wxEVT_MOUSEWHEEL);
        ev.SetEventObject(ed);
        ev.m_wheelRotation = rotation;
        ev.m_wheelDelta = 120;
        ev.m_linesPerAction = 3;
        ev.m_shiftDown = shift;
        ed->GetEventHandler()->ProcessEvent(ev);
    };
    // With shift held, the caret moves about a page: at least the visible lines less two.
    wheel(-120, true);
    const int pageLine = ed->GetCurrentLine();
    EXPECT_GE(pageLine, ed->LinesOnScreen() - 2);
    wheel(120, true);
    EXPECT_LT(ed->GetCurrentLine(), pageLine);

    ed->GotoPos(0);
    wheel(-120, false);
    EXPECT_EQ(0, ed->GetCurrentLine());  // the view scrolls, the caret stays
    EXPECT_GT(ed->GetFirstVisibleLine(), 0);
    // A plain wheel step moves the view by fewer lines than one screen.
    EXPECT_LT(ed->GetFirstVisibleLine(), ed->LinesOnScreen());
}

}  // namespace
