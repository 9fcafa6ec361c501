// The text form of the font option: point size, family, face name, style, weight and
// underline, separated by "; " (readers take the first part as the size, the third as the face).
#pragma once
#include <wx/font.h>
#include <wx/string.h>

struct caFontSpec {
    int pointSize = 10;
    wxFontFamily family = wxFONTFAMILY_DEFAULT;
    wxString faceName;
    wxFontStyle style = wxFONTSTYLE_NORMAL;
    int weight = wxFONTWEIGHT_NORMAL;  // 100 to 1000
    bool underlined = false;
};

namespace caOptionsFontText {

wxString ToText(const caFontSpec& spec);
// False when text is not a font text (the spec is then unchanged).
bool Parse(const wxString& text, caFontSpec& spec);

// GUI thread only.
wxFont ToFont(const caFontSpec& spec);
caFontSpec FromFont(const wxFont& font);

// The font the editors and result grids show text in: the first part of the option text is
// the point size (10 when below 5 or not a number), the third the face name; fixed-pitch
// family, normal style and weight. Any text gives a font. GUI thread only.
wxFont EditorFont(const wxString& text);

}  // namespace caOptionsFontText
