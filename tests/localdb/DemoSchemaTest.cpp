// Logon rules and the content a new local database starts with.
#include "LocalDbFixture.h"
#include "app/services/Prefs.h"
#include "db/driver/Statement.h"
#include "platform/localdb/LocalBackend.h"
#include <wx/filename.h>

namespace localdbtest {
namespace {

class DemoSchemaTest : public LocalDbTest {};

TEST_F(DemoSchemaTest, ScottSeesTheClassicRows)
{
    auto c = Connect();
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp"), "14");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept"), "4");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM salgrade"), "5");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM bonus"), "0");
    // TO_CHAR with an explicit format keeps the expected dates independent of the session's date
    // format.
    const auto rows = Rows(*c, "SELECT ename, sal, comm, TO_CHAR(hiredate, 'YYYY-MM-DD') FROM emp WHERE deptno = 30 "
                               "ORDER BY empno");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (Row{"ALLEN", "1600", "300", "1981-02-20"}));
    // Rows reports JAMES's null comm as the text "<null>".
    EXPECT_EQ(rows[5], (Row{"JAMES", "950", "<null>", "1981-12-03"}));
    EXPECT_EQ(Value(*c, "SELECT dname FROM dept WHERE deptno = 40"), "OPERATIONS");
    // 2975 lies inside exactly one salgrade band, grade 4.
    EXPECT_EQ(Value(*c, "SELECT grade FROM salgrade WHERE 2975 BETWEEN losal AND hisal"), "4");
}

TEST_F(DemoSchemaTest, TheDatabaseFolderLivesInThePerUserFolder)
{
    Connect();
    // The file checked is ConfigPath/localdb/demo/database.db, and it exists once a logon to the
    // demo database has succeeded.
    wxFileName file(Prefs::Get("ConfigPath"), "database.db");
    file.AppendDir("localdb");
    file.AppendDir("demo");
    EXPECT_TRUE(file.FileExists()) << file.GetFullPath();
}

TEST_F(DemoSchemaTest, LogonRules)
{
    using dbdriver::SessionMode;
    // User names match without regard to case, while passwords must match exactly. scott may not
    // take SysDba or SysOper, but system may.
    struct Case {
        const char* user;
        const char* password;
        SessionMode mode;
        int code;  // 0: logs on
    } cases[] = {
        {"scott", "tiger", SessionMode::Default, 0},
        {"SCOTT", "tiger", SessionMode::Default, 0},
        {"scott", "TIGER", SessionMode::Default, 1017},  // passwords are case-sensitive
        {"scott", "lion", SessionMode::Default, 1017},
        {"nobody", "tiger", SessionMode::Default, 1017},
        {"sys", "", SessionMode::Default, 1017},          // SYS owns the dictionary, no logon
        {"scott", "tiger", SessionMode::SysDba, 1031},
        {"scott", "tiger", SessionMode::SysOper, 1031},
        {"system", "manager", SessionMode::SysDba, 0},
        {"system", "manager", SessionMode::Default, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.user) + "/" + k.password);
        if (k.code == 0) {
            auto c = Connect(k.user, k.password, "local:demo", k.mode);
            EXPECT_TRUE(c->IsConnected());
        } else {
            const auto e = ErrorOf([&] { Connect(k.user, k.password, "local:demo", k.mode); });
            EXPECT_EQ(e.Code(), k.code);
            // The message starts with the number padded to five digits. For example, 1017 gives
            // "ORA-01017: ".
            EXPECT_TRUE(e.Message().StartsWith(wxString::Format("ORA-%05d: ", k.code))) << e.Message();
        }
    }
}

TEST_F(DemoSchemaTest, DatabaseNamesThatAreNoPlainFolderNameAreRefused)
{
    // A parent reference, a path separator or an empty name are each refused with 12154.
    for (const char* db : {"local:../etc", "local:a/b", "local:", "local:.."}) {
        SCOPED_TRACE(db);
        EXPECT_EQ(ErrorOf([&] { Connect("scott", "tiger", db); }).Code(), 12154);
    }
}

