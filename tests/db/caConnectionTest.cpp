// The session on the scripted fake: logon, names, busy guard, transactions, server output,
// connection check and reconnect, out-bind execution.
#include "caConnectionTestSupport.h"
#include "db/caDbTrace.h"
#include "db/caPasswordDlg.h"
#include "db/caQuery.h"
#include "db/driver/BackendRegistry.h"
#include "db/driver/DriverError.h"
#include "app/services/TraceLog.h"
#include "support/DialogAnswerer.h"
#include "support/FakeDriverState.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <thread>

using namespace sessiontest;
using testsupport::DialogAnswerer;
using testsupport::FakeCell;
using testsupport::FakeResult;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

class caConnectionTest : public SessionTest {
protected:
    // The idle limit is static and shared by every session, so it is set back to 15 minutes after
    // each test.
    ~caConnectionTest() override { caConnection::SetIdleLimit(15); }
};

// A backend on the default prefix that records what each logon was given.
class RecordingBackend : public testsupport::FakeBackend {
public:
    // The vector belongs to the caller and must outlive the backend.
    RecordingBackend(std::shared_ptr<testsupport::FakeState> state, std::vector<dbdriver::ConnectParams>* seen)
        : FakeBackend(std::move(state)), m_seen(seen)
    {
    }
    // Records the parameters, then logs on as the plain fake does.
    std::unique_ptr<dbdriver::Connection> Connect(const dbdriver::ConnectParams& params) override
    {
        m_seen->push_back(params);
        return FakeBackend::Connect(params);
    }

private:
    std::vector<dbdriver::ConnectParams>* m_seen;
};

// Runs f on a worker thread and waits for it.
void OnWorker(const std::function<void()>& f)
{
    // Joining before returning lets the caller read what f wrote; f must catch its own exceptions,
    // since one escaping a std::thread's function calls std::terminate.
    std::thread worker(f);
    worker.join();
}

// Sets the new-password fields of the change-password dialog and presses OK.
DialogAnswerer::Answer EnterNewPassword(const wxString& password)
{
    // Only the new password and its verification are filled, because an expired password hides the
    // old row; wxID_OK is returned as the dialog's result.
    return [password](wxDialog* dialog) {
        for (int id : {caPasswordDlg::ID_NEW_PASSWORD, caPasswordDlg::ID_VERIFICATION})
            wxStaticCast(dialog->FindWindow(id), wxTextCtrl)->SetValue(password);
        return wxID_OK;
    };
}

}  // namespace

// Each new logon raises the session counter, and the display name takes the new count.
TEST_F(caConnectionTest, DisplayNamesCountSessionsAndCloneKeepsItsSourceName)
{
    const int before = caConnection::GetSessionCounter();
    auto first = Open();
    auto second = Open("SYSTEM", "manager");
    EXPECT_EQ(first->GetDisplayName(), wxString::Format("SCOTT@fake:db(%d)", before + 1));
    EXPECT_EQ(second->GetDisplayName(), wxString::Format("SYSTEM@fake:db(%d)", before + 2));

    // The clone copies the source's name and credentials and opens a connection of its own (3 in
    // all), but it neither raises the counter nor initialises the driver again (2
    // initialisations).
    caConnection clone(*first);
    EXPECT_EQ(clone.GetDisplayName(), first->GetDisplayName());
    EXPECT_EQ(caConnection::GetSessionCounter(), before + 2) << "a clone does not count";
    EXPECT_EQ(clone.GetUser(), "SCOTT");
    EXPECT_EQ(clone.GetPassword(), "tiger");
    EXPECT_EQ(clone.GetDatabase(), "fake:db");
    EXPECT_EQ(fake.ConnectionCount(), 3) << "the clone is a session of its own";
    EXPECT_EQ(CallCount("initialize"), 2u) << "only new sessions initialise the driver";
    EXPECT_EQ(fake.Executed().size(), 3u) << "every logon sets the date format";
    // The last logon, the clone's on connection 3, ran the date format statement.
    EXPECT_EQ(fake.Executed().back().sql, kNlsDateSql);
    EXPECT_EQ(fake.Executed().back().connection, 3);
}

