/*
 * Keeps completion lists in a map guarded by one mutex and lets a reader wait on a condition
 * variable until some entry answers its request. Store and Notify wake every waiter. Each waiter
 * then re-tests FindAnswerLocked and its pending callback under the lock, so a wake-up that
 * changes nothing sends it back to waiting.
 */
#include "editor/AutoCompleteCache.h"

AutoCompleteCache& AutoCompleteCache::Instance()
{
    // A function-local static is built once on first use, and C++11 makes that first construction
    // thread-safe.
    static AutoCompleteCache cache;
    return cache;
}

void AutoCompleteCache::Store(const wxString& key, const wxString& list)
{
    if (list.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Storing a key again replaces its list.
        m_entries[key] = list;
    }
    // Notifying after the lock is released means woken waiters need not block at once on a mutex
    // still held.
    m_changed.notify_all();
}

bool AutoCompleteCache::Find(const wxString& key, wxString& list) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    list = it->second;
    return true;
}

bool AutoCompleteCache::Has(const wxString& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.count(key) > 0;
}

wxString AutoCompleteCache::FindAnswer(const wxString& owner, const wxString& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindAnswerLocked(owner, name);
}

// The caller must hold m_mutex. Without an owner, the map's sorted key order decides: for "EMP",
// the key "A.EMP" is found before "HR.EMP", and a bare "EMP" key counts only when no dotted key
// matches.
wxString AutoCompleteCache::FindAnswerLocked(const wxString& owner, const wxString& name) const
{
    if (!owner.empty()) {
        const wxString key = owner + "." + name;
        return m_entries.count(key) ? key : wxString();
    }
    const wxString tail = "." + name;
    for (const auto& entry : m_entries)
        if (entry.first.EndsWith(tail))
            return entry.first;
    return m_entries.count(name) ? name : wxString();
}

bool AutoCompleteCache::WaitForAnswer(const wxString& owner, const wxString& name,
                                      std::chrono::milliseconds timeout, const std::function<bool()>& pending)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    bool answered = false;
    // wait_for tests the predicate before sleeping, so an answer already present returns at once.
    // answered keeps the last test's result, which is what a time-out reports.
    m_changed.wait_for(lock, timeout, [&] {
        answered = !FindAnswerLocked(owner, name).empty();
        return answered || !pending();
    });
    return answered;
}

void AutoCompleteCache::Notify()
{
    // Taking the lock orders the wake-up after a waiter's test of its condition.
    { std::lock_guard<std::mutex> lock(m_mutex); }
    m_changed.notify_all();
}

void AutoCompleteCache::ClearForTesting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}
