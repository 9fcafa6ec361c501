/*
 * Keeps the one environment the program uses in a function-local static, created on first use as
 * the base class, which reads and sets process variables through wxWidgets. Install swaps it and
 * returns the previous one so a test can put it back.
 */
#include "db/caOracleEnvironment.h"

#include <wx/utils.h>

namespace {

std::unique_ptr<caOracleEnvironment>& Installed()
{
    static std::unique_ptr<caOracleEnvironment> env = std::make_unique<caOracleEnvironment>();
    return env;
}

}  // namespace

wxString caOracleEnvironment::GetEnv(const wxString& name) const
{
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}

bool caOracleEnvironment::SetEnv(const wxString& name, const wxString& value) { return wxSetEnv(name, value); }

// The reference is only good until the next Install, which destroys the object it replaces unless
// the caller keeps it.
caOracleEnvironment& caOracleEnvironment::Current() { return *Installed(); }

std::unique_ptr<caOracleEnvironment> caOracleEnvironment::Install(std::unique_ptr<caOracleEnvironment> env)
{
    std::unique_ptr<caOracleEnvironment> old = std::move(Installed());
    // A null argument installs a fresh default, so Current never dereferences null.
    Installed() = env ? std::move(env) : std::make_unique<caOracleEnvironment>();
    return old;
}
