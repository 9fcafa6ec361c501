// The program-wide settings store: named text values read from the settings files
// (Global.cfg and what it imports, then SQL.cfg) and written back one line at a time.
// Used on the GUI thread; worker threads get copies of what they need.
#pragma once
#include <wx/string.h>

namespace Prefs {

// Reserves room and sets the preset keys (screen size, platform symbols).
void Init();

void Set(const wxString& key, const wxString& value);  // an empty key is ignored
void SetInt(const wxString& key, int value);

// The value of key, or a shared empty text when missing.
const wxString& Get(const wxString& key);
// "true" is true, "false" and "0" are false, anything else (also missing) is true.
bool GetBool(const wxString& key);
// Optional sign and decimal digits only, saturated to 32 bits; anything else is 0.
int GetInt(const wxString& key);
bool Has(const wxString& key);
size_t GetCount();

// Reads one settings file into the store (imports are read where they stand).
void LoadFile(const wxString& path);
// Replaces "$(key)" references in text by the keys' values, in place.
void Expand(wxString& text);

// Sets key and rewrites its line in the file at path (or appends one).
// True when an existing line was rewritten, false when one was appended. A file that is
// there but cannot be read is left as it was (logged as an error); the store keeps the value.
bool WriteValue(const wxString& key, const wxString& value, const wxString& path);
bool WriteBool(const wxString& key, bool value, const wxString& path);
bool WriteInt(const wxString& key, int value, const wxString& path);

// The path of a file kept in the preferences file (File.Prefs + ".cfg").
wxString PrefsFilePath();

// Drops every entry; for tests that need a clean store.
void ResetForTesting();

}  // namespace Prefs
