/*
 * Maps database texts to backends by case-insensitive prefix in one process-wide table guarded by
 * a mutex. Each entry holds a factory and the instance it made. BackendFor builds that instance on
 * first use and hands out a reference, while RegisterBackend, UnregisterBackend and
 * ShutdownBackends drop instances.
 */
#include "db/driver/BackendRegistry.h"
#include "db/driver/DriverError.h"

namespace dbdriver {

const char* const kLocalPrefix = "local:";
const char* const kDefaultPrefix = "";

namespace {

struct Entry {
    BackendFactory factory;
    std::unique_ptr<Backend> instance;
};

struct Registry {
    std::mutex mutex;
    std::map<wxString, Entry> entries;  // key: prefix in lower case
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Longest registered prefix that begins `database`; entries must be locked.
std::map<wxString, Entry>::iterator FindEntry(Registry& r, const wxString& database)
{
    // Keys are stored in lower case, so lower-casing the text makes the match case-insensitive.
    // The empty key matches any text but wins only when nothing longer does: "LOCAL:demo" picks
    // "local:" over "".
    const wxString lower = database.Lower();
    auto best = r.entries.end();
    for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
        if (lower.StartsWith(it->first) &&
            (best == r.entries.end() || it->first.length() > best->first.length()))
            best = it;
    }
    return best;
}

}  // namespace

void RegisterBackend(const wxString& prefix, BackendFactory factory)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Entry& e = r.entries[prefix.Lower()];
    e.factory = std::move(factory);
    // Replacing a factory destroys the instance the old factory made; the next BackendFor builds a
    // new one.
    e.instance.reset();
}

void UnregisterBackend(const wxString& prefix)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.entries.erase(prefix.Lower());
}

bool IsBackendRegistered(const wxString& prefix)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.entries.count(prefix.Lower()) != 0;
}

wxString PrefixFor(const wxString& database)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = FindEntry(r, database);
    // Returns the stored lower-case key, which is empty both for the default prefix and when
    // nothing matches.
    return it == r.entries.end() ? wxString() : it->first;
}

Backend& BackendFor(const wxString& database)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = FindEntry(r, database);
    if (it == r.entries.end() || !it->second.factory)
        Raise(DriverError(0, kInitializeFailedMessage));
    Entry& e = it->second;
    // The factory runs under the registry lock, so it must not call back into the registry. A
    // factory that returns null leaves the instance unset, so the next call tries again.
    if (!e.instance)
        e.instance = e.factory();
    if (!e.instance)
        Raise(DriverError(0, kInitializeFailedMessage));
    return *e.instance;
}

void ShutdownBackends()
{
    std::vector<std::unique_ptr<Backend>> gone;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Instances are moved out under the lock and cleaned up after it is released; they are
        // destroyed when gone leaves scope, after each Cleanup.
        for (auto& kv : r.entries)
            if (kv.second.instance)
                gone.push_back(std::move(kv.second.instance));
    }
    for (auto& b : gone)
        b->Cleanup();
}

std::unique_ptr<Connection> Connect(const ConnectParams& params)
{
    return BackendFor(params.database).Connect(params);
}

}  // namespace dbdriver
