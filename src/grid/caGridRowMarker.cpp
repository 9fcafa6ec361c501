/*
 * Builds the two row-label images from inline XPM data on every call. Each array's first string
 * gives the width, height, colour count and characters per pixel, and the colour lines and pixel
 * rows follow.
 */
#include "grid/caGridRowMarker.h"

namespace {

const char* const currentRowXpm[] = {
    "5 10 2 1",
    ". c None",
    "# c #000000",
    ".....",
    "#....",
    "##...",
    "###..",
    "####.",
    "####.",
    "###..",
    "##...",
    "#....",
    ".....",
};

const char* const modifiedRowXpm[] = {
    "5 10 3 1",
    "B c #000000",
    "Y c #FFFF00",
    "G c #C0C0C0",
    "GGBBB",
    "GGBYB",
    "GGBYB",
    "GGYBG",
    "GBYBG",
    "GBBBG",
    "GBBGG",
    "GBGGG",
    "YGYGG",
    "GGGGG",
};

}  // namespace

wxBitmap caGridCurrentRowBitmap()
{
    return wxBitmap(currentRowXpm);
}

wxBitmap caGridModifiedRowBitmap()
{
    return wxBitmap(modifiedRowXpm);
}
