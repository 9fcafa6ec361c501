/*
 * Runs a loader thread around a single request slot. SetRequest fills the slot under m_mutex with
 * a new ticket and wakes Entry. Entry empties the slot and resolves the name through Serve outside
 * the lock, and the steps store the lists they find in the shared cache. Entry then records the
 * answer key, raises m_served and notifies the cache, which is what RequestAndWait waits on. The
 * query callbacks check the stop flag, so Stop also breaks off a long read.
 */
#include "editor/caAutoCompleteProducer.h"

#include <wx/log.h>

#include <system_error>

namespace {

// Owner and object names are up to 128 characters long.
const char kObjectTypeSql[] =
    "SELECT object_type FROM SYS.ALL_OBJECTS WHERE owner = :F1<CHAR[129]> AND OBJECT_NAME = :name<CHAR[129]>";
const char kPublicSynonymSql[] =
    "select table_owner,table_name from all_synonyms where OWNER = :F1<CHAR[129]> AND SYNONYM_NAME = :F2<CHAR[129]>";
const char kColumnsSql[] =
    "SELECT COLUMN_NAME FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :F1<CHAR[129]> AND TABLE_NAME = :F2<CHAR[129]> "
    "order by COLUMN_NAME";
// Each name gets a ?1 or ?2 suffix by object type, in the same form as the ?3 that ColumnStep
// appends to each column.
const char kOwnerObjectsSql[] =
    "SELECT object_name||decode(object_type,'TABLE','?1','VIEW','?2') FROM ALL_OBJECTS OBJ "
    "WHERE OBJ.owner = :F1<CHAR[129]> AND obj.object_type in ('TABLE','VIEW') ORDER BY OBJECT_NAME";

}  // namespace

caAutoCompleteProducer::caAutoCompleteProducer(std::unique_ptr<AutoCompleteSource> source,
                                               AutoCompleteCache& cache)
    : m_source(std::move(source)), m_cache(cache)
{
    try {
        // If the thread cannot start, m_thread stays not joinable, and SetRequest then marks each
        // request served at once so that waiters are not held.
        m_thread = std::thread(&caAutoCompleteProducer::Entry, this);
    } catch (const std::system_error&) {
        wxLogError("Can't create download thread!");
    }
}

caAutoCompleteProducer::~caAutoCompleteProducer()
{
    // Stop comes first so that the wait in Entry wakes and returns; without it, join would block
    // forever while the slot is empty.
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

unsigned caAutoCompleteProducer::SetRequest(const wxString& owner, const wxString& name)
{
    unsigned ticket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first ticket is 1, because 0 marks an empty slot. A request not yet taken is
        // overwritten, and its caller still counts as served once the later ticket is, because
        // IsServed compares with >=.
        ticket = ++m_lastTicket;
        m_owner = owner;
        m_name = name;
        m_ticket = ticket;
    }
    if (!m_thread.joinable()) {
        // Nobody will take it: let a waiter give up at once.
        m_served = ticket;
        m_cache.Notify();
    }
    m_wake.notify_one();
    return ticket;
}

wxString caAutoCompleteProducer::RequestAndWait(const wxString& owner, const wxString& name,
                                                std::chrono::milliseconds timeout)
{
    const unsigned ticket = SetRequest(owner, name);
    m_cache.WaitForAnswer(owner, name, timeout, [&] { return !IsServed(ticket); });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Matches only if no later request was served in the meantime. For example, when ticket 5
        // was replaced by 6, the caller of 5 falls back to looking up the cache under the names it
        // asked for.
        if (m_answeredTicket == ticket)
            return m_answerKey;
    }
    return m_cache.FindAnswer(owner, name);
}

void caAutoCompleteProducer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
}

