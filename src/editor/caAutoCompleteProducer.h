// The completion loader of one editor: a thread that answers dot requests by reading the
// session's dictionary (tables and views of an owner, columns of a table) into the
// program-wide AutoCompleteCache. The GUI thread hands it requests and never queries itself.
#pragma once
#include "editor/AutoCompleteCache.h"

#include <wx/string.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What the loader reads from its session. Called on the loader thread only.
class AutoCompleteSource {
public:
    using Row = std::vector<wxString>;
    virtual ~AutoCompleteSource() = default;
    // The session's login user name.
    virtual wxString GetUser() = 0;
    // Runs sql with the text values bound in order and hands each row's values to row, until
    // the end or until row answers false. Failures are thrown (any exception).
    virtual void Query(const wxString& sql, const std::vector<wxString>& binds,
                       const std::function<bool(const Row&)>& row) = 0;
};

class caAutoCompleteProducer {
public:
    // source may be null (no session): requests are then dropped at once.
    explicit caAutoCompleteProducer(std::unique_ptr<AutoCompleteSource> source,
                                    AutoCompleteCache& cache = AutoCompleteCache::Instance());
    // Stops the thread and waits for its end (a request in progress is finished first).
    ~caAutoCompleteProducer();
    caAutoCompleteProducer(const caAutoCompleteProducer&) = delete;
    caAutoCompleteProducer& operator=(const caAutoCompleteProducer&) = delete;

    // Hands over a request (owner empty for a bare name); a request not yet taken is replaced.
    // Returns a ticket for IsServed. Never waits for a request in progress.
    unsigned SetRequest(const wxString& owner, const wxString& name);
    // True once the loader has finished the request of the ticket (or a later one).
    bool IsServed(unsigned ticket) const { return m_served.load() >= ticket; }

    // Hands over the request and waits at most timeout for its answer. Returns the cache key
    // that holds it (a bare name may resolve to another owner and table), or empty when the
    // time ran out or the loader found nothing; nothing is shown to the user either way.
    wxString RequestAndWait(const wxString& owner, const wxString& name, std::chrono::milliseconds timeout);

    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Entry();
    // Each returns the key of the entry that answers the request, empty when none.
    wxString Serve(wxString owner, wxString name);
    bool StopRequested() const { return m_stop.load(); }
    void LookupSynonym(wxString& owner, wxString& name);
    wxString ColumnStep(const wxString& owner, const wxString& name);
    wxString OwnerStep(const wxString& name);

    std::unique_ptr<AutoCompleteSource> m_source;
    AutoCompleteCache& m_cache;

    std::mutex m_mutex;              // guards the request slot
    std::condition_variable m_wake;  // a request or the stop flag arrived
    wxString m_owner, m_name;
    unsigned m_ticket = 0;           // the pending request's ticket, 0 when none
    unsigned m_lastTicket = 0;
    unsigned m_answeredTicket = 0;   // the last request served and the key that answered it
    wxString m_answerKey;
    std::atomic<unsigned> m_served{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
