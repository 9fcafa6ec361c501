// The scripted fake backend, driven through the driver interface as the session layer does.
#include "db/driver/BackendRegistry.h"
#include "db/driver/DriverError.h"
#include "support/FakeDriver.h"
#include <gtest/gtest.h>
#include <future>

using namespace dbdriver;
using testsupport::FakeCell;
using testsupport::FakeDriver;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// Connects through the generic Connect call rather than through the fake object, so the DSN prefix
// picks the backend just as it would for the session layer. The default user and password are the
// account the first test scripts.
std::unique_ptr<Connection> Logon(const wxString& user = "scott", const wxString& password = "tiger")
{
    return Connect(ConnectParams{"fake:orcl", user, password, SessionMode::Default});
}

// Runs call and returns the DriverError it throws, so a test can check the code, message, offset
// and SQL after the throw. If call returns normally, the test is marked failed and a default-made
// DriverError comes back, so the checks that follow fail instead of crashing. Other exception
// types pass through uncaught.
DriverError ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DriverError& e) {
        return e;
    }
    ADD_FAILURE() << "no driver error";
    return DriverError();
}

}  // namespace

TEST(FakeDriver, ConnectQueryWithEveryBindKindFetchErrorAndBreak)
{
    FakeDriver fake;
    fake.Logon("scott", "tiger");
    // The text has ten placeholders, one for each Bind below. The fake must record all ten, which
    // the binds.size() check at the end confirms.
    const wxString query =
        "SELECT empno, ename, comm, hiredate FROM emp WHERE deptno = :dept AND sal > :sal "
        "AND ename LIKE :name AND hiredate > :since AND ts < :ts AND raw_col = :r AND note = :c "
        "AND blob_col = :b AND long_col = :l AND mgr = :mgr";
    DateTime since{1980, 12, 17, 0, 0, 0};
    // Every field is set to a non-default value, so the equality check on the recorded bind covers
    // the whole struct.
    Timestamp ts;
    ts.kind = TimestampTz;
    ts.date = {2001, 2, 3, 4, 5, 6};
    ts.fraction = 700000000;
    ts.tzHour = 1;
    // Only two of the ten binds are pinned. They are named as "dept" and ":SAL" while the Bind
    // calls use "dept" and ":sal", so the fake's matching ignores case and a leading colon. A
    // nullptr cell is a NULL, and the third row is NULL past its key.
    fake.On(query)
        .ExpectBind("dept", 20)
        .ExpectBind(":SAL", 1250.5)
        .Columns({FakeColumn::Number("EMPNO", 4, 0), FakeColumn::Text("ENAME", 10),
                  FakeColumn::Number("COMM", 7, 2), FakeColumn::Date("HIREDATE")})
        .Row({7369, "SMITH", nullptr, Datum::FromDate({1980, 12, 17, 0, 0, 0})})
        .Row({7499, "ALLEN", 300, Datum::FromDate({1981, 2, 20, 0, 0, 0})})
        .Row({7566, nullptr, nullptr, nullptr});
    // Executing this exact text throws code 942 with error offset 14. The offset counts the
    // newline: "SELECT * FROM\n" is 14 characters, so 14 is the 0-based position of "nope".
    fake.On("SELECT * FROM\nnope").Fail(942, "table or view does not exist", 14);
    // The pattern is a regular expression anchored at the start. A five-minute delay is far beyond
    // the 20-second wait below, so the test can only pass if Break cuts the statement short.
    fake.OnMatch("^BEGIN dbms_lock\\.sleep").Delay(std::chrono::minutes(5));

    // The connection is opened only after scripting. The first execution is recorded later as
    // connection 1.
    auto conn = Logon();
    EXPECT_TRUE(conn->IsConnected());
    auto stmt = conn->CreateStatement();
    stmt->Prepare(query);
    // The statement type is known from the prepared text alone, before any execute.
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Select);
    stmt->Bind("dept", Datum::FromInt(20));
    stmt->Bind(":sal", Datum::FromDouble(1250.5));
    stmt->Bind("name", Datum::FromText("S%"));
    stmt->Bind("since", Datum::FromDate(since));
    stmt->Bind("ts", Datum::FromTimestamp(ts));
    stmt->Bind("r", Datum::FromRaw({0x00, 0xAB}));
    stmt->Bind("c", Datum::FromClob("long note"));
    stmt->Bind("b", Datum::FromBlob({1, 2, 3}));
    stmt->Bind("l", Datum::FromLongText("long text"));
    stmt->Bind("mgr", Datum::Null(DataType::Number));
    stmt->Execute();

    ResultSet* rs = stmt->GetResultSet();
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->ColumnCount(), 4);
    EXPECT_EQ(rs->Column(3).name, "COMM");
    EXPECT_EQ(rs->Column(3).scale, 2);
    std::vector<wxString> seen;
    // Cells 2 to 4 are tested with IsNull before GetString. GetDate on a NULL date does not throw
    // but gives a zeroed date, which is why the third row shows year 0.
    while (rs->Next()) {
        seen.push_back(wxString::Format("%lld|%s|%s|%s|%d", static_cast<long long>(rs->GetInt64(1)),
                                        rs->IsNull(2) ? "NULL" : rs->GetString(2),
                                        rs->IsNull(3) ? "NULL" : rs->GetString(3),
                                        rs->IsNull(4) ? "NULL" : rs->GetString(4), rs->GetDate(4).year));
    }
    // Row 2 shows COMM, which has scale 2, printed as "300" without decimals. It also shows a DATE
    // formatted as "YYYY-MM-DD HH:MM:SS".
    EXPECT_EQ(seen, (std::vector<wxString>{"7369|SMITH|NULL|1980-12-17 00:00:00|1980",
                                           "7499|ALLEN|300|1981-02-20 00:00:00|1981",
                                           "7566|NULL|NULL|NULL|0"}));
    // After the three rows are fetched, RowCount is 3.
    EXPECT_EQ(rs->RowCount(), 3);
    EXPECT_FALSE(rs->Next()) << "stays at the end";

    // An error with its position and statement.
    const DriverError err = ErrorOf([&] { stmt->ExecuteDirect("SELECT * FROM\nnope"); });
    // The error keeps the raw statement text, newline included, and the message is built from the
    // zero-padded code plus the scripted text.
    EXPECT_EQ(err.Code(), 942);
    EXPECT_EQ(err.Message(), "ORA-00942: table or view does not exist");
    EXPECT_EQ(err.Offset(), 14);
    EXPECT_EQ(err.Sql(), "SELECT * FROM\nnope");
    // This must run on the thread that threw, because the last error is kept per thread.
    EXPECT_EQ(GetLastError().Code(), 942) << "kept as the thread's last error";

    // A delayed statement broken from another thread.
    auto running = std::async(std::launch::async, [&] {
        // This runs on a second thread. If no throw happens there, ADD_FAILURE is reported from
        // that thread.
        return ErrorOf([&] { stmt->ExecuteDirect("BEGIN dbms_lock.sleep(300); END;"); });
    });
    // Break is sent only once the fake reports that the statement is inside its delay. Sent
    // earlier, it would find nothing running (as in the last test) and the worker would sleep for
    // five minutes.
    ASSERT_TRUE(fake.WaitUntilDelayed());
    conn->Break();
    // The wait is bounded so that a missed break fails the test instead of hanging it. get() is
    // called only once the future is ready.
    ASSERT_EQ(running.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const DriverError broken = running.get();
    // The break shows up as the cancel code, not as the delay running to its end.
    EXPECT_EQ(broken.Code(), kUserRequestedCancel);
    EXPECT_TRUE(broken.Message().StartsWith("ORA-01013"));

    // What the fake received.
    const auto executed = fake.Executed();
    // Three executions are recorded: the bound SELECT, the failing text and the broken block. The
    // failing one still counts as answered, since a script matched it, and as not broken.
    ASSERT_EQ(executed.size(), 3u);
    const auto& q = executed[0];
    EXPECT_EQ(q.sql, query);
    EXPECT_EQ(q.user, "scott");
    EXPECT_EQ(q.connection, 1);
    ASSERT_EQ(q.binds.size(), 10u);
    // Lookup ignores case and the colon (":DEPT", "sal"). Numbers are recorded as text, so the int
    // 20 reads "20" and 1250.5 reads "1250.5".
    EXPECT_EQ(q.Bind(":DEPT")->value.text, "20");
    EXPECT_EQ(q.Bind("sal")->value.text, "1250.5");
    EXPECT_EQ(q.Bind("name")->value.text, "S%");
    EXPECT_EQ(q.Bind("since")->value.date, since);
    EXPECT_EQ(q.Bind("ts")->value.timestamp, ts);
    EXPECT_EQ(q.Bind("r")->value.bytes, (std::vector<unsigned char>{0x00, 0xAB}));
    EXPECT_EQ(q.Bind("c")->value.subtype, Clob);
    EXPECT_EQ(q.Bind("b")->value.bytes.size(), 3u);
    EXPECT_EQ(q.Bind("l")->value.type, DataType::Long);
    EXPECT_TRUE(q.Bind("mgr")->value.isNull);
    EXPECT_TRUE(executed[1].answered);
    EXPECT_FALSE(executed[1].broken);
    EXPECT_TRUE(executed[2].broken);
    // Calls logs driver-level actions in order, with the user upper-cased. Statement executions
    // are not in it.
    EXPECT_EQ(fake.Calls(), (std::vector<wxString>{"initialize", "connect SCOTT", "break"}));
}

