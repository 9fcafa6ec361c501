// The completion loader's reading of a session: the login user and dictionary queries run
// through caQuery on the loader's thread.
#pragma once
#include "editor/caAutoCompleteProducer.h"

#include <memory>

class caConnection;

class caQueryCompletionSource : public AutoCompleteSource {
public:
    // session: not owned; it must outlive the loader that reads through this source.
    explicit caQueryCompletionSource(caConnection* session);

    wxString GetUser() override;
    // Each bind is a text value; each row's values are handed over as their texts (NULL as
    // an empty text). Throws caConnection::exception, also for a busy session.
    void Query(const wxString& sql, const std::vector<wxString>& binds,
               const std::function<bool(const Row&)>& row) override;

    // A source on the session, or on the main window's current session when none is given;
    // null when there is neither.
    static std::unique_ptr<AutoCompleteSource> ForSession(caConnection* session);

private:
    caConnection* m_session;
};
