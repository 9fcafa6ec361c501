// The main settings file brevoltdev.ini in ConfigPath.
#pragma once
#include <wx/fileconf.h>

// A new file configuration on brevoltdev.ini; the caller owns and deletes it
// (deleting it writes pending changes).
wxFileConfig* OpenSettingsFile();
wxString SettingsFilePath();