TEST_F(caConnectionTest, DirectLoginHandsTheConnectDescriptorToTheDriver)
{
    auto state = std::make_shared<testsupport::FakeState>();
    // Lets the fake answer statements that no On call scripted, such as the logon's date format
    // statement.
    state->allowUnscripted = true;
    std::vector<dbdriver::ConnectParams> seen;
    // The recording backend replaces the one used when no database text is given; the inner block
    // ends both sessions before it is unregistered.
    dbdriver::RegisterBackend(dbdriver::kDefaultPrefix, [&] { return std::make_unique<RecordingBackend>(state, &seen); });
    {
        const int before = caConnection::GetSessionCounter();
        // The descriptor parts build a TCP descriptor for the driver. Mode 1 gives SysDba. The
        // connect text reads //host:port/name, and the display name uses name:host.
        caConnection session("", "SCOTT", "tiger", 1, {"dbhost", "1521", "SID", "ORCL"}, 100);
        const wxString descriptor =
            "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=dbhost)(PORT=1521))(CONNECT_DATA=(SID=ORCL)))";
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].database, descriptor);
        EXPECT_EQ(seen[0].user, "SCOTT");
        EXPECT_EQ(seen[0].mode, dbdriver::SessionMode::SysDba);
        EXPECT_EQ(session.GetDatabase(), descriptor);
        EXPECT_EQ(session.GetConnectText(), "//dbhost:1521/ORCL");
        EXPECT_EQ(session.GetDisplayName(), wxString::Format("SCOTT@ORCL:dbhost(%d)", before + 1));

        // The key SERVICE_NAME goes into CONNECT_DATA just as given.
        caConnection service("", "SCOTT", "tiger", 0, {"db2", "1522", "SERVICE_NAME", "orcl.example"}, 100);
        EXPECT_EQ(seen.back().database,
                  "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=db2)(PORT=1522))(CONNECT_DATA=(SERVICE_NAME=orcl.example)))");
    }
    dbdriver::UnregisterBackend(dbdriver::kDefaultPrefix);
}

TEST_F(caConnectionTest, LogonFailuresAreDatabaseExceptions)
{
    {
        // Failing driver initialisation gives a fixed message with no error position; it is
        // switched off again so the next blocks can log on.
        fake.FailInitialize();
        const caDbException e = ErrorOf([&] { Open(); });
        EXPECT_EQ(e, "OCI_Initialize() Fail..Oracle share lib not setup properly.");
        EXPECT_EQ(e.GetErrorPos(), -1);
        fake.FailInitialize(false);
    }
    {
        fake.Logon("SCOTT", "tiger");
        const int before = caConnection::GetSessionCounter();
        // A wrong password gives ORA-01017, and the session counter stays as it was.
        const caDbException e = ErrorOf([&] { Open("SCOTT", "wrong"); });
        EXPECT_EQ(e.GetErrorCode(), 1017);
        EXPECT_TRUE(e.StartsWith("ORA-01017"));
        EXPECT_EQ(caConnection::GetSessionCounter(), before) << "a failed logon does not count";
    }
    {
        // A database text whose prefix no backend serves fails with the same initialisation
        // message.
        caDbException e = ErrorOf([&] { caConnection("no-such:db", "SCOTT", "tiger", 0, {}, 100); });
        EXPECT_EQ(e, "OCI_Initialize() Fail..Oracle share lib not setup properly.") << "no backend serves the text";
    }
}

