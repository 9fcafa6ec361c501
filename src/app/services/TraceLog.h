// The trace level read at start-up and the trace log brevolt_trc.log.
#pragma once
#include <wx/string.h>

// Above 0 the trace log is on and verbose trace lines are written. Written once at start-up.
extern int TraceLevel;

namespace TraceLog {
// Opens brevolt_trc.log in ConfigPath for appending and sends all log output there
// (standard error when the file cannot be opened), then writes the three first lines.
void Open();
wxString FilePath();
}  // namespace TraceLog
