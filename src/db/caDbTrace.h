// Trace lines of the session layer, with secrets kept out of the trace log.
#pragma once
#include <wx/string.h>

// Writes the line to the trace log when trace logging is on.
void DbTrace(const wxString& line);

// The SQL text with every password blanked out: the word after IDENTIFIED BY (and after
// its REPLACE clause) becomes "******".
wxString MaskPasswords(const wxString& sql);

// True for a bind name that holds a password (it contains "PASS" or "PWD", any case).
bool IsPasswordName(const wxString& bindName);