TEST_F(caConnectionTest, ServerVersionsComeFromTheLogon)
{
    // The version text is the dotted number taken from the banner, while the numeric version is
    // major.minor from the logon: 10 and 2 give 10.2.
    fake.ServerVersion("Oracle Database 10g Enterprise Edition Release 10.2.0.1.0 - Production", 10, 2);
    fake.ClientVersion(110200);
    auto session = Open();
    EXPECT_EQ(session->GetServerVersionText(), "10.2.0.1.0");
    EXPECT_DOUBLE_EQ(session->GetServerVersion(), 10.2);
    EXPECT_EQ(session->GetClientVersion(), 110200);
    EXPECT_TRUE(session->GetLastUsed().IsLaterThan(wxDateTime(wxLongLong(0))));

    // A banner without a number gives an empty text, but the numeric version still comes from 9
    // and 2.
    fake.ServerVersion("Personal Oracle without numbers", 9, 2);
    auto old = Open();
    EXPECT_EQ(old->GetServerVersionText(), "");
    EXPECT_DOUBLE_EQ(old->GetServerVersion(), 9.2);
}

TEST_F(caConnectionTest, ExpiredPasswordWithTheDialogCancelledFailsWithOra28001)
{
    // On an expired password the dialog is shown; Cancel ends the logon with ORA-28001, and the
    // password is never changed.
    fake.Logon("SCOTT", "tiger").PasswordExpired("SCOTT");
    DialogAnswerer answers;
    answers.QueueResult(wxID_CANCEL);
    const caDbException e = ErrorOf([&] { Open(); });
    EXPECT_EQ(e.GetErrorCode(), 28001);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].title, "You password has expired");
    EXPECT_EQ(fake.PasswordOf("SCOTT"), "tiger") << "nothing was changed";
    EXPECT_EQ(CallCount("change password SCOTT"), 0u);
}

TEST_F(caConnectionTest, ExpiredPasswordIsChangedThroughTheDialogAndKeptForLaterLogons)
{
    fake.Logon("SCOTT", "tiger").PasswordExpired("SCOTT");
    DialogAnswerer answers;
    // The queued answer enters lion42, the password is changed on the server and kept in the
    // session, and it takes one connection.
    answers.Queue(EnterNewPassword("lion42"));
    auto session = Open();
    EXPECT_EQ(answers.Unanswered(), 0u);
    EXPECT_EQ(fake.PasswordOf("SCOTT"), "lion42");
    EXPECT_EQ(session->GetPassword(), "lion42");
    EXPECT_EQ(fake.ConnectionCount(), 1);

    // Both the clone and the reconnect log on with the new password, raising the connections from
    // 1 to 3.
    caConnection clone(*session);  // the fake accepts only the new password now
    session->reconnect();
    EXPECT_EQ(fake.ConnectionCount(), 3);
}

TEST_F(caConnectionTest, ExpiredPasswordOnAWorkerFailsWithoutADialog)
{
    auto session = Open();
    fake.Logon("SCOTT", "tiger").PasswordExpired("SCOTT");
    DialogAnswerer answers;
    int code = 0;
    // On a worker thread no dialog is shown, so the expired password fails the reconnect with
    // 28001 at once.
    OnWorker([&] {
        try {
            session->reconnect();
        } catch (const caDbException& e) {
            code = e.GetErrorCode();
        }
    });
    EXPECT_EQ(code, 28001);
    EXPECT_TRUE(answers.Shown().empty());
}