TEST(FakeDriver, ScriptsAreChosenByTextAndBinds)
{
    FakeDriver fake;
    // Two scripts share one text and differ only in the expected bind. The fake answers with the
    // one whose ExpectBind matches, so 7499 gets ALLEN even though its script is second.
    fake.On("SELECT ename FROM emp WHERE empno = :id").ExpectBind("id", 7369).Row({"SMITH"});
    fake.On("SELECT ename FROM emp WHERE empno = :id").ExpectBind("id", 7499).Row({"ALLEN"});
    // Times(1) lets this script answer once. After that, the same text counts as unscripted.
    fake.OnMatch("^UPDATE emp").AffectedRows(2).Times(1);
    auto conn = Logon();
    auto stmt = conn->CreateStatement();

    const auto nameOf = [&](int id) {
        stmt->Prepare("SELECT ename FROM emp WHERE empno = :id");
        // The bind name is upper case while the text has ":id", and it still matches.
        stmt->Bind("ID", Datum::FromInt(id));
        stmt->Execute();
        ResultSet* rs = stmt->GetResultSet();
        return rs->Next() ? rs->GetString(1) : wxString("none");
    };
    EXPECT_EQ(nameOf(7499), "ALLEN");
    EXPECT_EQ(nameOf(7369), "SMITH");
    // When no script matches id 1, the message names the first script's expected value (7369), the
    // upper-cased bind name with its colon, and the value received.
    const DriverError wrong = ErrorOf([&] { nameOf(1); });
    EXPECT_TRUE(wrong.Message().Contains(":ID expected 7369, got 1")) << wrong.Message();

    stmt->ExecuteDirect("UPDATE emp SET sal = sal * 2");
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Update);
    // The affected-row count comes from the script, and a DML statement leaves no result set.
    EXPECT_EQ(stmt->GetAffectedRows(), 2);
    EXPECT_EQ(stmt->GetResultSet(), nullptr);
    const DriverError spent = ErrorOf([&] { stmt->ExecuteDirect("UPDATE emp SET sal = 0"); });
    EXPECT_EQ(spent.Message(), "Unscripted statement: UPDATE emp SET sal = 0") << "Times(1) used up";

    // From here on, unmatched text runs without throwing and is recorded with answered set to
    // false.
    fake.AllowUnscripted();
    stmt->ExecuteDirect("UPDATE emp SET sal = 0");
    EXPECT_FALSE(fake.Executed().back().answered);

    stmt->Prepare("SELECT 1 FROM dual");
    stmt->Bind("nowhere", Datum::FromInt(1));
    // The unknown bind name is caught at Execute, not at Bind.
    EXPECT_EQ(ErrorOf([&] { stmt->Execute(); }).Code(), 1036) << "a bind the text does not hold";
}

