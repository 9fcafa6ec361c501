// The files written on the first run into the per-user folder: the settings files,
// the empty saved-logins file and the code templates.
#pragma once
#include <wx/string.h>

namespace DefaultConfigFiles {

// On the first run (no Config/Global.cfg under configPath) creates the folders and writes
// every default file, Global.cfg last; on later runs only adds a missing Java template.
// Returns false when a folder or file could not be written (Global.cfg is then not written).
bool WriteIfFirstRun(const wxString& configPath);

}  // namespace DefaultConfigFiles