TEST_F(caConnectionTest, BusySessionRefusesStatementsAndTransactionsAtOnce)
{
    // The five-minute delay keeps the worker's statement running while the main thread tries the
    // session.
    fake.On("BEGIN long_job; END;").Delay(std::chrono::minutes(5));
    fake.On("UPDATE emp SET sal = sal").AffectedRows(14);
    auto session = Open();
    int workerCode = 0;
    std::thread worker([&] {
        try {
            caQuery running(session.get(), "BEGIN long_job; END;");
        } catch (const caDbException& e) {
            workerCode = e.GetErrorCode();
        }
    });
    // Waits until the worker is inside the delayed call, so the busy guard is surely held.
    ASSERT_TRUE(fake.WaitUntilDelayed());

    // A second query is refused at once with -999 and position 1, and the exception keeps its SQL.
    const caDbException query = ErrorOf([&] { caQuery second(session.get(), "SELECT ename\nFROM emp"); });
    EXPECT_EQ(query, "Task is running. Please Wait");
    EXPECT_EQ(query.GetErrorCode(), -999);
    EXPECT_EQ(query.GetErrorPos(), 1);
    EXPECT_EQ(query.GetSql(), "SELECT ename\nFROM emp");

    // Every call on the session is refused while it is busy; commit and rollback never reach the
    // fake.
    const std::function<void()> refused[] = {
        [&] { session->execute("UPDATE emp SET sal = sal"); },
        [&] { session->parse("UPDATE emp SET sal = sal"); },
        [&] { session->executeStmt(); },
        [&] { session->commit(); },
        [&] { session->rollback(); },
        [&] { session->checkConnection(); },
    };
    for (const auto& call : refused)
        EXPECT_EQ(ErrorOf(call).GetErrorCode(), -999);
    EXPECT_EQ(CallCount("commit"), 0u);
    EXPECT_EQ(CallCount("rollback"), 0u);

    // Switching server output on while busy is skipped without an error, and the state stays off.
    session->SetServerOutput(true);  // quietly skipped
    EXPECT_FALSE(session->IsServerOutputOn());

    // The break interrupts the delayed call, which fails with 1013; the join frees the guard
    // before the calls below.
    session->breakExecution();
    worker.join();
    EXPECT_EQ(workerCode, 1013) << "the break interrupts the running call";

    session->commit();
    session->execute("UPDATE emp SET sal = sal");
    EXPECT_EQ(CallCount("commit"), 1u) << "the guard is free again";
}

TEST_F(caConnectionTest, DirectStatementsRunOnTheSharedStatement)
{
    // The fake answers these statements only when the expected bind values arrive, which the
    // answered flag then shows.
    fake.On("UPDATE emp SET sal = :sal WHERE empno = 7369").ExpectBind("sal", 900);
    fake.On("DELETE FROM emp WHERE empno = :id").ExpectBind("id", 7369).AffectedRows(1);
    fake.On("CREATE TABLE t\n(x NUMBER)");
    auto session = Open();
    // Carriage returns are removed before the text is sent; the scripted text has only a line
    // feed, so any text with a carriage return would not match it.
    session->execute("CREATE TABLE t\r\n(x NUMBER)");  // carriage returns never reach the server
    EXPECT_EQ(fake.Executed().back().sql, "CREATE TABLE t\n(x NUMBER)") << "unscripted text fails";

    // parse prepares the shared statement, the value is bound on it, and executeStmt runs it, in
    // that order.
    session->parse("UPDATE emp SET sal = :sal WHERE empno = 7369");
    session->GetStatement().Bind(":sal", dbdriver::Datum::FromInt(900));
    session->executeStmt();
    EXPECT_TRUE(fake.Executed().back().answered);

    // The declarations are stripped from the text, and the values are bound in declaration order,
    // so 7369 goes to :id.
    session->execute("DELETE FROM emp WHERE empno = :id<int,in>", {caValue(7369)});
    EXPECT_TRUE(fake.Executed().back().answered) << "bind values go through the declarations";

    // The failure keeps the server's code and its error position 11.
    fake.On("DROP TABLE nope").Fail(942, "table or view does not exist", 11);
    const caDbException e = ErrorOf([&] { session->execute("DROP TABLE nope"); });
    EXPECT_EQ(e.GetErrorCode(), 942);
    EXPECT_EQ(e.GetErrorPos(), 11);
    EXPECT_EQ(e.GetSql(), "DROP TABLE nope");

    session->commit();
    session->rollback();
    EXPECT_EQ(CallCount("commit"), 1u);
    EXPECT_EQ(CallCount("rollback"), 1u);
}