TEST(FakeDriver, OutBindsCursorsAndReturning)
{
    FakeDriver fake;
    // One block with an out bind, an in/out bind and a ref cursor. The script sets ret and the
    // cursor but says nothing about io.
    fake.On("BEGIN :ret := f(:io); OPEN :cur FOR SELECT 1 FROM dual; END;")
        .OutBind("ret", 42)
        .OutCursor("cur", testsupport::FakeResult().Columns({FakeColumn::Number("1")}).Row({1}).Row({2}));
    // The value this RETURNING statement returns is scripted as a one-row result.
    fake.On("INSERT INTO t VALUES (1) RETURNING ROWID INTO :DEVL_ID").Row({"AAAR3sAAEAAAACXAAA"});
    // A column of cursor type. CursorCell(1, 1, ...) attaches a nested result to row 1, column 1,
    // counted from 1.
    fake.On("SELECT CURSOR(SELECT ename FROM emp) c FROM dual")
        .Columns({FakeColumn::Cursor("C")})
        .Row({Datum::FromText("cursor")})
        .CursorCell(1, 1, testsupport::FakeResult().Row({"KING"}));
    auto conn = Logon();
    auto stmt = conn->CreateStatement();

    stmt->Prepare("BEGIN :ret := f(:io); OPEN :cur FOR SELECT 1 FROM dual; END;");
    stmt->Bind("ret", Datum::Null(DataType::Number), BindDirection::Out);
    // InOut with a size of 100, which the fake records as maxChars.
    stmt->Bind("io", Datum::FromText("in"), BindDirection::InOut, 100);
    stmt->BindCursor("cur");
    stmt->Execute();
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Begin);
    EXPECT_EQ(*stmt->GetBindValue("ret").AsInt64(), 42);
    EXPECT_EQ(stmt->GetBindValue("io").text, "in") << "an in/out bind the block left alone";
    // Ownership of the opened cursor passes to the caller, and a second take returns nullptr.
    auto cursor = stmt->TakeBoundCursor("cur");
    ASSERT_NE(cursor, nullptr);
    int rows = 0;
    while (cursor->GetResultSet()->Next())
        rows += static_cast<int>(cursor->GetResultSet()->GetInt64(1));
    // The two scripted rows, 1 + 2, give 3.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(stmt->TakeBoundCursor("cur"), nullptr) << "handed out once";
    EXPECT_EQ(fake.Executed().back().Bind("io")->maxChars, 100);

    stmt->Prepare("INSERT INTO t VALUES (1) RETURNING ROWID INTO :DEVL_ID");
    // Registered before Execute. The returned value is then read through the statement's result
    // set.
    stmt->RegisterReturning("DEVL_ID", 24);
    stmt->Execute();
    ASSERT_NE(stmt->GetResultSet(), nullptr);
    ASSERT_TRUE(stmt->GetResultSet()->Next());
    EXPECT_EQ(stmt->GetResultSet()->GetString(1), "AAAR3sAAEAAAACXAAA");

    stmt->ExecuteDirect("SELECT CURSOR(SELECT ename FROM emp) c FROM dual");
    ASSERT_TRUE(stmt->GetResultSet()->Next());
    // GetCursor on the cursor column yields a statement over the nested result.
    auto inner = stmt->GetResultSet()->GetCursor(1);
    ASSERT_TRUE(inner && inner->GetResultSet()->Next());
    EXPECT_EQ(inner->GetResultSet()->GetString(1), "KING");
    // Reading the cursor column as a plain Datum throws 932.
    EXPECT_EQ(ErrorOf([&] { stmt->GetResultSet()->GetDatum(1); }).Code(), 932);
}

