/*
 * Builds driver errors and keeps the last one raised on each thread. Raise records the error
 * through SetLastError before throwing, so GetLastError returns the same error the catch receives.
 */
#include "db/driver/DriverError.h"

namespace dbdriver {

const char* const kInitializeFailedMessage =
    "OCI_Initialize() Fail..Oracle share lib not setup properly.";

DriverError::DriverError(int code, const wxString& message, int offset, const wxString& sql)
    : m_code(code), m_message(message), m_offset(offset), m_sql(sql),
      m_what(message.utf8_string())
{
}

wxString OraMessage(int code, const wxString& text)
{
    // Code 942 gives "ORA-00942: " followed by the text.
    return wxString::Format("ORA-%05d: %s", code, text);
}

namespace {
struct LastErrorSlot {
    bool set = false;
    DriverError error;
};
// thread_local, so an error on one thread never shows on another. The set flag tells a recorded
// default error apart from no error at all.
thread_local LastErrorSlot t_lastError;
}  // namespace

bool HasLastError() { return t_lastError.set; }

DriverError GetLastError() { return t_lastError.set ? t_lastError.error : DriverError(); }

void SetLastError(const DriverError& error)
{
    t_lastError.error = error;
    t_lastError.set = true;
}

void ClearLastError()
{
    t_lastError.error = DriverError();
    t_lastError.set = false;
}

void Raise(const DriverError& error)
{
    SetLastError(error);
    throw error;
}

}  // namespace dbdriver
