// property.xml in the Config folder of ConfigPath: the option values between runs.
#pragma once
#include "app/services/caOptionsValues.h"

#include <wx/string.h>

#include <utility>
#include <vector>

namespace caOptionsXml {

wxString FilePath();

// The NAME and VALUE attributes of every element with a NAME, in document order, at any depth.
// False (and nothing read) when the file is missing or is not well-formed XML.
bool Read(const wxString& path, std::vector<std::pair<wxString, wxString>>& pairs);

// Writes the root "BrevoltDev" with one CATEGORY per category, nested as in the grid, and one
// PROPERTY per option with a property; options 0 and 1 as their Oracle format. Whole or nothing.
bool Write(const wxString& path, const caOptionsValues& values, wxString* error = nullptr);

}  // namespace caOptionsXml