TEST(FakeDriver, ValuesOfEveryColumnKind)
{
    FakeDriver fake;
    // 3000 characters, read back below in 1500-character pieces.
    Datum clob = Datum::FromClob(wxString('x', 3000));
    // A file value built by hand: type File, subtype BFile, a name with a directory part, and
    // three bytes of content.
    Datum file;
    file.type = DataType::File;
    file.subtype = BFile;
    file.isNull = false;
    file.fileName = "DATA_DIR/a.bin";
    file.bytes = {9, 8, 7};
    // An object value whose two children match the two attributes of column O. The second child is
    // a typed NULL.
    Datum object;
    object.type = DataType::Object;
    object.isNull = false;
    object.children = {Datum::FromInt(1), Datum::Null(DataType::Text)};
    fake.On("SELECT * FROM kinds")
        .Columns({FakeColumn::Lob("C", Clob), FakeColumn::Lob("B", Blob), FakeColumn::File("F"),
                  FakeColumn::Raw("R"), FakeColumn::Long("LR", LongRaw),
                  FakeColumn::Object("O", "SCOTT.PAIR", {FakeColumn::Number("A"), FakeColumn::Text("B")}),
                  FakeColumn::Number("BIG", 38, 0)})
        .Row({clob, Datum::FromBlob({}), file, Datum::FromRaw({0x00, 0xAB, 0x10}),
              Datum::FromLongRaw(std::vector<unsigned char>(10, 0xFF)), object,
              Datum::FromNumberText("123456789012345678901234567890")});
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    // The 4-byte LONG limit applies to the LONG RAW column, so its 10 bytes come back as 4.
    stmt->SetLongMaxSize(4);
    stmt->ExecuteDirect("SELECT * FROM kinds");
    ResultSet* rs = stmt->GetResultSet();
    ASSERT_TRUE(rs->Next());

    auto c = rs->GetLob(1);
    EXPECT_EQ(c->Length(), 3000);
    wxString whole;
    // Reads at 0 and 1500 return 1500 characters each, and the read at 3000 returns empty, which
    // ends the loop.
    for (std::int64_t at = 0;; at += 1500) {
        const wxString piece = c->ReadText(at, 1500);
        if (piece.empty())
            break;
        whole += piece;
    }
    EXPECT_EQ(whole.length(), 3000u);
    EXPECT_EQ(rs->GetLob(2)->Length(), 0) << "an empty BLOB is not NULL";

    auto f = rs->GetLob(3);
    // Length on a file that has not been opened throws 22289. After OpenFile, asking ReadBytes for
    // 100 bytes returns the 3 that exist.
    EXPECT_EQ(ErrorOf([&] { f->Length(); }).Code(), 22289) << "a file must be opened first";
    f->OpenFile();
    EXPECT_EQ(f->ReadBytes(0, 100), (std::vector<unsigned char>{9, 8, 7}));
    EXPECT_EQ(f->FileName(), "DATA_DIR/a.bin");
    // Appending to a file value is refused with 22286.
    EXPECT_EQ(ErrorOf([&] { f->AppendBytes({1}); }).Code(), 22286);

    // RAW read as a string is upper-case hex, two digits per byte, so 00 AB 10 gives "00AB10".
    EXPECT_EQ(rs->GetString(4), "00AB10");
    EXPECT_EQ(rs->GetRaw(5).size(), 4u) << "LONG RAW cut at the LONG max size";
    const Datum o = rs->GetDatum(6);
    ASSERT_EQ(o.children.size(), 2u);
    EXPECT_TRUE(o.children[1].isNull);
    // The 30-digit value does not fit a 64-bit integer. GetString returns it whole, while GetInt64
    // throws 1455.
    EXPECT_EQ(rs->GetString(7), "123456789012345678901234567890") << "every digit";
    EXPECT_EQ(ErrorOf([&] { rs->GetInt64(7); }).Code(), 1455);
    // Column 8 is past the seven columns, and reading it throws 1007.
    EXPECT_EQ(ErrorOf([&] { rs->GetString(8); }).Code(), 1007);
}

