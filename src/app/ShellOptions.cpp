/*
 * Answers option queries through one process-wide Reader, and falls back to built-in defaults for
 * any member function that is empty. SetReader swaps the whole reader and returns the old one, so
 * a caller can put it back later.
 */
#include "app/ShellOptions.h"

#include <utility>

namespace ShellOptions {

namespace {
Reader& Current()
{
    static Reader reader;
    return reader;
}

bool DefaultBool(int id)
{
    switch (id) {
    case ShowOutputOnError:
    case ShowOutputOnServerOutput:
        return true;
    default:
        return false;
    }
}

int DefaultInt(int id) { return id == IdleCheckMinutes ? 15 : 0; }
}  // namespace

bool GetBool(int id) { return Current().getBool ? Current().getBool(id) : DefaultBool(id); }

int GetInt(int id) { return Current().getInt ? Current().getInt(id) : DefaultInt(id); }

wxString NlsDateFormat() { return Current().nlsDateFormat ? Current().nlsDateFormat() : wxString("DD-MM-RR"); }

wxString NlsTimeFormat() { return Current().nlsTimeFormat ? Current().nlsTimeFormat() : wxString("HH12:MI PM"); }

// Replaces every member at once, so a member left empty in the new reader brings back that
// option's default.
Reader SetReader(Reader reader) { return std::exchange(Current(), std::move(reader)); }

}  // namespace ShellOptions
