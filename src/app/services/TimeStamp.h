// Texts for the user carry the time of day in front: "%s %s" with "%H:%M:%S".
#pragma once
#include <wx/string.h>

wxString TimeOfDay();                           // "%H:%M:%S" now
wxString TimeStamped(const wxString& text);     // TimeOfDay(), a blank, text
