// The program-wide cache of completion lists: from an owner, or "OWNER.TABLE", to a list text
// whose items carry the type markers "?1" table, "?2" view, "?3" column. Loader threads fill it,
// the GUI thread reads it and may wait, for a bounded time, for an entry to arrive.
#pragma once
#include <wx/string.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

class AutoCompleteCache {
public:
    static AutoCompleteCache& Instance();

    // Stores (or replaces) an entry and wakes the waiters; an empty list is not stored.
    void Store(const wxString& key, const wxString& list);
    bool Find(const wxString& key, wxString& list) const;
    bool Has(const wxString& key) const;

    // The key of the entry that answers a dot request: "owner.name" when an owner is given;
    // otherwise the first key ending in "." and the name, else the name itself. Empty when none.
    wxString FindAnswer(const wxString& owner, const wxString& name) const;

    // Waits until an entry answers the request, or pending() turns false (the loader gave up
    // on it), or the time-out passes. True when an answer is there. pending is called with the
    // cache's lock held, so it must not call back into the cache.
    bool WaitForAnswer(const wxString& owner, const wxString& name, std::chrono::milliseconds timeout,
                       const std::function<bool()>& pending);

    // Wakes the waiters so that they test their conditions again.
    void Notify();

    void ClearForTesting();

private:
    wxString FindAnswerLocked(const wxString& owner, const wxString& name) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<wxString, wxString> m_entries;
};
