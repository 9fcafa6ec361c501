// Row-label markers of the cursor row, the growing row-label area and the cursor frame that
// shows only while the grid has the focus, checked on rendered pixels.
#include "caGridTestFixture.h"

#include <algorithm>
#include <cstring>

#include <wx/dcmemory.h>
#include <wx/textctrl.h>

using namespace gridtest;

namespace {

// The label of `row` as DrawRowLabel paints it, on a white ground.
wxImage RenderRowLabel(caGrid& grid, int row)
{
    // Renders single row labels and the cursor highlight into memory bitmaps and compares their
    // pixels. RenderRowLabel shifts the device origin up by the row's top, so DrawRowLabel, which
    // paints at the row's grid position, lands at the bitmap's top. With rows 20 high, row 5 gets
    // origin (0, -100). ExpectMarker compares a label drawn with the cursor on its row against the
    // same label drawn with the cursor elsewhere, so everything outside the 5 by 10 marker must
    // match exactly. The test table's modified and inserted flags choose the marker.
    wxBitmap bitmap(grid.GetRowLabelSize(), grid.GetRowHeight(row));
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetDeviceOrigin(0, -grid.CellToRect(row, 0).y);
    grid.DrawRowLabel(dc, row);
    // The memory DC must let go of the bitmap before the bitmap is read back as an image.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The marker images, 5 wide and 10 high: '#' black, 'Y' yellow, 'G' light grey, '.' not drawn.
const char* const triangle[] = {".....", "#....", "##...", "###..", "####.",
                                "####.", "###..", "##...", "#....", "....."};
const char* const pencil[] = {"GG###", "GG#Y#", "GG#Y#", "GGY#G", "G#Y#G",
                              "G###G", "G##GG", "G#GGG", "YGYGG", "GGGGG"};

// Every pixel of `marked` equals `plain` except the image's pixels at (width - 7, 4).
void ExpectMarker(const wxImage& marked, const wxImage& plain, const char* const* image)
{
    ASSERT_EQ(marked.GetSize(), plain.GetSize());
    // The marker sits 7 pixels from the label's right edge and 4 from its top; on a 40-pixel-wide
    // label it covers columns 33 to 37 and rows 4 to 13.
    const int left = marked.GetWidth() - 7;
    const int top = 4;
    const std::map<char, wxColour> colours = {
        {'#', *wxBLACK}, {'Y', wxColour(255, 255, 0)}, {'G', wxColour(192, 192, 192)}};
    for (int y = 0; y < marked.GetHeight(); ++y)
        for (int x = 0; x < marked.GetWidth(); ++x) {
            const bool inImage = x >= left && x < left + 5 && y >= top && y < top + 10;
            const char code = inImage ? image[y - top][x - left] : '.';
            // Each '.' cell of the marker image and each pixel outside it must equal the unmarked
            // label, so a marker drawn in the wrong place or one pixel too large fails.
            const wxColour expected = code == '.' ? Pixel(plain, x, y) : colours.at(code);
            // ASSERT leaves the function at the first mismatch, so one bad marker reports one
            // failure instead of one per pixel.
            ASSERT_EQ(Pixel(marked, x, y), expected) << "at " << x << "," << y;
        }
}

}  // namespace

class caGridLabelTest : public GridTest {
protected:
    // The label of row 5 with the cursor on it, and the same label with the cursor elsewhere.
    std::pair<wxImage, wxImage> RenderRow5()
    {
        // Drawing the same row twice with only the cursor row changed separates the marker from
        // the label's text and background.
        grid->SetGridCursor(5, 0);
        const wxImage marked = RenderRowLabel(*grid, 5);
        grid->SetGridCursor(7, 0);
        return {marked, RenderRowLabel(*grid, 5)};
    }
};

TEST_F(caGridLabelTest, TheCursorRowShowsItsStateAndOtherRowsShowNone)
{
    Fill(10, 3);
    {
        SCOPED_TRACE("current row: the triangle");
        const auto [marked, plain] = RenderRow5();
        ExpectMarker(marked, plain, triangle);
    }
    {
        SCOPED_TRACE("modified row: the pencil");
        // With modified set, the cursor row's marker switches from the triangle to the pencil.
        table->modified = true;
        const auto [marked, plain] = RenderRow5();
        ExpectMarker(marked, plain, pencil);
    }
}

TEST_F(caGridLabelTest, AnInsertedRowReadsItsNumberAndAStarWithoutImage)
{
    Fill(10, 3);
    // With both flags set, the cursor row gets no image; its label text gains a star instead.
    table->inserted = true;
    table->modified = true;
    grid->SetGridCursor(5, 0);
    const wxImage marked = RenderRowLabel(*grid, 5);

    // The same row drawn without a marker, its label text being "6*".
    grid->SetGridCursor(7, 0);
    // Row 5's label text overridden to "6*" gives the expected picture. Clearing the overrides
    // gives the plain label, which must differ so the star is proved visible.
    table->rowLabels[5] = "6*";
    const wxImage plainWithStar = RenderRowLabel(*grid, 5);
    table->rowLabels.clear();
    const wxImage plain = RenderRowLabel(*grid, 5);

    EXPECT_TRUE(marked.IsOk());
    // memcmp over width times height times 3 compares the two images' RGB data byte for byte.
    EXPECT_EQ(memcmp(marked.GetData(), plainWithStar.GetData(), marked.GetWidth() * marked.GetHeight() * 3), 0);
    EXPECT_NE(memcmp(marked.GetData(), plain.GetData(), marked.GetWidth() * marked.GetHeight() * 3), 0);
}

TEST_F(caGridLabelTest, AStringTableCursorRowShowsTheTriangle)
{
    // CreateGrid gives the grid its own table instead of the test table, so this checks the
    // triangle without any of the test table's flags.
    grid->CreateGrid(10, 3);
    grid->SetDefaultRowSize(20, true);
    const auto [marked, plain] = RenderRow5();
    ExpectMarker(marked, plain, triangle);
}

TEST_F(caGridLabelTest, TheRowLabelAreaGrowsToTheLargestRowNumberAndNeverShrinks)
{
    Fill(100000, 1);
    // Starting from a narrow 10 pixels shows that the growth comes from drawing.
    grid->SetRowLabelSize(10);
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    wxCoord width = 0;
    const wxFont font = grid->GetLabelFont();
    dc.GetTextExtent("100000", &width, nullptr, nullptr, nullptr, &font);

    // Drawing only row 0 is enough, because the width is taken from the text of the largest row
    // number, "100000", plus 5 pixels.
    grid->DrawRowLabels(dc, wxArrayInt(1, 0));
    testsupport::ProcessPending();
    EXPECT_EQ(grid->GetRowLabelSize(), width + 5);

    // Cutting the table to 3 rows and drawing again must leave the wider label area as it was.
    Fill(3, 1);
    grid->DrawRowLabels(dc, wxArrayInt(1, 0));
    testsupport::ProcessPending();
    EXPECT_EQ(grid->GetRowLabelSize(), width + 5);
}

TEST_F(caGridLabelTest, TheCursorFrameIsDrawnOnlyWhileTheCellAreaHasTheFocus)
{
    // A second focusable control lets the test take the focus away from the grid.
    auto* other = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(50, 20));
    Fill(10, 3, 2, 1);
    frame->Raise();

