/*
 * Draws the editor's icons at run time instead of loading them. Each public function hands a
 * drawing lambda to Paint. Paint fills a 24-bit bitmap with magenta, lets the lambda draw, and
 * makes that colour the mask. Octagon and Grid are shared shapes: Octagon serves both breakpoint
 * icons, and Grid serves the query-done and table icons.
 */
#include "editor/EditorImages.h"

#include <wx/dcmemory.h>

namespace EditorImages {
namespace {

// Mask colour: any pixel left in exactly this colour becomes see-through, so no icon may draw in
// it.
const wxColour kTransparent(255, 0, 255);

// Draws on a blank picture of the given size; what stays in the mask colour is see-through.
wxBitmap Paint(int w, int h, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bmp(w, h, 24);
    {
        // The DC's scope closes before SetMask, so the drawing is finished and the bitmap released
        // from the DC when the mask is built from its pixels.
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(kTransparent));
        dc.Clear();
        draw(dc);
    }
    bmp.SetMask(new wxMask(bmp, kTransparent));
    return bmp;
}

wxBitmap Octagon(const wxColour& fill, const wxColour& rim)
{
    return Paint(16, 16, [&](wxDC& dc) {
        // The eight corners cut a 5-pixel triangle off each corner of the 16x16 square.
        const wxPoint pts[] = {{5, 0}, {10, 0}, {15, 5}, {15, 10}, {10, 15}, {5, 15}, {0, 10}, {0, 5}};
        dc.SetPen(wxPen(rim));
        dc.SetBrush(wxBrush(fill));
        dc.DrawPolygon(8, pts);
        // A few white strokes stand for the lettering.
        dc.SetPen(wxPen(rim));
        dc.DrawLine(4, 7, 12, 7);
        dc.DrawLine(4, 9, 12, 9);
    });
}

void Grid(wxDC& dc, int x, int y, int w, int h, const wxColour& frame, const wxColour& cells)
{
    dc.SetPen(wxPen(frame));
    dc.SetBrush(wxBrush(cells));
    dc.DrawRectangle(x, y, w, h);
    dc.SetBrush(wxBrush(frame));
    // A 3-pixel band in the frame colour marks the header row.
    dc.DrawRectangle(x, y, w, 3);  // header row
    // One vertical divider is drawn at every half width that stays inside the right edge. For w =
    // 14 it lands at x = 7, and the next step, 14, is past 13, so the loop stops.
    for (int cx = x + w / 2; cx < x + w - 1; cx += w / 2)
        dc.DrawLine(cx, y, cx, y + h);
    // The body below the header is split in half steps. For QueryDone (y = 1, h = 12) the step is
    // 4 and one line falls at y = 8. For TableItem (y = 1, h = 14) the step is 5 and one line
    // falls at y = 9.
    for (int cy = y + 3 + (h - 3) / 2; cy < y + h - 1; cy += (h - 3) / 2)
        dc.DrawLine(x, cy, x + w, cy);
}

}  // namespace

wxBitmap Bookmark()
{
    return Paint(16, 16, [](wxDC& dc) {
        // A 3-pixel blue stroke runs from the top right to the middle, and a 2-pixel grey stroke
        // continues to the lower left as the tip.
        dc.SetPen(wxPen(wxColour(0, 0, 160), 3));
        dc.DrawLine(14, 1, 5, 10);
        dc.SetPen(wxPen(wxColour(128, 128, 128), 2));
        dc.DrawLine(5, 10, 2, 13);
    });
}

wxBitmap Breakpoint()
{
    return Octagon(wxColour(208, 0, 0), *wxWHITE);
}

wxBitmap DisabledBreakpoint()
{
    return Octagon(wxColour(160, 160, 160), wxColour(230, 230, 230));
}

wxBitmap QueryDone()
{
    // The grid starts one pixel down and is 12 high, leaving a blank row above and below in the
    // 14x14 picture.
    return Paint(14, 14, [](wxDC& dc) { Grid(dc, 0, 1, 14, 12, wxColour(0, 64, 160), wxColour(255, 240, 96)); });
}

wxBitmap CurrentLine()
{
    return Paint(16, 16, [](wxDC& dc) {
        // The triangle spans nearly the full height, with its point at the middle of the right
        // side.
        const wxPoint pts[] = {{3, 1}, {14, 8}, {3, 15}};
        dc.SetPen(wxPen(wxColour(0x55, 0x55, 0x55)));
        dc.SetBrush(wxBrush(wxColour(0x55, 0x55, 0x55)));
        dc.DrawPolygon(3, pts);
    });
}

wxBitmap StatementError()
{
    return Paint(14, 14, [](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(224, 0, 0), 3));
        dc.DrawLine(2, 2, 12, 12);
        dc.DrawLine(12, 2, 2, 12);
    });
}

wxBitmap StatementDone()
{
    // A grey box fills the whole 10x10 picture, and two blue segments meeting at (4, 8) form the
    // tick on it.
    return Paint(10, 10, [](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(128, 128, 128)));
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        dc.DrawRectangle(0, 0, 10, 10);
        dc.SetPen(wxPen(wxColour(0, 64, 192), 2));
        dc.DrawLine(2, 5, 4, 8);
        dc.DrawLine(4, 8, 8, 2);
    });
}

wxBitmap TableItem()
{
    return Paint(16, 16, [](wxDC& dc) { Grid(dc, 0, 1, 16, 14, wxColour(0, 0, 128), *wxWHITE); });
}

wxBitmap ViewItem()
{
    return Paint(16, 16, [](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(0, 96, 96), 2));
        dc.SetBrush(wxBrush(wxColour(96, 192, 192)));
        // Two 6-pixel rings joined by a short bridge line make the spectacles.
        dc.DrawEllipse(1, 6, 6, 6);
        dc.DrawEllipse(9, 6, 6, 6);
        dc.DrawLine(7, 8, 9, 8);
    });
}

wxBitmap ColumnItem()
{
    return Paint(16, 16, [](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(0, 0, 128)));
        dc.SetBrush(wxBrush(*wxWHITE));
        // A 6-pixel-wide white bar runs the full height, with a dark 4-pixel cap drawn over its
        // top.
        dc.DrawRectangle(5, 0, 6, 16);
        dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
        dc.DrawRectangle(5, 0, 6, 4);
    });
}

}  // namespace EditorImages
