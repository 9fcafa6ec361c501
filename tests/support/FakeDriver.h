// A scripted database backend for tests: it answers the statements a test gives it and
// records what it was sent. Register one per test (it owns its prefix while it lives):
//
//   testsupport::FakeDriver fake;                              // serves "fake:..."
//   fake.On("SELECT ename FROM emp WHERE empno = :id")
//       .ExpectBind("id", 7369)
//       .Columns({FakeColumn::Text("ENAME", 10)})
//       .Row({"SMITH"});
//   fake.OnMatch("^DELETE FROM emp").AffectedRows(3);
//   fake.On("BEGIN x; END;").Fail(6550, "PLS-00201: identifier 'X' must be declared", 6);
//   ... code under test connects to "fake:db" ...
//   EXPECT_EQ(fake.Executed().size(), 2u);
//
// Statements are matched in the order they were scripted; the first script whose text
// matches and whose expected binds equal the binds received answers (a script limited by
// Times is skipped once used up). A statement no script answers fails with code 0 and
// the message "Unscripted statement: <text>" unless AllowUnscripted is on. A text that
// matches but whose binds do not fails with "Unexpected binds: <what differs>".
// Connections must be destroyed before the FakeDriver.
#pragma once
#include "db/driver/BackendRegistry.h"
#include "db/driver/Datum.h"
#include "db/driver/DriverTypes.h"
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace testsupport {

// A cell of a scripted row: converts from the plain values a test writes.
struct FakeCell {
    dbdriver::Datum value;
    FakeCell(std::nullptr_t) {}
    FakeCell(int v) : value(dbdriver::Datum::FromInt(v)) {}
    FakeCell(long v) : value(dbdriver::Datum::FromInt(v)) {}
    FakeCell(long long v) : value(dbdriver::Datum::FromInt(v)) {}
    FakeCell(double v) : value(dbdriver::Datum::FromDouble(v)) {}
    FakeCell(const char* v) : value(dbdriver::Datum::FromText(wxString::FromUTF8(v))) {}
    FakeCell(const wxString& v) : value(dbdriver::Datum::FromText(v)) {}
    FakeCell(const dbdriver::Datum& v) : value(v) {}
};

// Column descriptions as the server would give them.
namespace FakeColumn {
dbdriver::ColumnInfo Number(const wxString& name, int precision = 0, int scale = 0);
dbdriver::ColumnInfo Text(const wxString& name, int size = 4000);
dbdriver::ColumnInfo Date(const wxString& name);
dbdriver::ColumnInfo Timestamp(const wxString& name, int kind = dbdriver::PlainTimestamp);
dbdriver::ColumnInfo Raw(const wxString& name, int size = 2000);
dbdriver::ColumnInfo Lob(const wxString& name, int subtype);      // dbdriver::Blob, Clob, NClob
dbdriver::ColumnInfo File(const wxString& name);                  // BFILE
dbdriver::ColumnInfo Long(const wxString& name, int subtype = dbdriver::LongText);
dbdriver::ColumnInfo Cursor(const wxString& name);
dbdriver::ColumnInfo Object(const wxString& name, const wxString& typeName,
                            std::vector<dbdriver::ColumnInfo> attributes);
dbdriver::ColumnInfo Collection(const wxString& name, const wxString& typeName,
                                dbdriver::ColumnInfo element);
}  // namespace FakeColumn

// Rows a statement, a cursor column or a cursor out-bind answers.
struct FakeResult {
    std::vector<dbdriver::ColumnInfo> columns;
    std::vector<std::vector<dbdriver::Datum>> rows;
    // Cursor cells: (1-based row, 1-based column) -> the cursor's rows.
    std::map<std::pair<int, int>, std::shared_ptr<FakeResult>> cursors;
    // After this many rows Next fails with fetchErrorCode (none when negative).
    int fetchErrorAfter = -1;
    int fetchErrorCode = 0;
    wxString fetchErrorMessage;

    FakeResult& Columns(std::vector<dbdriver::ColumnInfo> c);
    FakeResult& Row(std::vector<FakeCell> cells);
    FakeResult& CursorCell(int row, int column, FakeResult cursor);
};

// What a script answers; filled through FakeScript.
struct FakeReply {
    bool typeSet = false;
    dbdriver::StatementType type = dbdriver::StatementType::Unknown;
    std::shared_ptr<FakeResult> result;
    std::int64_t affectedRows = 0;
    std::map<wxString, dbdriver::Datum> outBinds;
    std::map<wxString, std::shared_ptr<FakeResult>> outCursors;
    bool fails = false;
    int errorCode = 0;
    wxString errorMessage;
    int errorOffset = 0;
    std::chrono::milliseconds delay{0};
};

// How one statement (or family of statements) is answered. Every setter returns the
// script for chaining.
class FakeScript {
public:
    // The binds this script wants: every one named must have been bound with an equal
    // value (numbers compare by value, texts exactly; NULL equals NULL of any type).
    // Binds not named here are not checked.
    FakeScript& ExpectBind(const wxString& name, const FakeCell& value);
    // The statement type reported after Prepare (by default from the first word).
    FakeScript& Type(dbdriver::StatementType type);

    // Answers with rows.
    FakeScript& Columns(std::vector<dbdriver::ColumnInfo> columns);
    FakeScript& Row(std::vector<FakeCell> cells);
    FakeScript& CursorCell(int row, int column, FakeResult cursor);
    FakeScript& Result(FakeResult result);
    // Next fails with the error after `rows` rows were handed out.
    FakeScript& FetchError(int rows, int code, const wxString& message);
    // Rows changed by DML.
    FakeScript& AffectedRows(std::int64_t rows);
    // Values handed back by Out and InOut binds, and cursors of BindCursor.
    FakeScript& OutBind(const wxString& name, const FakeCell& value);
    FakeScript& OutCursor(const wxString& name, FakeResult cursor);
    // Fails Execute. A message without an "XXX-nnnnn:" head gets "ORA-%05d: " in front.
    // offset: 0-based error position in the statement text.
    FakeScript& Fail(int code, const wxString& message, int offset = 0);
    // Execute waits this long before answering; Connection::Break ends the wait with
    // ORA-01013. Waits on a condition, never sleeps.
    FakeScript& Delay(std::chrono::milliseconds delay);
    // Answers only this many times (then the next matching script answers).
    FakeScript& Times(int count);

private:
    friend class FakeDriver;
    friend struct FakeState;
    wxString m_text;
    bool m_isPattern = false;
    std::vector<std::pair<wxString, dbdriver::Datum>> m_expectedBinds;
    FakeReply m_reply;
    int m_timesLeft = -1;
    FakeResult& EnsureResult();
};

// One bind as the fake received it.
struct RecordedBind {
    dbdriver::Datum value;
    dbdriver::BindDirection direction = dbdriver::BindDirection::In;
    int maxChars = 0;
    bool cursor = false;     // BindCursor
    bool returning = false;  // RegisterReturning
};

// One Execute (or ExecuteDirect) as the fake received it, whatever its outcome.
struct RecordedStatement {
    wxString sql;
    int connection = 0;  // 1 for the first connection of this fake, 2 for the next...
    wxString user;
    // By bind name in upper case without the colon.
    std::map<wxString, RecordedBind> binds;
    bool answered = false;  // a script answered (even with an error)
    bool broken = false;    // ended by Break
    const RecordedBind* Bind(const wxString& name) const;
};

struct FakeState;

class FakeDriver {
public:
    explicit FakeDriver(const wxString& prefix = "fake:");
    ~FakeDriver();
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    const wxString& Prefix() const { return m_prefix; }

    // Scripts by exact statement text, or by a regular expression (ECMAScript) found
    // anywhere in the text (anchor it with ^ and $ to match the whole text).
    FakeScript& On(const wxString& sql);
    FakeScript& OnMatch(const wxString& pattern);
    // Unscripted statements succeed with no rows instead of failing.
    FakeDriver& AllowUnscripted(bool allow = true);

    // Logon: without Logon calls any user and password are accepted. With them, only
    // the listed pairs are (others fail with ORA-01017).
    FakeDriver& Logon(const wxString& user, const wxString& password);
    // The user's password is expired: Connect fails with ORA-28001 until ChangePassword.
    FakeDriver& PasswordExpired(const wxString& user);
    // Every Connect fails with this error.
    FakeDriver& RejectLogon(int code, const wxString& message);
    // Initialize fails as a missing client library does.
    FakeDriver& FailInitialize(bool fail = true);
    FakeDriver& ServerVersion(const wxString& banner, int major, int minor, int revision = 0);
    FakeDriver& ClientVersion(int version);
    // Lines DBMS_OUTPUT holds for the next reads (when enabled).
    FakeDriver& ServerOutput(std::vector<wxString> lines);
    // Every open connection is lost: Ping, Execute, Commit fail with ORA-03113.
    void DropSessions();

    // What was received.
    std::vector<RecordedStatement> Executed() const;
    // Calls other than Execute, in order: "initialize", "connect SCOTT", "commit",
    // "rollback", "break", "ping", "close", "enable output 1000000,10,255",
    // "disable output", "change password SCOTT". Passwords are never recorded.
    std::vector<wxString> Calls() const;
    int ConnectionCount() const;  // Connects that succeeded
    // The password a user now logs on with (after ChangePassword).
    wxString PasswordOf(const wxString& user) const;
    // Waits (on a condition, up to timeout) until a statement sits in its Delay.
    bool WaitUntilDelayed(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    void ClearRecords();

private:
    wxString m_prefix;
    std::shared_ptr<FakeState> m_state;
};

}  // namespace testsupport
