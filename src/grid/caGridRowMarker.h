// The images drawn on the label of the grid's cursor row.
#pragma once
#include <wx/bitmap.h>

// Both are 5 pixels wide and 10 high.
wxBitmap caGridCurrentRowBitmap();   // a black triangle pointing right, on a transparent ground
wxBitmap caGridModifiedRowBitmap();  // a small pencil, for a row with unsaved changes
