/*
 * Opens the trace log beside the settings for appending and makes it the wx log target; TraceLevel
 * is the global switch other code reads.
 */
#include "app/services/TraceLog.h"

#include "app/services/Prefs.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdio>

int TraceLevel = 0;

namespace TraceLog {

wxString FilePath() { return wxFileName(Prefs::Get("ConfigPath"), "brevolt_trc.log").GetFullPath(); }

void Open()
{
    wxLog::SetLogLevel(static_cast<wxLogLevel>(10000));
    wxLog::SetVerbose(true);
    FILE* file = fopen(FilePath().utf8_str(), "a");
    // Line buffering sends each log line to the file as soon as it is written.
    if (file)
        setvbuf(file, nullptr, _IOLBF, 0);
    // SetActiveTarget returns the previous target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr(file ? file : stderr));
    wxLogMessage("log started");
    wxLogMessage("%s", wxGetOsDescription());
    wxLogMessage("%s", wxIsPlatform64Bit() ? "64 Bit" : "32 Bit");
}

}  // namespace TraceLog