TEST_F(caConnectionTest, OutBindsOfAPlsqlCallAreBoundByTypeAndFilled)
{
    const wxString block = "BEGIN pkg.run(:o_TXT, :o_NUM, :o_DAY, :o_CUR, :o_TS); END;";
    // The fake fills only TXT, NUM and CUR; DAY and TS get no value.
    fake.On(block)
        .OutBind("o_TXT", "hello")
        .OutBind("o_NUM", 42.5)
        .OutCursor("o_CUR", FakeResult().Columns({FakeColumn::Text("ENAME", 10)}).Row({"SMITH"}).Row({"ALLEN"}));
    auto session = Open();
    // Each parameter is bound under its name with "o_" in front (TXT as o_TXT), as the Bind
    // lookups below show.
    std::vector<caOutBindValue> params(7);
    const struct { const char* name; const char* mode; int type; int length; int scale; } given[] = {
        {"TXT", "OUT", caOutBindValue::kVarchar2, 0, 0},
        {"NUM", "IN/OUT", caOutBindValue::kNumber, 22, 2},
        {"DAY", "OUT", caOutBindValue::kDate, 7, 0},
        {"CUR", "OUT", caOutBindValue::kRefCursor, 0, 0},
        {"TS", "OUT", caOutBindValue::kTimestampTz, 13, 6},
        {"ARG", "IN", caOutBindValue::kVarchar2, 10, 0},
        {"TAB", "OUT", caOutBindValue::kPlsqlTable, 0, 0},
    };
    for (size_t i = 0; i < params.size(); ++i) {
        params[i].name = given[i].name;
        params[i].mode = given[i].mode;
        params[i].type = given[i].type;
        params[i].length = given[i].length;
        params[i].scale = given[i].scale;
    }
    session->parse(block);
    session->execute(params);

    const auto sent = fake.Executed().back();
    ASSERT_TRUE(sent.answered);
    ASSERT_NE(sent.Bind("o_TXT"), nullptr);
    // A length of 0 gives 1999 characters.
    EXPECT_EQ(sent.Bind("o_TXT")->maxChars, 1999) << "a length below 1 gives 1999";
    EXPECT_EQ(sent.Bind("o_TXT")->direction, dbdriver::BindDirection::Out);
    EXPECT_EQ(sent.Bind("o_DAY")->value.type, dbdriver::DataType::Date);
    EXPECT_EQ(sent.Bind("o_TS")->value.subtype, dbdriver::TimestampTz);
    EXPECT_TRUE(sent.Bind("o_CUR")->cursor);
    // IN parameters and PL/SQL tables are not bound here.
    EXPECT_EQ(sent.Bind("o_ARG"), nullptr) << "IN parameters are the caller's";
    EXPECT_EQ(sent.Bind("o_TAB"), nullptr) << "PL/SQL tables are not bound";

    EXPECT_EQ(params[0].value.text, "hello");
    // Values are copied back into the parameters: a number as the text "42.5", and an unfilled
    // date as null.
    EXPECT_EQ(params[1].value.text, "42.5");
    EXPECT_TRUE(params[2].value.isNull);
    ASSERT_TRUE(params[3].cursor);
    // The returned cursor handle is read through a caQuery on the same session.
    caQuery cursor(session.get(), params[3].cursor);
    std::vector<wxString> names;
    while (!cursor.eof())
        names.push_back(cursor.next().AsString());
    EXPECT_EQ(names, (std::vector<wxString>{"SMITH", "ALLEN"}));
}