TEST_F(DemoSchemaTest, PasswordChangeAndExpiry)
{
    const wxString db = FreshDatabase();
    {
        auto system = Connect("system", "manager", db);
        // The inner scope ends the system session before alice tries to log on.
        Exec(*system, "CREATE USER alice IDENTIFIED BY secret1 PASSWORD EXPIRE");
    }
    // With PASSWORD EXPIRE, even the right password only gets as far as the expiry error.
    EXPECT_EQ(ErrorOf([&] { Connect("alice", "secret1", db); }).Code(), dbdriver::kPasswordExpired);
    dbdriver::Backend& backend = dbdriver::BackendFor(db);
    EXPECT_EQ(ErrorOf([&] { backend.ChangePassword(db, "alice", "wrong", "secret2"); }).Code(), 1017);
    // The password is changed through the backend rather than a session, since alice cannot log
    // on. A wrong old password gives 1017, and afterwards only the new one works.
    backend.ChangePassword(db, "alice", "secret1", "secret2");
    EXPECT_EQ(ErrorOf([&] { Connect("alice", "secret1", db); }).Code(), 1017);
    auto alice = Connect("alice", "secret2", db);
    EXPECT_EQ(Value(*alice, "SELECT USER FROM DUAL"), "ALICE");
    // A user changes the own password with ALTER USER; another's needs DBA rights.
    Exec(*alice, "ALTER USER alice IDENTIFIED BY secret3");
    // Changing another user's password with ALTER USER fails with 1031 for alice.
    EXPECT_EQ(ErrorOf([&] { Exec(*alice, "ALTER USER scott IDENTIFIED BY x"); }).Code(), 1031);
    EXPECT_NO_THROW(Connect("alice", "secret3", db));
}

TEST_F(DemoSchemaTest, PasswordsAreStoredSaltedAndHashed)
{
    const wxString db = FreshDatabase();
    auto system = Connect("system", "manager", db);
    Exec(*system, "CREATE USER bob IDENTIFIED BY samepass");
    Exec(*system, "CREATE USER carol IDENTIFIED BY samepass");
    system->Close();
    wxFileName file(Prefs::Get("ConfigPath"), "database.db");
    file.AppendDir("localdb");
    // The folder name is the part of db after the first ':'.
    file.AppendDir(db.AfterFirst(':'));
    wxFile f(file.GetFullPath());
    ASSERT_TRUE(f.IsOpened());
    wxMemoryBuffer buffer;
    std::vector<char> bytes(static_cast<size_t>(f.Length()));
    f.Read(bytes.data(), bytes.size());
    const std::string content(bytes.begin(), bytes.end());
    // None of the passwords used, including those of the seeded scott and system users, appears as
    // plain bytes in the file.
    EXPECT_EQ(content.find("samepass"), std::string::npos);
    EXPECT_EQ(content.find("tiger"), std::string::npos);
    EXPECT_EQ(content.find("manager"), std::string::npos);
}

TEST_F(DemoSchemaTest, BannerVersionIsASettingOfEachDatabase)
{
    const wxString db = FreshDatabase();
    {
        auto c = Connect("scott", "tiger", db);
        // A new database reports 10.2. After SetServerVersion, the next logon to that database
        // reports the new major and minor numbers and banner.
        EXPECT_EQ(c->ServerMajorVersion(), 10);
        EXPECT_EQ(c->ServerMinorVersion(), 2);
        EXPECT_TRUE(c->ServerBanner().Contains("10.2.0.1.0")) << c->ServerBanner();
    }
    localdb::SetServerVersion(db, "9.2.0.8.0");
    auto c = Connect("scott", "tiger", db);
    EXPECT_EQ(c->ServerMajorVersion(), 9);
    EXPECT_EQ(c->ServerMinorVersion(), 2);
    EXPECT_TRUE(c->ServerBanner().Contains("9.2.0.8.0"));
    // Other databases keep theirs.
    EXPECT_EQ(Connect()->ServerMajorVersion(), 10);
}

TEST_F(DemoSchemaTest, PingAndClose)
{
    auto c = Connect();
    EXPECT_NO_THROW(c->Ping());
    auto s = c->CreateStatement();
    c->Close();
    EXPECT_FALSE(c->IsConnected());
    // After Close, both Ping and a statement created before Close fail with 3114.
    EXPECT_EQ(ErrorOf([&] { c->Ping(); }).Code(), 3114);
    EXPECT_EQ(ErrorOf([&] { s->ExecuteDirect("SELECT 1 FROM dual"); }).Code(), 3114);
}

}  // namespace
}  // namespace localdbtest