TEST(FakeDriver, ScrollingAndFetchErrors)
{
    FakeDriver fake;
    fake.On("SELECT n FROM t").Row({1}).Row({2}).Row({3});
    // With the error at index 1, the first Next succeeds and the second throws. The error carries
    // the statement text.
    fake.On("SELECT n FROM broken").Row({1}).Row({2}).FetchError(1, 1555, "snapshot too old");
    auto conn = Logon();
    auto stmt = conn->CreateStatement();

    stmt->ExecuteDirect("SELECT n FROM t");
    // Without SetScrollable, Prev throws a DriverError whose code is 0.
    EXPECT_EQ(ErrorOf([&] { stmt->GetResultSet()->Prev(); }).Code(), 0) << "forward only";

    // Set before executing, so the result set made by that execute can move backwards.
    stmt->SetScrollable(true);
    stmt->ExecuteDirect("SELECT n FROM t");
    ResultSet* rs = stmt->GetResultSet();
    EXPECT_EQ(ErrorOf([&] { rs->GetInt64(1); }).Code(), 1002) << "before the first row";
    // Seek takes a row number counted from 1, so Seek(3) lands on the value 3.
    ASSERT_TRUE(rs->Seek(3));
    EXPECT_EQ(rs->GetInt64(1), 3);
    ASSERT_TRUE(rs->Prev());
    EXPECT_EQ(rs->CurrentRow(), 2);
    // There is no row 4 among three rows.
    EXPECT_FALSE(rs->Seek(4));
    EXPECT_EQ(rs->CurrentRow(), 2) << "a failed seek keeps the place";
    ASSERT_TRUE(rs->Prev());
    // Prev from row 1 returns false and leaves the position at 0, before the first row.
    EXPECT_FALSE(rs->Prev());
    EXPECT_EQ(rs->CurrentRow(), 0);

    stmt->ExecuteDirect("SELECT n FROM broken");
    ASSERT_TRUE(stmt->GetResultSet()->Next());
    const DriverError e = ErrorOf([&] { stmt->GetResultSet()->Next(); });
    EXPECT_EQ(e.Code(), 1555);
    EXPECT_EQ(e.Sql(), "SELECT n FROM broken");
}

