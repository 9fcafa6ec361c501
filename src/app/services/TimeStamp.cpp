/*
 * Prefixes user-facing texts with the current local time of day.
 */
#include "app/services/TimeStamp.h"

#include <wx/datetime.h>

wxString TimeOfDay() { return wxDateTime::Now().Format("%H:%M:%S"); }

wxString TimeStamped(const wxString& text) { return wxString::Format("%s %s", TimeOfDay(), text); }
