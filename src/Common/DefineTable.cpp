/*
 * Keeps one process-wide map from name to value, built on first use, behind one mutex that Lookup,
 * Set and Remove each hold for their whole access. Names match exactly as given, which is why the
 * command parser upper-cases them before each call. Set replaces an existing value, and Remove of
 * an unknown name does nothing.
 */
#include "Common/DefineTable.h"

#include <map>
#include <mutex>
#include <string>

namespace Common {

namespace {

std::mutex& TableMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Deep copies only: no value shares storage with a caller's string on another thread.
std::map<std::wstring, std::wstring>& Table()
{
    static std::map<std::wstring, std::wstring> table;
    return table;
}

}  // namespace

bool DefineTable::Lookup(const wxString& name, wxString& value)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    const auto it = Table().find(name.ToStdWstring());
    if (it == Table().end())
        return false;
    value = wxString(it->second);
    return true;
}

void DefineTable::Set(const wxString& name, const wxString& value)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    Table()[name.ToStdWstring()] = value.ToStdWstring();
}

void DefineTable::Remove(const wxString& name)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    Table().erase(name.ToStdWstring());
}

}  // namespace Common
