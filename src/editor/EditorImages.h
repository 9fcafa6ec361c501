// The small pictures of the editor: line-marker symbols and completion-list item icons.
#pragma once
#include <wx/bitmap.h>

namespace EditorImages {

wxBitmap Bookmark();            // 16x16 blue pen with a grey tip
wxBitmap Breakpoint();          // 16x16 red octagon, white rim and lettering
wxBitmap DisabledBreakpoint();  // the same octagon in greys
wxBitmap QueryDone();           // 14x14 blue table with yellow cells
wxBitmap CurrentLine();         // 16x16 dark grey triangle pointing right
wxBitmap StatementError();      // 14x14 red cross
wxBitmap StatementDone();       // 10x10 blue and grey tick

wxBitmap TableItem();   // 16x16 white cells in a dark blue frame
wxBitmap ViewItem();    // 16x16 spectacles in teal tones
wxBitmap ColumnItem();  // 16x16 column

}  // namespace EditorImages
