#include "db/caStatementEvent.h"

wxDEFINE_EVENT(caEVT_STATEMENT, caStatementEvent);

wxIMPLEMENT_DYNAMIC_CLASS(caStatementEvent, wxNotifyEvent);

caStatementEvent::caStatementEvent(wxEventType type, int id) : wxNotifyEvent(type, id) {}

// The texts are copied whole (the toolkit's strings share no buffer between copies), so a
// clone posted to the GUI thread is independent of the worker's event.
caStatementEvent::caStatementEvent(const caStatementEvent& other)
    : wxNotifyEvent(other),
      m_status(other.m_status),
      m_startLine(other.m_startLine),
      m_message(other.m_message),
      m_errorPos(other.m_errorPos),
      m_errorLine(other.m_errorLine),
      m_errorColumn(other.m_errorColumn),
      m_errorCode(other.m_errorCode),
      m_statementKind(other.m_statementKind),
      m_connectionName(other.m_connectionName)
{
}
