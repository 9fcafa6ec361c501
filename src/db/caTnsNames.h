// Reading tnsnames.ora: its text, the flat item list the tnsnames.ora editor shows, and the
// net service names the login dialog offers.
#pragma once
#include <wx/string.h>
#include <vector>

// One alias (net service name) of the file, or one token inside an alias's entry.
struct TnsItem {
    enum Kind { Alias = 1, Token = 2 };

    wxString text;
    int kind = Token;
    // Alias: the lines of its entry, from the alias's line through the closing one, each
    // followed by "\n"; empty for a token and for an entry that is never closed.
    wxString entryText;
    // Alias: the 0-based line of the "=" after the name; 0 for a token.
    int line = 0;
};

namespace caTnsNames {

// The file's text, decoded by its byte-order mark; without one as UTF-8, or as ISO 8859-1
// when it is not valid UTF-8. Empty when the file is missing, unreadable or empty.
wxString ReadText(const wxString& path);

// The aliases and the tokens of their entries, in text order. Never fails: a ")" that
// takes the depth below 0 ends the scan after its line.
std::vector<TnsItem> ScanItems(const wxString& text);

// The aliases of a text, in order (an empty name too); nothing inside entries.
std::vector<wxString> ScanAliases(const wxString& text);

}  // namespace caTnsNames

// The aliases of the file at path; empty for an empty path or an unreadable file.
std::vector<wxString> ReadTnsAliases(const wxString& path);
