// The one exception of the database layer: its own text is the message, so a handler
// that catches a plain wxString receives it too. Thrown by value, caught by reference.
#pragma once
#include "db/driver/DriverError.h"
#include <wx/string.h>

class caDbException : public wxString {
public:
    caDbException(const wxString& message, int position);

    void SetErrorPos(int position) { m_position = position; }
    void SetSql(const wxString& sql) { m_sql = sql; }
    void SetErrorCode(int code) { m_code = code; }

    int GetErrorPos() const { return m_position; }
    int GetErrorCode() const { return m_code; }
    const wxString& GetSql() const { return m_sql; }
    // 0-based line and column of the error position in the SQL text; 0 and 0 when the
    // text is empty or the position unknown (negative).
    int GetErrorLine() const;
    int GetErrorColumn() const;

private:
    int m_position;
    wxString m_sql;
    int m_code = 0;
};

// Code and message of a session that already runs a statement.
constexpr int kBusyErrorCode = -999;
// "Task is running. Please Wait" with code -999 and position 1; sql may be empty.
caDbException MakeBusyException(const wxString& sql = wxString());

// The exception for a driver error: its text, Oracle code, offset and statement text.
caDbException MakeDbException(const dbdriver::DriverError& error);

// Throws the calling thread's last driver error as caDbException (traced when the trace
// log is on). Never returns.
[[noreturn]] void ThrowLastOciError();
// Does nothing when ok; otherwise ThrowLastOciError.
void ThrowIfOciFailed(bool ok);
