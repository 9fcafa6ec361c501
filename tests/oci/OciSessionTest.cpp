// Logon, password change, the server's banner, transactions and lost sessions.
#include "OciStubHarness.h"
#include "db/driver/Connection.h"

using namespace dbdriver;
using namespace ocitest;

using OciSession = OciTest;

TEST_F(OciSession, LogonAttachesBeginsWithTheStatementCacheAndEndsOnClose)
{
    // The packed version puts the major number in the top byte, the minor in the next 4 bits and
    // the revision at bit 12, so 11, 2 and 4 come back below.
    Stub().ocistub_server("Oracle Database 11g Enterprise Edition Release 11.2.0.4.0 - 64bit Production\n"
                          "With the Partitioning option",
                          (11u << 24) | (2u << 20) | (4u << 12));
    // Clearing the log here makes the attach the first line checked below.
    Stub().ocistub_clear_log();
    {
        auto conn = Logon();
        EXPECT_TRUE(conn->IsConnected());
        EXPECT_EQ(conn->GetParams().user, "scott");
        EXPECT_EQ(conn->ServerBanner(),
                  "Oracle Database 11g Enterprise Edition Release 11.2.0.4.0 - 64bit Production\n"
                  "With the Partitioning option");
        EXPECT_EQ(conn->ServerMajorVersion(), 11);
        EXPECT_EQ(conn->ServerMinorVersion(), 2);
        EXPECT_EQ(conn->ServerRevision(), 4);
        // Ping, Commit and Rollback all succeed on the live session.
        conn->Ping();
        conn->Commit();
        conn->Rollback();
    }
    // The connection was destroyed at the end of the scope above, so the log now holds its whole
    // life.
    const auto log = LogLines();
    EXPECT_EQ(log.at(0), "OCIServerAttach ORCL");
    EXPECT_EQ(log.at(1), "OCISessionBegin scott credentials=1 mode=64");  // OCI_STMT_CACHE
    // Destroying the connection undoes what is not committed, then ends the session.
    const int end = FindLog("OCISessionEnd");
    ASSERT_GT(end, 0);
    EXPECT_EQ(log.at(static_cast<size_t>(end - 1)), "OCITransRollback");
    EXPECT_EQ(log.at(static_cast<size_t>(end + 1)), "OCIServerDetach");
    // The password never appears in the log.
    for (const std::string& line : log)
        EXPECT_EQ(line.find("tiger"), std::string::npos) << line;
}

TEST_F(OciSession, SessionModesReachTheServer)
{
    const struct {
        SessionMode mode;
        const char* line;
    } cases[] = {
        {SessionMode::SysDba, "OCISessionBegin scott credentials=1 mode=66"},
        {SessionMode::SysOper, "OCISessionBegin scott credentials=1 mode=68"},
    };
    for (const auto& c : cases) {
        Stub().ocistub_clear_log();
        auto conn = Logon("tiger", c.mode);
        // 66 and 68 are the statement-cache value 64 from the first test plus each mode's own bit,
        // and the logon is the second log line.
        EXPECT_EQ(FindLog(c.line), 1);
    }
}

TEST_F(OciSession, FailedLogonsThrowTheServersErrorAndLeaveNothingOpen)
{
    const DriverError wrong = ErrorOf([&] { Logon("lion"); });
    EXPECT_EQ(wrong.Code(), 1017);
    EXPECT_EQ(wrong.Message(), "ORA-01017: invalid username/password; logon denied");
    // A logon failure carries no statement.
    EXPECT_FALSE(wrong.HasStatement());
    EXPECT_EQ(GetLastError().Code(), 1017);
    // The server that was attached before the refused session is detached exactly once.
    EXPECT_EQ(CountLog("OCIServerDetach"), 1);

    Stub().ocistub_reject_attach(12154, "TNS:could not resolve the connect identifier specified");
    const DriverError unknown = ErrorOf([&] { Logon(); });
    EXPECT_EQ(unknown.Code(), 12154);
    EXPECT_EQ(unknown.Message(), "ORA-12154: TNS:could not resolve the connect identifier specified");
    // The fixture checks that every handle went back.
}

TEST_F(OciSession, AnExpiredPasswordIsChangedAndTheNewOneLogsOn)
{
    Stub().ocistub_user("scott", "tiger", 1);
    // A user scripted with an expired password fails to log on with kPasswordExpired.
    EXPECT_EQ(ErrorOf([&] { Logon(); }).Code(), kPasswordExpired);

    // A wrong old password is refused with 1017.
    EXPECT_EQ(ErrorOf([&] { m_backend.ChangePassword("ORCL", "scott", "wrong", "lion"); }).Code(), 1017);
    m_backend.ChangePassword("ORCL", "scott", "tiger", "lion");
    EXPECT_GE(FindLog("OCIPasswordChange scott mode=8"), 0);  // OCI_AUTH
    auto conn = Logon("lion");
    EXPECT_TRUE(conn->IsConnected());
    EXPECT_EQ(ErrorOf([&] { Logon("tiger"); }).Code(), 1017);
    // The new password never appears in the log either.
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("lion"), std::string::npos) << line;
}

TEST_F(OciSession, ALostSessionReportsItselfAndCloseStaysSafe)
{
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    Stub().ocistub_lose_sessions();
    // After the stub drops the session, Ping fails with 3113 and the connection marks itself as
    // not connected.
    EXPECT_EQ(ErrorOf([&] { conn->Ping(); }).Code(), 3113);
    EXPECT_FALSE(conn->IsConnected());
    EXPECT_EQ(ErrorOf([&] { conn->Commit(); }).Code(), 3113);
    // Closing a lost session twice does not throw.
    conn->Close();
    conn->Close();
    // Statements of an ended session fail instead of touching its handles.
    EXPECT_EQ(ErrorOf([&] { stmt->ExecuteDirect("SELECT 1 FROM dual"); }).Code(), 3114);
    // The closed connection also refuses new statements with 3114.
    EXPECT_EQ(ErrorOf([&] { conn->CreateStatement(); }).Code(), 3114);
}
