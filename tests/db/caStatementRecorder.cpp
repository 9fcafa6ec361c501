/*
 * Routes every statement event, whatever its id, to StatementRecorder::OnStatement.
 */
#include "caStatementRecorder.h"

namespace statementtest {

wxBEGIN_EVENT_TABLE(StatementRecorder, wxEvtHandler)
    EVT_CA_STATEMENT(wxID_ANY, StatementRecorder::OnStatement)
wxEND_EVENT_TABLE()

}  // namespace statementtest