TEST_F(caConnectionTest, IdleCheckProbesOnlyPastTheLimit)
{
    // The check is strictly greater than the limit: 15 minutes is 900000 ms, so 900000 is not too
    // long but 900001 is.
    const struct { long long idleMs; bool tooLong; } boundary[] = {
        {15 * 60000 - 1, false}, {15 * 60000, false}, {15 * 60000 + 1, true}, {0, false}};
    for (const auto& b : boundary)
        EXPECT_EQ(caConnection::IsIdleTooLong(wxLongLong(1000000000) + b.idleMs, 1000000000, 15), b.tooLong) << b.idleMs;

    caConnection::SetIdleLimit(15);
    fake.On("UPDATE emp SET sal = sal");
    auto session = Open();
    // execute pings first only when the last use is past the limit; 14.5 minutes gives no ping.
    // Since the session answers, no new logon follows.
    const struct { wxTimeSpan idle; size_t pings; } cases[] = {
        {wxTimeSpan::Minutes(15) - wxTimeSpan::Seconds(30), 0},
        {wxTimeSpan::Minutes(15) + wxTimeSpan::Seconds(1), 1},
        {wxTimeSpan::Minutes(60), 1},
    };
    for (const auto& c : cases) {
        fake.ClearRecords();
        session->SetLastUsed(wxDateTime::UNow() - c.idle);
        session->execute("UPDATE emp SET sal = sal");
        EXPECT_EQ(CallCount("ping"), c.pings) << c.idle.Format().utf8_string();
        const auto calls = fake.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "connect SCOTT"), 0) << "the session was alive";
    }
    // Running a statement sets the last use to now.
    EXPECT_TRUE(wxDateTime::UNow().Subtract(session->GetLastUsed()).IsShorterThan(wxTimeSpan::Minutes(1)));
}

TEST_F(caConnectionTest, LostSessionOnAWorkerLogsOnAgainWithoutShowingAnything)
{
    fake.On("UPDATE emp SET sal = sal");
    auto session = Open();
    RecordingOutput output;
    DialogAnswerer answers;
    // The sessions are dropped and the last use is set two hours back, so the ping finds the
    // session lost.
    fake.DropSessions();
    fake.ClearRecords();
    session->SetLastUsed(wxDateTime::UNow() - wxTimeSpan::Hours(2));
    bool ran = false;
    OnWorker([&] {
        session->execute("UPDATE emp SET sal = sal");
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(CallCount("ping"), 1u);
    EXPECT_EQ(CallCount("connect SCOTT"), 1u);
    const auto sent = fake.Executed();
    ASSERT_EQ(sent.size(), 2u);
    // The new logon runs in full, its date format statement first, and the statement then runs on
    // connection 2.
    EXPECT_EQ(sent[0].sql, kNlsDateSql) << "the whole logon runs again";
    EXPECT_EQ(sent[1].connection, 2);

    // The new logon fails: the statement reports it, nothing is shown or written.
    fake.DropSessions();
    // This time the new logon fails with an expired password; on a worker thread that is only
    // reported to the caller.
    fake.PasswordExpired("SCOTT");
    session->SetLastUsed(wxDateTime::UNow() - wxTimeSpan::Hours(2));
    int code = 0;
    OnWorker([&] {
        try {
            session->execute("UPDATE emp SET sal = sal");
        } catch (const caDbException& e) {
            code = e.GetErrorCode();
        }
    });
    // Handles pending GUI events so that anything posted from the worker would show up in answers
    // or output.
    testsupport::ProcessPending();
    EXPECT_EQ(code, 28001);
    EXPECT_TRUE(answers.Shown().empty());
    EXPECT_TRUE(output.Lines().empty());

    // The old handle is gone: the next statement logs on first, however recent the last use.
    dbdriver::BackendFor("fake:db").ChangePassword("fake:db", "SCOTT", "tiger", "tiger");
    session->SetLastUsed(wxDateTime::UNow());
    fake.ClearRecords();
    session->execute("UPDATE emp SET sal = sal");
    // Although the last use is recent, the dropped handle makes the statement log on first.
    EXPECT_EQ(CallCount("connect SCOTT"), 1u);
    EXPECT_EQ(fake.Executed().back().sql, "UPDATE emp SET sal = sal");
}

TEST_F(caConnectionTest, LostSessionOnTheGuiThreadTellsTheUser)
{
    fake.On("SELECT * FROM DUAL");
    fake.ServerVersion("Oracle9i Release 9.2.0.1.0 - Production", 9, 2);
    auto session = Open();
    RecordingOutput output;
    DialogAnswerer answers;

    // Before 10.0 the connection probe is the DUAL query, and a live session shows nothing.
    EXPECT_TRUE(session->checkConnection());
    EXPECT_EQ(fake.Executed().back().sql, "SELECT * FROM DUAL") << "before 10.0 the probe is a query";
    EXPECT_TRUE(answers.Shown().empty());

    fake.DropSessions();
    fake.RejectLogon(1017, "invalid username/password; logon denied");
    answers.QueueResult(wxID_OK);
    // When the session is lost and the new logon is rejected, the check returns false, tells the
    // user with an Information dialog citing ORA-03113, and writes one error line on the session's
    // output page.
    EXPECT_FALSE(session->checkConnection());
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].title, "Information");
    EXPECT_TRUE(answers.Shown()[0].message.StartsWith("Not connected to " + session->GetDisplayName() + ", Reconnect..\n\nORA-03113"))
        << answers.Shown()[0].message;
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Output::Error);
    EXPECT_EQ(lines[0].page, session->GetDisplayName());
    EXPECT_TRUE(lines[0].text.EndsWith(" ORA-01017: invalid username/password; logon denied")) << lines[0].text;
    EXPECT_EQ(dbdriver::GetLastError().Code(), 1017);
}

