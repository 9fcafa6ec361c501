/*
 * Adapts a caConnection to AutoCompleteSource. The text binds become caValue parameters of a
 * caQuery. Each result row is read column by column as text and handed to the callback, which can
 * end the read early.
 */
#include "editor/caQueryCompletionSource.h"

#include "app/api/caMainServices.h"
#include "db/caConnection.h"
#include "db/caQuery.h"

caQueryCompletionSource::caQueryCompletionSource(caConnection* session) : m_session(session) {}

wxString caQueryCompletionSource::GetUser()
{
    return m_session->GetUser();
}

void caQueryCompletionSource::Query(const wxString& sql, const std::vector<wxString>& binds,
                                    const std::function<bool(const Row&)>& row)
{
    const std::vector<caValue> values(binds.begin(), binds.end());
    caQuery query(m_session, sql, values);
    Row cells;
    while (!query.eof()) {
        cells.clear();
        for (int c = 0; c < query.GetColumnCount(); ++c)
            cells.push_back(query.next().AsString());
        if (!row(cells))
            return;
    }
}

// With no session given, the main window's current one is used. If there is neither, the loader
// gets a null source and drops requests.
std::unique_ptr<AutoCompleteSource> caQueryCompletionSource::ForSession(caConnection* session)
{
    if (!session) {
        if (caMainServices* services = GetMainServices())
            session = services->GetCurrentConnection();
    }
    if (!session)
        return nullptr;
    return std::make_unique<caQueryCompletionSource>(session);
}
