/*
 * Builds the path of brevoltdev.ini in the ConfigPath setting and opens it as a local wxFileConfig
 * that detects its encoding.
 */
#include "app/services/SettingsFile.h"

#include "app/services/Prefs.h"

#include <wx/filename.h>

wxString SettingsFilePath()
{
    return wxFileName(Prefs::Get("ConfigPath"), "brevoltdev.ini").GetFullPath();
}

wxFileConfig* OpenSettingsFile()
{
    return new wxFileConfig(wxEmptyString, wxEmptyString, SettingsFilePath(), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE, wxConvAuto());
}
