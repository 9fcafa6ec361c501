// The few option values the shell reads, by option id. Until the options object is linked
// in they are the options' defaults; the options object installs its own reader.
#pragma once
#include <wx/string.h>

#include <functional>

namespace ShellOptions {

enum Id {
    ShowOutputOnError = 3,         // "Errors"
    ShowOutputOnServerOutput = 4,  // "Server Output"
    ShowOutputOnInformation = 5,   // "Information"
    ServerOutputByDefault = 6,     // "DBMS Output On by default"
    IdleCheckMinutes = 10,         // "Check idle time after"
};

bool GetBool(int id);
int GetInt(int id);
// The Oracle format texts of the date and time display formats.
wxString NlsDateFormat();
wxString NlsTimeFormat();

struct Reader {
    std::function<bool(int)> getBool;
    std::function<int(int)> getInt;
    std::function<wxString()> nlsDateFormat;
    std::function<wxString()> nlsTimeFormat;
};
// Installs a reader (members left empty keep the defaults); returns the previous one.
Reader SetReader(Reader reader);

}  // namespace ShellOptions
