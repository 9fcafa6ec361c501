/*
 * Reads tnsnames.ora text and scans it character by character with a small state machine. Outside
 * an entry, characters build an alias name until "=". Inside an entry, parenthesis depth is
 * counted until the ")" that brings it back to 0. ScanItems also cuts the entry into tokens and
 * keeps each alias's entry lines, while ScanAliases keeps only the names. Both treat "#" as
 * starting a comment that runs to the end of its line.
 */
#include "db/caTnsNames.h"

#include "app/services/TextFile.h"

#include <wx/arrstr.h>

namespace {

const char* const kAsciiSpace = " \t\r\n\v\f";

// Only the ASCII blanks of kAsciiSpace are trimmed, so "  ORCL \r" gives "ORCL" and an all-blank
// text gives an empty one.
wxString TrimAscii(const wxString& text)
{
    const size_t first = text.find_first_not_of(kAsciiSpace);
    if (first == wxString::npos)
        return wxString();
    return text.substr(first, text.find_last_not_of(kAsciiSpace) - first + 1);
}

// Every line of the text, the empty last one included; a carriage return stays on its line.
wxArrayString SplitLines(const wxString& text) { return wxSplit(text, '\n', '\0'); }

}  // namespace

namespace caTnsNames {

wxString ReadText(const wxString& path)
{
    wxString text;
    // A failed read gives the empty text; a read that succeeds but yields nothing is retried, and
    // for an empty file the retry yields nothing too.
    if (!TextFile::Read(path, text))
        return wxString();
    // Files without a mark written by older clients are often Latin-1, not UTF-8.
    if (text.empty())
        TextFile::Read(path, text, TextFile::NoBomAs::Latin1);
    return text;
}

std::vector<TnsItem> ScanItems(const wxString& text)
{
    std::vector<TnsItem> items;
    wxString name;
    wxString token;
    bool collecting = false;
    int depth = 0;
    bool inside = false;
    size_t current = 0;  // index of the current alias in items
    wxString entryLines;

    const wxArrayString lines = SplitLines(text);
    // The depth test sits in the line loop, so a ")" that takes depth below 0 stops the scan only
    // after the rest of its line.
    for (size_t lineNo = 0; lineNo < lines.size() && depth >= 0; ++lineNo) {
        const wxString& line = lines[lineNo];
        for (wxUniChar c : line) {
            if (c == '#')
                break;
            // Outside an entry every character but "=" and "#" goes into the name, blanks
            // included, and TrimAscii drops the outer blanks at the "=".
            if (!inside) {
                if (c == '=') {
                    TnsItem alias;
                    alias.text = TrimAscii(name);
                    alias.kind = TnsItem::Alias;
                    alias.line = static_cast<int>(lineNo);
                    items.push_back(alias);
                    current = items.size() - 1;
                    name.clear();
                    inside = true;
                } else {
                    name += c;
                }
                continue;
            }
            bool complete = false;
            // Inside an entry, a blank, "=" or ")" ends the token being collected, "(" only counts
            // depth, and any other character, tabs included, extends the token.
            if (c == ' ' || c == '=') {
                complete = collecting;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // The ")" that takes depth from 1 to 0 closes the entry and adds its line; inside
                // then turns false, so the line is not added again below.
                if (depth-- == 1) {
                    entryLines << line << "\n";
                    items[current].entryText = entryLines;
                    entryLines.clear();
                    inside = false;
                }
                complete = collecting;
            } else {
                token += c;
                collecting = true;
            }
            // For "ORCL = (DESCRIPTION = (HOST = db1))" the items are the alias ORCL followed by
            // the tokens DESCRIPTION, HOST and db1.
            if (complete) {
                TnsItem item;
                item.text = token;
                items.push_back(item);
                token.clear();
                collecting = false;
            }
        }
        // Lines of an open entry are gathered here, the alias's own line included, since the "="
        // sets inside before this check.
        if (inside)
            entryLines << line << "\n";
    }
    return items;
}

std::vector<wxString> ScanAliases(const wxString& text)
{
    std::vector<wxString> aliases;
    wxString name;
    bool inside = false;
    int depth = 0;
    const wxArrayString lines = SplitLines(text);
    for (size_t lineNo = 0; lineNo < lines.size() && depth >= 0; ++lineNo) {
        wxString line = lines[lineNo];
        if (line.EndsWith("\r"))
            line.RemoveLast();
        for (wxUniChar c : line) {
            if (c == '#')
                break;
            // Inside an entry only depth is tracked; after the ")" that returns it to 0, the
            // following characters start a new name.
            if (inside) {
                if (c == '(') {
                    ++depth;
                } else if (c == ')') {
                    if (depth-- == 1)
                        inside = false;
                }
            } else if (c == '=') {
                aliases.push_back(TrimAscii(name));
                name.clear();
                inside = true;
            } else {
                name += c;
            }
        }
    }
    return aliases;
}

}  // namespace caTnsNames

std::vector<wxString> ReadTnsAliases(const wxString& path)
{
    if (path.empty())
        return {};
    return caTnsNames::ScanAliases(caTnsNames::ReadText(path));
}
