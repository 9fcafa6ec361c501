// Bind values of a worksheet statement, bound by name instead of pasted into its text.
#pragma once
#include "db/caValue.h"
#include <map>
#include <vector>
#include <wx/string.h>

// Values the user gave for a run: upper-case bind name (without its colon) -> value text.
using caBindValues = std::map<wxString, wxString>;

// A statement ready for caQuery: its text with a "<char>" declaration after each bind
// variable that has none (caQuery removes them again before the server sees the text) and
// one value per declaration, chosen by the variable's name. A variable without a value
// binds NULL, as an empty text does. Literals, quoted names and comments are left alone.
struct caNamedBinds {
    wxString sql;
    std::vector<caValue> values;
};
caNamedBinds DeclareBindsByName(const wxString& sql, const caBindValues& values);
