// The picture of each command that has one. A menu item and the toolbar tool of the same
// command show the same picture; describe (6021, 6057) and apply/compile (6045, 6061)
// share theirs.
#pragma once
#include <wx/bitmap.h>

namespace CommandImages {

struct Image {
    const char* art;  // the toolkit's art id
    int width, height;
};

struct Entry {
    int id;
    Image image;    // a check item's picture while unchecked
    Image checked;  // a check item's picture while checked; art null for other items
};

// The entry of a command, or null when it has no picture.
const Entry* Find(int id);

// The command's picture (its unchecked one for a check item); a null bitmap when it has none.
wxBitmap Bitmap(int id);
// The picture a check item shows while checked; a null bitmap when it has none.
wxBitmap CheckedBitmap(int id);

}  // namespace CommandImages