TEST_F(caConnectionTest, ServerOutputLinesReachTheSessionsOutputPage)
{
    // Before 10.2 the line size is 255, from 10.2 on it is 32767; the other two figures stay the
    // same.
    const struct { int major; int minor; int lineSize; } versions[] = {{9, 2, 255}, {10, 1, 255}, {10, 2, 32767}, {11, 1, 32767}};
    for (const auto& v : versions) {
        fake.ServerVersion("Oracle", v.major, v.minor);
        auto session = Open();
        fake.ClearRecords();
        session->SetServerOutput(true);
        EXPECT_TRUE(session->IsServerOutputOn());
        EXPECT_EQ(CallCount(wxString::Format("enable output 1000000,10,%d", v.lineSize)), 1u) << v.major << "." << v.minor;
    }

    auto session = Open();
    RecordingOutput output;
    session->SetServerOutput(true);
    // Every line, the empty one too, goes to the session's page at the ServerOutput level.
    fake.ServerOutput({"first line", "", "third line"});
    session->FlushServerOutput();
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const wxString texts[] = {"first line", "", "third line"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, Output::ServerOutput);
        EXPECT_EQ(lines[i].text, texts[i]);
        EXPECT_EQ(lines[i].page, session->GetDisplayName());
    }
    session->SetServerOutput(false);
    EXPECT_FALSE(session->IsServerOutputOn());
    EXPECT_EQ(CallCount("disable output"), 1u);
}

