/*
 * Checks how TextCtrl lays out its three margins and how its marker calls set and clear marker
 * bits on lines. Each test builds an editor through the fixture and reads the bits back with
 * MarkerGet. The expected masks are built with Bit, so the tests pin which marker number each
 * operation uses: bit 7 for bookmarks, 8 to 10 for breakpoints and 11 to 15 for statement
 * progress. Margin clicks are sent as wxEVT_STC_MARGINCLICK events through the editor's own
 * handler, so they take the same path a mouse click would.
 */
#include "EditorFixture.h"

#include "app/services/Prefs.h"

namespace {

using edtest::EditorFixture;

// Single-bit mask for marker number m, in the layout of MarkerGet's result; Bit(7) is 128. It only
// makes sense for m from 0 to 30 in an int.
constexpr int Bit(int m)
{
    return 1 << m;
}

class TextCtrlMarkerTest : public EditorFixture {
protected:
    TextCtrl* MakeWithLines(int lines, bool foldMargin = false)
    {
        TextCtrl* ed = MakeEditor(foldMargin);
        wxString text;
        for (int i = 0; i < lines; ++i)
            text << "select " << i << " from dual;\n";
        ed->SetText(text);
        return ed;
    }
};

TEST_F(TextCtrlMarkerTest, MarginLayoutWithAndWithoutFoldMargin)
{
    // Both fold settings run in the same test body, so each pass tears its editor down by hand and
    // clears m_frame before the next MakeEditor.
    for (bool fold : {false, true}) {
        SCOPED_TRACE(fold ? "fold margin" : "no fold margin");
        TextCtrl* ed = MakeEditor(fold);
        EXPECT_EQ(wxSTC_MARGIN_NUMBER, ed->GetMarginType(0));
        EXPECT_EQ(0, ed->GetMarginMask(0));
        EXPECT_FALSE(ed->GetMarginSensitive(0));
        EXPECT_GT(ed->GetMarginWidth(0), 3);

        // Margin 1 holds the symbols and is expected to be click-sensitive in both passes; its
        // mask is compared as one whole value.
        EXPECT_EQ(wxSTC_MARGIN_SYMBOL, ed->GetMarginType(1));
        EXPECT_EQ(0x17B80, ed->GetMarginMask(1));
        EXPECT_TRUE(ed->GetMarginSensitive(1));
        EXPECT_EQ(16, ed->GetMarginWidth(1));

        // The fold margin keeps the folder mask in both passes. Only its width and its click
        // sensitivity depend on fold: 12 pixels when fold is on, hidden at 0 when it is off.
        EXPECT_EQ(static_cast<int>(wxSTC_MASK_FOLDERS), ed->GetMarginMask(2));
        EXPECT_EQ(fold, ed->GetMarginSensitive(2));
        EXPECT_EQ(fold ? 12 : 0, ed->GetMarginWidth(2));
        TearDown();
        m_frame = nullptr;
    }
}

TEST_F(TextCtrlMarkerTest, HiddenMarginsFromPreferences)
{
    // With all three view preferences false, every margin is hidden at width 0, even though the
    // editor is asked for a fold margin.
    Prefs::Set("View.LineMargin", "false");
    Prefs::Set("View.BookmarkMargin", "false");
    Prefs::Set("View.FoldMargin", "false");
    TextCtrl* ed = MakeEditor(true);
    EXPECT_EQ(0, ed->GetMarginWidth(0));
    EXPECT_EQ(0, ed->GetMarginWidth(1));
    EXPECT_EQ(0, ed->GetMarginWidth(2));
}

TEST_F(TextCtrlMarkerTest, LineNumberWidthFollowsItsSetting)
{
    // Each sample has as many characters as the setting asks for, with at least one: "0" and "1"
    // both give "_", and "3" gives "_99". The expected width is that sample's width in the
    // line-number style plus 3 pixels.
    const struct {
        const char* setting;
        const char* sample;
    } cases[] = {{"0", "_"}, {"1", "_"}, {"3", "_99"}, {"6", "_99999"}};
    for (const auto& c : cases) {
        Prefs::Set("View.LineMarginWidth", c.setting);
        TextCtrl* ed = MakeEditor();
        ed->SetupMargins();  // again, now in the line-number style's final font
        EXPECT_EQ(ed->TextWidth(wxSTC_STYLE_LINENUMBER, c.sample) + 3, ed->GetMarginWidth(0)) << c.setting;
        TearDown();
        m_frame = nullptr;
    }
}

TEST_F(TextCtrlMarkerTest, EveryMarkerOperationSetsAndClearsItsMarkers)
{
    TextCtrl* ed = MakeWithLines(4);
    // Mask of the five statement-progress markers, bits 11 to 15, which ClearStatementMarkers
    // removes together.
    const int statement = Bit(11) | Bit(12) | Bit(13) | Bit(14) | Bit(15);

    // Each Mark call replaces what the line held. The current-line pair, 12 and 15, gives way to
    // 11 for query done, 14 for statement done or 13 for error.
    ed->MarkCurrentLine(1);
    EXPECT_EQ(Bit(12) | Bit(15), ed->MarkerGet(1));
    ed->MarkQueryDone(1);
    EXPECT_EQ(Bit(11), ed->MarkerGet(1));
    ed->MarkCurrentLine(2);
    ed->MarkStatementDone(2);
    EXPECT_EQ(Bit(14), ed->MarkerGet(2));
    ed->MarkCurrentLine(3);
    ed->MarkStatementError(3);
    EXPECT_EQ(Bit(13), ed->MarkerGet(3));

    // A run stopped while a line was current: the next run clears arrow and background together.
    ed->MarkCurrentLine(0);
    ed->ToggleBookmark(0);
    ed->ClearStatementMarkers();
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(0, ed->MarkerGet(line) & statement) << line;
    EXPECT_EQ(Bit(7), ed->MarkerGet(0));

    ed->MarkCurrentLine(1);
    ed->MarkCurrentLine(3);
    ed->MarkQueryDone(2);
    ed->ClearCurrentLineMarkers();
    EXPECT_EQ(0, ed->MarkerGet(1));
    EXPECT_EQ(0, ed->MarkerGet(3));
    EXPECT_EQ(Bit(11), ed->MarkerGet(2));
}

TEST_F(TextCtrlMarkerTest, MarkingTwiceIsUndoneByOneReplacement)
{
    TextCtrl* ed = MakeWithLines(2);
    // Marking the same line twice must not leave a copy that outlives the single replacement by
    // MarkStatementDone.
    ed->MarkCurrentLine(0);
    ed->MarkCurrentLine(0);
    ed->MarkStatementDone(0);
    EXPECT_EQ(Bit(14), ed->MarkerGet(0));
}

TEST_F(TextCtrlMarkerTest, BreakpointMarkers)
{
    TextCtrl* ed = MakeWithLines(3);
    // An enabled breakpoint sets bits 8 and 10, and a disabled one sets 9 and 10. Toggling again,
    // or passing true to SetDisabledBreakpointMarker, removes the pair.
    ed->ToggleBreakpoint(1);
    EXPECT_TRUE(ed->HasBreakpoint(1));
    EXPECT_EQ(Bit(8) | Bit(10), ed->MarkerGet(1));
    ed->ToggleBreakpoint(1);
    EXPECT_FALSE(ed->HasBreakpoint(1));
    EXPECT_EQ(0, ed->MarkerGet(1));

    ed->SetDisabledBreakpointMarker(2, false);
    EXPECT_TRUE(ed->HasDisabledBreakpoint(2));
    EXPECT_EQ(Bit(9) | Bit(10), ed->MarkerGet(2));
    ed->SetDisabledBreakpointMarker(2, true);
    EXPECT_EQ(0, ed->MarkerGet(2));

    // Removing a disabled breakpoint removes an enabled one's markers too.
    ed->ToggleBreakpoint(0);
    ed->SetDisabledBreakpointMarker(0, true);
    EXPECT_EQ(0, ed->MarkerGet(0));

    ed->ToggleBreakpoint(0);
    ed->SetDisabledBreakpointMarker(1, false);
    ed->ToggleBookmark(1);
    ed->ClearBreakpoints();
    EXPECT_EQ(0, ed->MarkerGet(0));
    EXPECT_EQ(Bit(7), ed->MarkerGet(1));
}

TEST_F(TextCtrlMarkerTest, BookmarksToggleAndWrap)
{
    TextCtrl* ed = MakeWithLines(10);
    ed->NextBookmark(0);
    EXPECT_EQ(0, ed->GetCurrentLine());  // none at all: nothing moves
    ed->PreviousBookmark(0);
    EXPECT_EQ(0, ed->GetCurrentLine());

    ed->ToggleBookmark(6);
    ed->NextBookmark(6);
    EXPECT_EQ(6, ed->GetCurrentLine());  // the only one: stays there

    ed->ToggleBookmark(2);
    ed->ToggleBookmark(8);
    // Searches never count the start line's own bookmark, and they wrap at both ends: next from 8
    // or 9 finds 2, and previous from 0 or 2 finds 8. The caret lands at the start of the found
    // line, which the position check confirms.
    const struct {
        bool next;
        int from, to;
    } moves[] = {{true, 2, 6},  {true, 6, 8},  {true, 8, 2},  {true, 9, 2},  {true, 0, 2},  {true, 3, 6},
                 {false, 8, 6}, {false, 6, 2}, {false, 2, 8}, {false, 0, 8}, {false, 7, 6}, {false, 9, 8}};
    for (const auto& m : moves) {
        ed->GotoLine(m.from);
        if (m.next)
            ed->NextBookmark(m.from);
        else
            ed->PreviousBookmark(m.from);
        EXPECT_EQ(m.to, ed->GetCurrentLine()) << (m.next ? "next from " : "previous from ") << m.from;
        EXPECT_EQ(ed->PositionFromLine(m.to), ed->GetCurrentPos());
    }

    ed->ToggleBookmark(6);
    EXPECT_EQ(0, ed->MarkerGet(6));
    ed->ClearBookmarks();
    // After ClearBookmarks no line from 0 on carries bit 7, so MarkerNext reports -1.
    EXPECT_EQ(-1, ed->MarkerNext(0, Bit(7)));
}

TEST_F(TextCtrlMarkerTest, SymbolMarginClickTogglesTheBookmark)
{
    TextCtrl* ed = MakeWithLines(5);
    auto click = [&](int margin, int line) {
        wxStyledTextEvent ev(wxEVT_STC_MARGINCLICK, ed->GetId());
        ev.SetEventObject(ed);
        ev.SetMargin(margin);
        // The click position is two characters into the line, so the handler must map any position
        // within a line to that line, here 3.
        ev.SetPosition(ed->PositionFromLine(line) + 2);
        ed->GetEventHandler()->ProcessEvent(ev);
    };
    click(1, 3);
    EXPECT_EQ(Bit(7), ed->MarkerGet(3));
    click(1, 3);
    EXPECT_EQ(0, ed->MarkerGet(3));
    // Clicks on the line-number margin and on the fold margin leave bookmarks alone.
    click(0, 3);
    click(2, 3);
    EXPECT_EQ(0, ed->MarkerGet(3));
}

TEST_F(TextCtrlMarkerTest, FoldMarginClickFoldsAHeaderLine)
{
    TextCtrl* ed = MakeEditor(true);
    ed->SetText("begin\n  null;\n  null;\nend;\n");
    ed->Colourise(0, -1);
    ASSERT_TRUE(ed->GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG);
    wxStyledTextEvent ev(wxEVT_STC_MARGINCLICK, ed->GetId());
    ev.SetEventObject(ed);
    ev.SetMargin(2);
    ev.SetPosition(1);
    ed->GetEventHandler()->ProcessEvent(ev);
    EXPECT_FALSE(ed->GetFoldExpanded(0));
    EXPECT_FALSE(ed->GetLineVisible(1));
}

}  // namespace
