// The local database's own failures: an Oracle error number, the server's wording and,
// when known, the byte offset in the statement text. The driver classes turn it into
// dbdriver::DriverError at their boundary.
#pragma once
#include <exception>
#include <string>

namespace localdb {

class SqlError : public std::exception {
public:
    // text: the message without the "ORA-nnnnn: " prefix.
    SqlError(int code, std::string text, long pos = -1);

    int Code() const { return m_code; }
    const std::string& Text() const { return m_text; }
    long Pos() const { return m_pos; }             // byte offset, -1 when unknown
    void SetPos(long pos) { m_pos = pos; }
    std::string Message() const;                   // "ORA-00942: table or view does not exist"
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    std::string m_text;
    long m_pos;
    std::string m_what;
};

// The server's wording of an error, with "%s" filled from arg where the text has one.
std::string OraText(int code, const std::string& arg = std::string());

[[noreturn]] void Fail(int code, const std::string& arg = std::string(), long pos = -1);
// ORA-03001 naming what the local database cannot do.
[[noreturn]] void Unsupported(const std::string& what, long pos = -1);

// Splits a message of the form "ORA-nnnnn: text" (as SQL functions report their
// failures through SQLite); false when it has another form.
bool ParseOraMessage(const std::string& message, int& code, std::string& text);

}  // namespace localdb
