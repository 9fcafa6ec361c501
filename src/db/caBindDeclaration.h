// Bind declarations written inside SQL texts: ":name<type[length],direction>", as in
// ":own<CHAR[31],in>", ":ID<int>" or ":DEVL_ID<CHAR[25],out>". The bracket, the length
// and the direction may be missing (":owner<CHAR[31>", ":name<31>").
#pragma once
#include <wx/string.h>
#include <vector>

struct caBindDeclaration {
    wxString name;       // the bind variable with its colon, ":own"
    wxString type;       // as written: "CHAR", "int", "31"
    wxString length;     // digits, or empty
    wxString direction;  // as written: "in", "out", or empty
    size_t start = 0;    // where the declaration's "<" stands in the text
    size_t end = 0;      // just after its ">"

    // "OUT" in any case declares a value the statement returns.
    bool IsOut() const;
    // The longest text an OUT value may return: the length less one, -1 without a length.
    int ReturnedChars() const;
    // The type in lower case, as the binder compares it.
    wxString TypeKey() const { return type.Lower(); }
};

// The declarations of a text, in text order.
std::vector<caBindDeclaration> ParseBindDeclarations(const wxString& sql);

// The text with every declaration removed and its bind variable kept. Only what
// ParseBindDeclarations reads is removed, so comparisons such as "a < b AND c > d" stay.
wxString StripBindDeclarations(const wxString& sql);
