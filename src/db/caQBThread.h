// The query builder's run: its one generated SELECT on the builder's session, reported
// through statement events; the result is kept for the builder (caThreadBase::TakeResults).
#pragma once
#include "db/caThreadBase.h"
#include <wx/string.h>

class caQBThread : public caThreadBase {
public:
    // fetchSize: the option "SQL Editor Fetch Size".
    caQBThread(wxEvtHandler* owner, caConnection& session, const wxString& sql, int fetchSize);
    ~caQBThread() override;

protected:
    ExitCode Entry() override;

private:
    wxString m_sql;
};