TEST_F(caConnectionTest, PasswordsNeverReachTheTraceLog)
{
    // The word after IDENTIFIED BY, quoted or not, and the word after REPLACE become six
    // asterisks; "identified" alone is left as it is.
    const struct { const char* sql; const char* masked; } cases[] = {
        {"ALTER USER scott IDENTIFIED BY tiger2", "ALTER USER scott IDENTIFIED BY ******"},
        {"alter user x identified   by\n\"pa ss\";", "alter user x identified   by\n******;"},
        {"ALTER USER x IDENTIFIED BY new1 REPLACE old1", "ALTER USER x IDENTIFIED BY ****** REPLACE ******"},
        {"CREATE DATABASE LINK l CONNECT TO u IDENTIFIED BY pw USING 'db'",
         "CREATE DATABASE LINK l CONNECT TO u IDENTIFIED BY ****** USING 'db'"},
        {"SELECT identified FROM t", "SELECT identified FROM t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskPasswords(c.sql), c.masked);

    // A log target that collects every message written while tracing is on.
    class Capture : public wxLog {
    public:
        wxString text;
    protected:
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text << msg << "\n"; }
    };
    fake.On("ALTER USER scott IDENTIFIED BY secret99");
    fake.On("UPDATE logins SET user_password = :user_password WHERE id = :id").AffectedRows(1);
    auto session = Open();
    auto* capture = new Capture;
    wxLog* previous = wxLog::SetActiveTarget(capture);
    // Trace level 1 turns tracing on; the level and the previous log target are restored before
    // the checks.
    const int level = TraceLevel;
    TraceLevel = 1;
    session->execute("ALTER USER scott IDENTIFIED BY secret99");
    caQuery update(session.get(), "UPDATE logins SET user_password = :user_password<CHAR[31],in> WHERE id = :id<int,in>",
                   {caValue("secret77"), caValue(3)});
    // The failing statement's text is traced masked as well.
    fake.On("DROP USER x IDENTIFIED BY secret55").Fail(922, "missing or invalid option");
    ErrorOf([&] { session->execute("DROP USER x IDENTIFIED BY secret55"); });
    TraceLevel = level;
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(capture->text.Contains("IDENTIFIED BY ******")) << capture->text;
    // The value bound to :user_password is traced masked.
    EXPECT_TRUE(capture->text.Contains("Type char : ******")) << capture->text;
    for (const char* secret : {"secret99", "secret77", "secret55"})
        EXPECT_FALSE(capture->text.Contains(secret)) << capture->text;
    // SetActiveTarget does not delete the target it replaces, so the capture is deleted here.
    delete capture;
}

TEST_F(caConnectionTest, EachSessionMakesItsOwnDictionaryWithTheInstalledFactory)
{
    // Counts living dictionaries through a static counter.
    struct Dictionary : caDictionaryBase {
        static int& Alive() { static int n = 0; return n; }
        Dictionary() { ++Alive(); }
        ~Dictionary() override { --Alive(); }
    };
    // Every session, the clone included, makes its own dictionary with the factory, and the count
    // falls to 0 once both sessions are gone.
    caConnection::SetDictionaryFactory([] { return std::make_unique<Dictionary>(); });
    {
        auto session = Open();
        caConnection clone(*session);
        EXPECT_NE(dynamic_cast<Dictionary*>(&session->GetDictionary()), nullptr);
        EXPECT_NE(&clone.GetDictionary(), &session->GetDictionary());
        EXPECT_EQ(Dictionary::Alive(), 2);
    }
    EXPECT_EQ(Dictionary::Alive(), 0);
    // Once the factory is removed, a new session gets a dictionary of another type.
    caConnection::SetDictionaryFactory(nullptr);
    auto plain = Open();
    EXPECT_EQ(dynamic_cast<Dictionary*>(&plain->GetDictionary()), nullptr);
}

TEST_F(caConnectionTest, ActiveConnectionComesFromTheInstalledProvider)
{
    // With no provider installed there is no active connection.
    EXPECT_EQ(GetActiveConnection(), nullptr);
    auto session = Open();
    SetActiveConnectionProvider([&] { return session.get(); });
    EXPECT_EQ(GetActiveConnection(), session.get());
    SetActiveConnectionProvider(nullptr);
    EXPECT_EQ(GetActiveConnection(), nullptr);
}

TEST_F(caConnectionTest, DisconnectEndsTheSessionAndLaterStatementsFailClearly)
{
    fake.On("SELECT ename FROM emp").Columns({FakeColumn::Text("ENAME")}).Row({"SMITH"}).Row({"ALLEN"});
    auto session = Open();
    caQuery open(session.get(), "SELECT ename FROM emp");
    // With a query still reading, disconnect does not close the session: the query still gives its
    // rows, while a commit fails with 3114.
    session->disconnect();
    EXPECT_EQ(CallCount("close"), 0u) << "a query still reads the session";
    EXPECT_FALSE(open.eof());
    EXPECT_EQ(open.next().AsString(), "SMITH");
    EXPECT_EQ(ErrorOf([&] { session->commit(); }).GetErrorCode(), 3114);

    auto other = Open();
    // With no open query, disconnect closes the session at once.
    other->disconnect();
    EXPECT_EQ(CallCount("close"), 1u);
}
