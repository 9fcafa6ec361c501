// The process-wide DEFINE symbol table: upper-case name to value text. Worksheet threads of
// several sessions reach it at once, so every access is serialised.
#pragma once
#include <wx/string.h>

namespace Common {

class DefineTable {
public:
    // False when the name is not defined.
    static bool Lookup(const wxString& name, wxString& value);
    static void Set(const wxString& name, const wxString& value);
    static void Remove(const wxString& name);
};

}  // namespace Common