    const wxRect cell = grid->CellToRect(2, 1);
    auto render = [&] {
        wxBitmap bitmap(cell.GetRight() + 5, cell.GetBottom() + 5);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const wxGridCellAttrPtr attr = grid->GetOrCreateCellAttrPtr(2, 1);
        grid->DrawCellHighlight(dc, attr.get());
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    auto framePixelIsBlack = [&](const wxImage& image) {
        // The frame is sampled one pixel below the cell's top edge at its horizontal middle; on
        // the white ground that pixel is black only if the frame was drawn.
        return Pixel(image, cell.x + cell.width / 2, cell.y + 1) == *wxBLACK;
    };

    other->SetFocus();
    // Focus changes arrive through the event loop, so each step waits for them before rendering.
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == other; }));
    EXPECT_FALSE(framePixelIsBlack(render()));

    grid->GetGridWindow()->SetFocus();
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() != other; }));
    EXPECT_TRUE(framePixelIsBlack(render()));

    // An open editor moves the focus into a child of the grid window, and the frame is then not
    // drawn.
    grid->EnableCellEditControl();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && focus->GetParent() == grid->GetGridWindow();
    }));
    EXPECT_FALSE(framePixelIsBlack(render()));
}

// The labels of the old and the new cursor row are repainted when the cursor moves.
TEST_F(caGridLabelTest, TheMarkerFollowsTheCursor)
{
    Fill(10, 3, 5, 0);
    grid->Refresh();
    grid->Update();
    testsupport::ProcessPending();
    auto drawn = [&](int row) {
        const auto& rows = grid->drawnLabels;
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };

    // Cleared after the full repaint, so only labels painted because of the cursor move are
    // recorded.
    grid->drawnLabels.clear();
    grid->SetGridCursor(7, 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return drawn(5) && drawn(7); }));
}