void caAutoCompleteProducer::Entry()
{
    for (;;) {
        wxString owner, name;
        unsigned ticket;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The stop flag is tested before the slot, so a pending request is dropped on stop.
            // Swapping moves the names out and leaves the slot empty.
            m_wake.wait(lock, [&] { return m_stop.load() || m_ticket != 0; });
            if (m_stop)
                return;
            owner.swap(m_owner);
            name.swap(m_name);
            ticket = m_ticket;
            m_ticket = 0;
        }
        // The slot is free again while the dictionary is read, so the GUI thread never waits
        // for a query when it hands over the next request.
        const wxString answer = Serve(owner, name);
        {
            // The key is recorded under the lock before m_served rises, so a waiter that sees its
            // ticket served also reads the matching key.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answeredTicket = ticket;
            m_answerKey = answer;
        }
        m_served = ticket;
        m_cache.Notify();
    }
}

wxString caAutoCompleteProducer::Serve(wxString owner, wxString name)
{
    // The parameters are copies because LookupSynonym may rewrite both. Take owner empty and name
    // EMP. If the login user has an object EMP, the result is that user's columns. Otherwise a
    // public synonym gives its target table. Otherwise EMP is taken as an owner, and its tables
    // and views are listed.
    if (!m_source || name.empty())
        return wxString();
    try {
        if (owner.empty())
            LookupSynonym(owner, name);
        return owner.empty() ? OwnerStep(name) : ColumnStep(owner, name);
    } catch (...) {
        // A failed dictionary read (also a busy session) only means no completion this time.
        return wxString();
    }
}

void caAutoCompleteProducer::LookupSynonym(wxString& owner, wxString& name)
{
    // Unquoted user names are upper case in the dictionary, whatever case the login used.
    const wxString user = m_source->GetUser().Upper();
    if (user.empty())
        return;
    bool found = false;
    // Only existence matters, so the callback stops after the first row.
    m_source->Query(kObjectTypeSql, {user, name}, [&](const AutoCompleteSource::Row&) {
        found = true;
        return false;
    });
    if (found) {
        owner = user;
        return;
    }
    // A copy is bound because the nested query may overwrite name with the synonym's target.
    const wxString asked = name;
    m_source->Query(kObjectTypeSql, {"PUBLIC", asked}, [&](const AutoCompleteSource::Row& row) {
        if (StopRequested())
            return false;
        if (!row.empty() && row[0] == "SYNONYM") {
            m_source->Query(kPublicSynonymSql, {"PUBLIC", asked}, [&](const AutoCompleteSource::Row& target) {
                if (StopRequested())
                    return false;
                if (target.size() >= 2) {
                    owner = target[0];
                    name = target[1];
                }
                return true;
            });
        } else {
            owner = "PUBLIC";
        }
        return true;
    });
}

wxString caAutoCompleteProducer::ColumnStep(const wxString& owner, const wxString& name)
{
    wxString list;
    m_source->Query(kColumnsSql, {owner, name}, [&](const AutoCompleteSource::Row& row) {
        if (StopRequested())
            return false;
        if (!row.empty())
            list << row[0] << "?3 ";
        return true;
    });
    if (StopRequested() || list.empty())
        return wxString();  // a list cut short would be served for good
    const wxString key = owner + "." + name;
    // Trimming drops the last separator, and the list is lower-cased while the key keeps its case.
    // For example, columns ID and NAME of APP.EMP give "id?3 name?3" under the key "APP.EMP".
    m_cache.Store(key, list.Trim(true).Lower());
    return key;
}

wxString caAutoCompleteProducer::OwnerStep(const wxString& name)
{
    // A bare name that is no object of the user or of PUBLIC is taken as an owner.
    const wxString& owner = name;
    // A cached owner is served without a query. Unlike in ColumnStep, the list is stored untrimmed
    // and in its own case. An empty list stores nothing, so a later request asks again.
    if (m_cache.Has(owner))
        return owner;
    wxString list;
    m_source->Query(kOwnerObjectsSql, {owner}, [&](const AutoCompleteSource::Row& row) {
        if (StopRequested())
            return false;
        if (!row.empty())
            list << row[0] << " ";
        return true;
    });
    if (StopRequested() || list.empty())
        return wxString();
    m_cache.Store(owner, list);
    return owner;
}