TEST(FakeDriver, LogonFailuresAndThePasswordChange)
{
    FakeDriver fake;
    // With the password marked expired, a correct password fails with kPasswordExpired, while a
    // wrong one still gives 1017.
    fake.Logon("scott", "tiger").PasswordExpired("scott");
    EXPECT_EQ(ErrorOf([] { Logon("scott", "wrong"); }).Code(), 1017);
    EXPECT_EQ(ErrorOf([] { Logon("scott", "tiger"); }).Code(), kPasswordExpired);
    // The call goes through the backend found by DSN and checks the old password. The uppercase
    // "SCOTT" below shows the user name is accepted in either case.
    EXPECT_EQ(ErrorOf([] { BackendFor("fake:orcl").ChangePassword("fake:orcl", "scott", "bad", "x"); }).Code(), 1017);
    BackendFor("fake:orcl").ChangePassword("fake:orcl", "SCOTT", "tiger", "lion");
    EXPECT_EQ(fake.PasswordOf("scott"), "lion");
    EXPECT_NO_THROW(Logon("scott", "lion"));
    // Only the last logon succeeded, so the two failed attempts are not counted.
    EXPECT_EQ(fake.ConnectionCount(), 1);
    for (const wxString& call : fake.Calls())
        EXPECT_FALSE(call.Contains("tiger") || call.Contains("lion")) << "passwords are never recorded";

    // A second fake under its own DSN prefix. Connect reaches it through the "nolib:" prefix, and
    // FailInitialize makes that connect fail at initialization.
    FakeDriver broken("nolib:");
    broken.FailInitialize();
    const DriverError e = ErrorOf([] { Connect(ConnectParams{"nolib:x", "u", "p"}); });
    EXPECT_EQ(e.Message(), kInitializeFailedMessage);
}

TEST(FakeDriver, SessionServicesAndLostSessions)
{
    FakeDriver fake;
    // The banner and the version numbers are scripted separately, and each is read back.
    fake.ServerVersion("Oracle9i Release 9.2.0.1.0 - Production", 9, 2).ServerOutput({"one", "two"});
    auto conn = Logon();
    EXPECT_EQ(conn->ServerMajorVersion(), 9);
    EXPECT_EQ(conn->ServerMinorVersion(), 2);
    EXPECT_TRUE(conn->ServerBanner().Contains("9.2.0.1.0"));
    // ClientVersion is asked of the backend, not of a connection.
    EXPECT_EQ(BackendFor("fake:").ClientVersion(), 100200);

    wxString line;
    EXPECT_FALSE(conn->NextServerOutputLine(line)) << "not enabled";
    // Lines queued by ServerOutput come back only after EnableServerOutput. Its three arguments
    // show up in Calls as "enable output 1000000,10,255".
    conn->EnableServerOutput(1000000, 10, 255);
    std::vector<wxString> lines;
    while (conn->NextServerOutputLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<wxString>{"one", "two"}));
    conn->Commit();
    conn->Rollback();
    conn->Ping();
    conn->Break();  // nothing running: no effect

    // Existing sessions are dropped: IsConnected turns false and calls on them throw 3113, but a
    // new logon still works.
    fake.DropSessions();
    EXPECT_FALSE(conn->IsConnected());
    EXPECT_EQ(ErrorOf([&] { conn->Ping(); }).Code(), 3113);
    auto second = Logon();
    EXPECT_TRUE(second->IsConnected()) << "a new logon works";
    second->Close();
    // After Close, making a statement throws 3114.
    EXPECT_EQ(ErrorOf([&] { second->CreateStatement(); }).Code(), 3114);

    // Break on an idle connection is still logged, and so is each ping, including the failed one
    // after the drop. "connect SCOTT" appears once per logon.
    EXPECT_EQ(fake.Calls(),
              (std::vector<wxString>{"initialize", "connect SCOTT", "enable output 1000000,10,255", "commit",
                                     "rollback", "ping", "break", "ping", "connect SCOTT", "close"}));
}
