// The saved logins file login.xml: an XML document enciphered as a whole with Triple DES.
// It is deciphered and enciphered in memory only; the file on disk is never in clear
// text and only its owner may read it.
#pragma once
#include <wx/string.h>
#include <string>
#include <vector>

// One saved login: one row of the login dialog's list, in its column order.
struct caSavedLogin {
    wxString user;       // as typed
    wxString database;   // the alias, or SID (or service name), ":" and host
    wxString time;       // of the last successful logon, in the user's display formats
    wxString connectAs;  // "Normal", "SYSDBA" or "SYSOPER"
    wxString password;   // empty when it was not to be saved
    wxString port;       // empty for an alias; else the port, ":1" (service) or ":0" (SID)

    bool operator==(const caSavedLogin& o) const;
};

namespace caSavedLogins {

// The settings key of the cipher key: 48 hexadecimal digits (24 bytes). Files written
// under one key read back only under the same key.
extern const char* const kKeySetting;  // "Login.FileKey"
extern const char* const kDefaultKey;
extern const char* const kLengthMessage;  // "File length is not multiple of 8 (required for Triple DES)"

// ConfigPath/Config/login.xml.
wxString FilePath();

struct ReadResult {
    bool found = false;    // the file exists
    bool loaded = false;   // rows holds what the file says
    bool inClear = false;  // the file was read as clear text (written unenciphered)
    std::vector<caSavedLogin> rows;
    wxString error;        // why the file could not be read, or a warning; empty when fine
};

// An empty file (the first run's) is found but not loaded, without error. A file whose
// length is not a multiple of 8 is read as clear text, with kLengthMessage as warning.
ReadResult Read(const wxString& path);

// Writes the rows, enciphered, whole or not at all, readable by its owner only.
bool Write(const wxString& path, const std::vector<caSavedLogin>& rows, wxString* error);

// The plain document and its reading; FromXml is false when the text is no document.
std::string ToXml(const std::vector<caSavedLogin>& rows);
bool FromXml(const std::string& xml, std::vector<caSavedLogin>& rows);

}  // namespace caSavedLogins
