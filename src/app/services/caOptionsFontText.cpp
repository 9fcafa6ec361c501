/*
 * Converts between caFontSpec, its six-part "; " text, and wxFont. ToText names each field through
 * the lookup tables, and Parse reverses it strictly, all or nothing. EditorFont is a lenient
 * reader that takes only the size and face from any text, so it never fails.
 */
#include "app/services/caOptionsFontText.h"

#include <wx/tokenzr.h>

#include <cstdlib>
#include <vector>

namespace caOptionsFontText {

namespace {

// One row of a lookup table pairing a value with the name used in the text form.
template <typename T>
struct Named {
    T value;
    const char* name;
};

const Named<wxFontFamily> kFamilies[] = {
    {wxFONTFAMILY_DEFAULT, "Default"}, {wxFONTFAMILY_DECORATIVE, "Decorative"},
    {wxFONTFAMILY_ROMAN, "Roman"},     {wxFONTFAMILY_SCRIPT, "Script"},
    {wxFONTFAMILY_SWISS, "Swiss"},     {wxFONTFAMILY_MODERN, "Modern"},
    {wxFONTFAMILY_TELETYPE, "Teletype"},
};
const Named<wxFontStyle> kStyles[] = {
    {wxFONTSTYLE_NORMAL, "Normal"}, {wxFONTSTYLE_SLANT, "Slant"}, {wxFONTSTYLE_ITALIC, "Italic"}};
const Named<int> kWeights[] = {
    {100, "Thin"},   {200, "ExtraLight"}, {300, "Light"},     {400, "Normal"},
    {500, "Medium"}, {600, "SemiBold"},   {700, "Bold"},      {800, "ExtraBold"},
    {900, "Heavy"},  {1000, "ExtraHeavy"},
};
const char* const kUnderlined[] = {"Not Underlined", "Underlined"};

template <typename T, size_t N>
const char* NameOf(const Named<T> (&table)[N], T value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.name;
    // An unknown value falls back to the first row, so an unlisted family is written as "Default".
    return table[0].name;
}

template <typename T, size_t N>
bool ValueOf(const Named<T> (&table)[N], const wxString& name, T& value)
{
    for (const auto& entry : table)
        if (name.IsSameAs(entry.name, false)) {
            value = entry.value;
            return true;
        }
    // Names match case-insensitively, so "bold" finds 700.
    return false;
}

// The nearest named weight, so odd numeric weights still give a readable text.
int NamedWeight(int weight)
{
    // The comparison is strict, so a tie keeps the lighter weight: 450 is 50 from both 400 and 500
    // and becomes 400, "Normal".
    int best = kWeights[0].value;
    for (const auto& entry : kWeights)
        if (std::abs(entry.value - weight) < std::abs(best - weight))
            best = entry.value;
    return best;
}

}  // namespace

wxString ToText(const caFontSpec& spec)
{
    // The default spec gives "10; Default; ; Normal; Normal; Not Underlined"; an empty face still
    // leaves its empty part.
    return wxString::Format("%d; %s; %s; %s; %s; %s", spec.pointSize, NameOf(kFamilies, spec.family),
                            spec.faceName, NameOf(kStyles, spec.style),
                            NameOf(kWeights, NamedWeight(spec.weight)), kUnderlined[spec.underlined ? 1 : 0]);
}

bool Parse(const wxString& text, caFontSpec& spec)
{
    std::vector<wxString> parts;
    // Empty tokens are kept so an empty face name still counts as a part; a trailing ";" adds a
    // seventh part and fails the count.
    wxStringTokenizer tokens(text, ";", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        parts.push_back(tokens.GetNextToken().Trim(true).Trim(false));
    if (parts.size() != 6)
        return false;
    // Filled apart from spec so that any failure below leaves the caller's spec untouched.
    caFontSpec parsed;
    long size = 0;
    // Point size must be an integer from 1 to 1000.
    if (!parts[0].ToLong(&size) || size < 1 || size > 1000)
        return false;
    parsed.pointSize = static_cast<int>(size);
    if (!ValueOf(kFamilies, parts[1], parsed.family))
        return false;
    parsed.faceName = parts[2];
    // The weight must be one of the names, so a numeric weight such as "400" is rejected.
    if (!ValueOf(kStyles, parts[3], parsed.style) || !ValueOf(kWeights, parts[4], parsed.weight))
        return false;
    if (parts[5].IsSameAs(kUnderlined[0], false))
        parsed.underlined = false;
    else if (parts[5].IsSameAs(kUnderlined[1], false))
        parsed.underlined = true;
    else
        return false;
    spec = parsed;
    return true;
}

wxFont ToFont(const caFontSpec& spec)
{
    wxFontInfo info(spec.pointSize);
    info.Family(spec.family).Style(spec.style).Weight(spec.weight).Underlined(spec.underlined);
    // An empty face leaves the choice of face to the toolkit, by family.
    if (!spec.faceName.empty())
        info.FaceName(spec.faceName);
    return wxFont(info);
}

caFontSpec FromFont(const wxFont& font)
{
    caFontSpec spec;
    // An invalid font gives the struct's defaults.
    if (!font.IsOk())
        return spec;
    spec.pointSize = font.GetPointSize();
    spec.family = font.GetFamily();
    spec.faceName = font.GetFaceName();
    spec.style = font.GetStyle();
    spec.weight = font.GetNumericWeight();
    spec.underlined = font.GetUnderlined();
    return spec;
}

wxFont EditorFont(const wxString& text)
{
    const wxArrayString parts = wxStringTokenize(text, ";", wxTOKEN_RET_EMPTY_ALL);
    long size = 0;
    // A missing, non-numeric or too-small first part gives 10, and there is no upper limit: "abc;
    // x" gives size 10 and no face.
    if (parts.empty() || !wxString(parts[0]).Trim(true).Trim(false).ToLong(&size) || size < 5)
        size = 10;
    wxString face = parts.size() > 2 ? parts[2] : wxString();
    face.Trim(true).Trim(false);
    // Only size and face come from the text; family, style, weight and underline are fixed.
    return wxFont(static_cast<int>(size), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face);
}

}  // namespace caOptionsFontText
