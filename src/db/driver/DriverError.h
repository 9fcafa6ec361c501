// The one error type of every backend, and the last error kept per thread.
#pragma once
#include <wx/string.h>
#include <exception>
#include <string>

namespace dbdriver {

// Message of a backend that cannot start (client library missing or unusable), and of a
// database text no registered backend serves.
extern const char* const kInitializeFailedMessage;  // "OCI_Initialize() Fail..Oracle share lib not setup properly."

// Oracle code of a call interrupted by Connection::Break.
constexpr int kUserRequestedCancel = 1013;
// Oracle code of an expired password at logon.
constexpr int kPasswordExpired = 28001;

class DriverError : public std::exception {
public:
    DriverError() = default;
    // code: the Oracle error number (942 for ORA-00942), 0 for an error of the driver
    // itself. message: the full text, for Oracle errors beginning with "ORA-nnnnn: ".
    // offset: 0-based character offset of the error in sql, 0 when unknown.
    // sql: the statement text the error belongs to, empty when none (e.g. at logon).
    DriverError(int code, const wxString& message, int offset = 0, const wxString& sql = wxString());

    int Code() const { return m_code; }
    const wxString& Message() const { return m_message; }
    int Offset() const { return m_offset; }
    const wxString& Sql() const { return m_sql; }
    bool HasStatement() const { return !m_sql.empty(); }

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code = 0;
    wxString m_message;
    int m_offset = 0;
    wxString m_sql;
    std::string m_what;  // UTF-8 copy of the message
};

// Builds "ORA-%05d: text" the way the server words its errors.
wxString OraMessage(int code, const wxString& text);

// The last error recorded on the calling thread. Every backend records an error here
// before it throws it (use Raise), so that code which only learns of a failure after the
// fact can still read it. Nothing clears it but ClearLastError.
bool HasLastError();
DriverError GetLastError();  // a default DriverError (code 0, empty texts) when none
void SetLastError(const DriverError& error);
void ClearLastError();

// Records the error as the calling thread's last error, then throws it.
[[noreturn]] void Raise(const DriverError& error);

}  // namespace dbdriver
