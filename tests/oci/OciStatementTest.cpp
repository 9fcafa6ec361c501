// Statements: binds of every kind with NULL indicators, RETURNING INTO, out binds, REF
// CURSORs, errors with their offset, the statement cache, breaks and server output.
#include "OciStubHarness.h"
#include "db/driver/Connection.h"
#include "platform/oci/OciApi.h"
#include <future>
#include <limits>

using namespace dbdriver;
using namespace ocitest;
using namespace oci;

using OciStatement = OciTest;

// Binds eleven placeholders of different kinds. Names match whatever their case and with or
// without a leading colon (":N", "T", "d"). The stub logs one line per bind right after the
// execute line, in placeholder order and uppercased.
TEST_F(OciStatement, BindsEveryKindByNameWithNullIndicators)
{
    const char* sql = "INSERT INTO t VALUES (:n, :d, :t, :ts, :r, :c, :b, :l, :nul, :inf, :nd)";
    // The script id keys the affected-row count, so this INSERT reports exactly one row.
    Stub().ocistub_affected(Stub().ocistub_script(sql), 1);
    auto conn = Logon();
    {
        auto stmt = conn->CreateStatement();
        stmt->Prepare(sql);
        EXPECT_EQ(stmt->GetStatementType(), StatementType::Insert);
        Timestamp ts;
        ts.kind = TimestampTz;
        ts.date = {2001, 2, 3, 4, 5, 6};
        // 700000000 nanoseconds is logged as .700000000. A negative hour and minute offset
        // together show as -03:30.
        ts.fraction = 700000000;
        ts.tzHour = -3;
        ts.tzMinute = -30;
        // The logged value is "-123.45": trailing zeros of the number text are dropped.
        stmt->Bind(":N", Datum::FromNumberText("-123.4500"));
        stmt->Bind("d", Datum::FromDate({1980, 12, 17, 0, 0, 0}));
        // The quote inside the text is logged as is, not doubled, and the non-ASCII character
        // comes through intact.
        stmt->Bind("T", Datum::FromText(wxString::FromUTF8("O'Brien 東")));
        stmt->Bind("ts", Datum::FromTimestamp(ts));
        stmt->Bind("r", Datum::FromRaw({1, 2}));
        stmt->Bind("c", Datum::FromClob("a clob"));
        stmt->Bind("b", Datum::FromBlob({0xFF}));
        stmt->Bind("l", Datum::FromLongText("abc"));
        stmt->Bind("nul", Datum::Null(DataType::Number));
        // An infinite double is accepted as a bind and logged as "inf".
        stmt->Bind("inf", Datum::FromDouble(std::numeric_limits<double>::infinity()));
        stmt->Bind("nd", Datum::Null(DataType::Date));
        stmt->Bind("nd", Datum::Null(DataType::Text));  // a second bind of a name replaces the first
        stmt->Execute();
        EXPECT_EQ(stmt->GetAffectedRows(), 1);
        EXPECT_EQ(stmt->GetResultSet(), nullptr);
        const int exec = FindLog(std::string("OCIStmtExecute ") + sql + " iters=1");
        ASSERT_GE(exec, 0);
        const auto log = LogLines();
        // Takes the eleven lines after the execute line, from exec+1 up to but not including
        // exec+12, one for each distinct name. The rebound :nd appears only once.
        const std::vector<std::string> binds(log.begin() + exec + 1, log.begin() + exec + 12);
        const std::vector<std::string> expected = {
            "  :N = -123.45",
            "  :D = 1980-12-17 00:00:00",
            "  :T = 'O'Brien 東'",
            "  :TS = 2001-02-03 04:05:06.700000000 -03:30",
            "  :R = 0x0102",
            "  :C = clob 'a clob'",
            "  :B = blob 0xFF",
            "  :L = 'abc'",
            "  :NUL = NULL",
            "  :INF = inf",
            "  :ND = NULL",
        };
        EXPECT_EQ(binds, expected);
        // The CLOB and the BLOB each need a temporary LOB, so two are created and none is freed
        // while the statement lives.
        EXPECT_EQ(CountLog("OCILobCreateTemporary"), 2);
        EXPECT_EQ(CountLog("OCILobFreeTemporary"), 0);
        // Binds stay for the next Execute; their temporary LOBs are made afresh.
        stmt->Execute();
        EXPECT_EQ(CountLog("OCILobCreateTemporary"), 4);
        EXPECT_EQ(CountLog("OCILobFreeTemporary"), 2);
    }
    // Leaving the block destroys the statement, which frees the last two LOBs.
    EXPECT_EQ(CountLog("OCILobFreeTemporary"), 4);
}

// Misuse of binds is reported through DriverError with the same codes the server would use.
TEST_F(OciStatement, BindMistakesFailWithTheServersCodes)
{
    const char* sql = "DELETE FROM emp WHERE empno = :id";
    Stub().ocistub_script(sql);
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    EXPECT_EQ(ErrorOf([&] { stmt->Execute(); }).Code(), 24333);  // nothing prepared
    stmt->Prepare(sql);
    EXPECT_EQ(ErrorOf([&] { stmt->Execute(); }).Code(), 1008);  // left unbound
    stmt->Bind("id", Datum::FromInt(7369));
    // A name missing from the SQL is accepted at Bind time; it only fails at Execute.
    stmt->Bind("other", Datum::FromInt(1));
    const DriverError unknown = ErrorOf([&] { stmt->Execute(); });
    EXPECT_EQ(unknown.Code(), 1036);
    // The error carries the statement text.
    EXPECT_EQ(unknown.Sql(), sql);
    // Number text that cannot be parsed is rejected by Bind itself, before any execute.
    EXPECT_EQ(ErrorOf([&] { stmt->Bind("x", Datum::FromNumberText("12a")); }).Code(), 1722);
    // A NULL cursor datum cannot go through Bind; it throws a DriverError with code 0. Cursors are
    // bound with BindCursor.
    EXPECT_EQ(ErrorOf([&] { stmt->Bind("x", Datum::Null(DataType::Cursor)); }).Code(), 0);
}

TEST_F(OciStatement, ReturningIntoYieldsOneRowPerAffectedRow)
{
    const char* sql = "UPDATE emp SET sal = sal * 2 WHERE deptno = :d RETURNING ROWID, ename INTO :rid, :nm";
    const int id = Stub().ocistub_script(sql);
    const Cells rowids = {"AAAR3sAAEAAAACXAAA", "AAAR3sAAEAAAACXAAB"};
    const Cells names = {"SMITH", nullptr};
    // Each returning bind gets two values, one for each updated row. The nullptr in `names` stands
    // for NULL on the second row.
    Stub().ocistub_returning(id, "rid", rowids.data(), 2);
    Stub().ocistub_returning(id, "nm", names.data(), 2);
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->Prepare(sql);
    stmt->Bind("d", Datum::FromInt(20));
    // The name is matched with or without the colon, and the result column is named after the
    // uppercased name without it (RID, NM).
    stmt->RegisterReturning(":RID", 24);
    stmt->RegisterReturning("nm", 10);
    stmt->Execute();
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Update);
    // Two rows came back, and the affected count matches them even though this is an UPDATE.
    EXPECT_EQ(stmt->GetAffectedRows(), 2);
    // The RETURNING values are exposed as a result set, read row by row like a query.
    ResultSet* rows = stmt->GetResultSet();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->ColumnCount(), 2);
    EXPECT_EQ(rows->Column(1).name, "RID");
    EXPECT_EQ(rows->Column(2).name, "NM");
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "AAAR3sAAEAAAACXAAA");
    EXPECT_EQ(rows->GetString(2), "SMITH");
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "AAAR3sAAEAAAACXAAB");
    EXPECT_TRUE(rows->IsNull(2));
    EXPECT_FALSE(rows->Next());
}

TEST_F(OciStatement, OutBindsComeBackExact)
{
    const char* sql = "BEGIN :n := 1/3; :s := 'h'; :dt := SYSDATE; :r := 'AB'; :c := 'c'; :ts := x; :io := :io || 'y'; :nothing := NULL; END;";
    const int id = Stub().ocistub_script(sql);
    const struct {
        const char* name;
        const char* value;
    } outs[] = {{"n", "0.3333333333333333333333333333333333333333"},
                {"s", "héllo"},
                {"dt", "2024-01-02 03:04:05"},
                {"r", "ABCD"},
                {"c", "clob text"},
                {"ts", "2001-02-03 04:05:06.5"},
                {"io", "xy"},
                {"nothing", nullptr}};
    // Each out bind gets a text value for the stub to hand back; nullptr makes the value NULL.
    for (const auto& o : outs)
        Stub().ocistub_out_bind(id, o.name, o.value);
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->Prepare(sql);
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Begin);
    stmt->Bind("n", Datum::Null(DataType::Number), BindDirection::Out);
    // "héllo" is five characters but six UTF-8 bytes, and it still comes back whole with 5 given.
    stmt->Bind("s", Datum::Null(DataType::Text), BindDirection::Out, 5);
    stmt->Bind("dt", Datum::Null(DataType::Date), BindDirection::Out);
    // The stub's "ABCD" comes back as the two bytes 0xAB 0xCD, two hex digits per byte.
    stmt->Bind("r", Datum::Null(DataType::Raw), BindDirection::Out, 10);
    stmt->Bind("c", Datum::Null(DataType::Lob, Clob), BindDirection::Out);
    stmt->Bind("ts", Datum::Null(DataType::Timestamp, PlainTimestamp), BindDirection::Out);
    stmt->Bind("io", Datum::FromText("x"), BindDirection::InOut, 10);
    // The server sets this bind to NULL, and the result keeps the Number type of the integer that
    // was bound.
    stmt->Bind("nothing", Datum::FromInt(5), BindDirection::InOut);
    stmt->Execute();
    EXPECT_GE(FindLog("  :IO = 'x'"), 0);
    // All 40 digits survive, because the value comes back as number text rather than a double.
    EXPECT_EQ(stmt->GetBindValue("N").text, "0.3333333333333333333333333333333333333333");
    EXPECT_EQ(stmt->GetBindValue(":s").text, wxString::FromUTF8("héllo"));
    EXPECT_EQ(stmt->GetBindValue("dt").date, (DateTime{2024, 1, 2, 3, 4, 5}));
    EXPECT_EQ(stmt->GetBindValue("r").bytes, (std::vector<unsigned char>{0xAB, 0xCD}));
    const Datum c = stmt->GetBindValue("c");
    EXPECT_EQ(c.type, DataType::Lob);
    EXPECT_EQ(c.text, "clob text");
    // The trailing ".5" becomes 500000000 nanoseconds.
    EXPECT_EQ(stmt->GetBindValue("ts").timestamp.fraction, 500000000);
    EXPECT_EQ(stmt->GetBindValue("io").text, "xy");
    EXPECT_TRUE(stmt->GetBindValue("nothing").isNull);
    EXPECT_EQ(stmt->GetBindValue("nothing").type, DataType::Number);
    // Reading an unknown name gives the same code as binding one.
    EXPECT_EQ(ErrorOf([&] { stmt->GetBindValue("missing"); }).Code(), 1036);
}

TEST_F(OciStatement, RefCursorOutBindsOpenOnceAndClosedOnesAreNull)
{
    // The id of this scripted query is handed to ocistub_out_cursor, so opening :rc yields these
    // two rows. The comment text only serves as its key.
    const int rows = ScriptQuery("-- emp cursor", {{"ENAME", SQLT_CHR, 10}}, {{"SMITH"}, {"ALLEN"}});
    const char* sql = "BEGIN OPEN :rc FOR SELECT ename FROM emp; END;";
    Stub().ocistub_out_cursor(Stub().ocistub_script(sql), "rc", rows);
    Stub().ocistub_script("BEGIN :rc := NULL; END;");  // leaves the cursor closed
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->Prepare(sql);
    stmt->BindCursor("rc");
    stmt->Execute();
    // TakeBoundCursor hands the cursor over once; taking it again gives nullptr.
    auto cursor = stmt->TakeBoundCursor(":RC");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(stmt->TakeBoundCursor("rc"), nullptr);
    ResultSet* set = cursor->GetResultSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Column(1).name, "ENAME");
    ASSERT_TRUE(set->Next());
    EXPECT_EQ(set->GetString(1), "SMITH");
    ASSERT_TRUE(set->Next());
    EXPECT_EQ(set->GetString(1), "ALLEN");
    EXPECT_FALSE(set->Next());
    // The cursor arrives already executed, with no statement prepared on it, so Execute fails with
    // the unprepared code.
    EXPECT_EQ(ErrorOf([&] { cursor->Execute(); }).Code(), 24333);

    auto other = conn->CreateStatement();
    other->Prepare("BEGIN :rc := NULL; END;");
    other->BindCursor("rc");
    other->Execute();
    // A closed cursor gives nullptr without setting the last error, unlike an unknown name, which
    // throws.
    ClearLastError();
    EXPECT_EQ(other->TakeBoundCursor("rc"), nullptr);
    EXPECT_FALSE(HasLastError());
    EXPECT_EQ(ErrorOf([&] { other->TakeBoundCursor("nope"); }).Code(), 1036);
}

TEST_F(OciStatement, ErrorsCarryCodeTextAndTheCharacterOffset)
{
    const char* sql = "SELECT 'äöü' FROM nowhere";
    // The stub fails this statement with code 942, that message and offset 18.
    Stub().ocistub_fail(Stub().ocistub_script(sql), 942, "table or view does not exist", 18);
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    ClearLastError();
    // ExecuteDirect prepares and executes in one call.
    const DriverError e = ErrorOf([&] { stmt->ExecuteDirect(wxString::FromUTF8(sql)); });
    EXPECT_EQ(e.Code(), 942);
    EXPECT_EQ(e.Message(), "ORA-00942: table or view does not exist");
    // 18 is where "nowhere" starts when counted in characters. In UTF-8 bytes it starts at 21,
    // since each of the three umlauts takes two bytes.
    EXPECT_EQ(e.Offset(), 18);  // characters, though the client counts bytes
    EXPECT_EQ(e.Sql(), wxString::FromUTF8(sql));
    // The same error is also kept as the last error, readable after the exception has been caught.
    EXPECT_EQ(GetLastError().Offset(), 18);
    EXPECT_EQ(GetLastError().Code(), 942);
}

TEST_F(OciStatement, TheStatementCacheServesARepeatedText)
{
    const char* sql = "SELECT 1 FROM dual";
    ScriptQuery(sql, {{"1", SQLT_NUM, 22}}, {{"1"}});
    auto conn = Logon();
    for (int i = 0; i < 3; ++i) {
        auto stmt = conn->CreateStatement();
        stmt->ExecuteDirect(sql);
        ASSERT_TRUE(stmt->GetResultSet()->Next());
        EXPECT_EQ(stmt->GetResultSet()->GetInt64(1), 1);
    }
    // The first statement prepares fresh, the next two are served from the cache, and each of the
    // three releases its handle.
    EXPECT_EQ(CountLog(std::string("OCIStmtPrepare2 ") + sql), 1);
    EXPECT_EQ(CountLog(std::string("OCIStmtPrepare2 (cached) ") + sql), 2);
    EXPECT_EQ(CountLog("OCIStmtRelease"), 3);
}

TEST_F(OciStatement, BreakFromAnotherThreadCancelsTheCallAndResetsTheProtocol)
{
    const char* slow = "BEGIN dbms_lock.sleep(600); END;";
    // ocistub_block makes the execute of `slow` hang until it is broken.
    Stub().ocistub_block(Stub().ocistub_script(slow));
    const char* next = "SELECT 1 FROM dual";
    ScriptQuery(next, {{"1", SQLT_NUM, 22}}, {{"1"}});
    auto conn = Logon();
    conn->Break();  // nothing runs: nothing is sent
    EXPECT_EQ(CountLog("OCIBreak"), 0);

    auto stmt = conn->CreateStatement();
    // Runs on another thread and returns the caught error, or a default DriverError if nothing was
    // thrown.
    auto running = std::async(std::launch::async, [&] {
        try {
            stmt->ExecuteDirect(slow);
        } catch (const DriverError& e) {
            return e;
        }
        return DriverError();
    });
    // Waits until the stub reports one blocked call, so the Break lands while the execute is
    // really in progress.
    ASSERT_EQ(Stub().ocistub_wait_blocked(20000), 1);
    conn->Break();
    const DriverError e = running.get();
    // The cancel is reported with kUserRequestedCancel and the interrupted statement's text.
    EXPECT_EQ(e.Code(), kUserRequestedCancel);
    EXPECT_EQ(e.Sql(), slow);
    const int brk = FindLog("OCIBreak");
    ASSERT_GE(brk, 0);
    // The reset must come after the break; the session stays connected and the same statement runs
    // a query afterwards.
    EXPECT_GT(FindLog("OCIReset", brk), brk);
    EXPECT_TRUE(conn->IsConnected());
    stmt->ExecuteDirect(next);
    EXPECT_TRUE(stmt->GetResultSet()->Next());
}

TEST_F(OciStatement, ServerOutputLinesComeInOrderAcrossRoundTrips)
{
    auto conn = Logon();
    // The log shows that the first argument is sent as BUFFER_SIZE.
    conn->EnableServerOutput(20000, 2, 255);
    EXPECT_GE(FindLog("  :BUFFER_SIZE = 20000"), 0);
    // The empty second line must come through as a line and not end the loop.
    const Cells lines = {"one", "", "three"};
    Stub().ocistub_output(lines.data(), 3);
    std::vector<wxString> read;
    wxString line;
    while (conn->NextServerOutputLine(line))
        read.push_back(line);
    EXPECT_EQ(read, (std::vector<wxString>{"one", "", "three"}));
    // Three lines at two per call take three GET_LINES executes: two lines, one line, then an
    // empty reply that ends the loop.
    EXPECT_EQ(CountLog("OCIStmtExecute BEGIN DBMS_OUTPUT.GET_LINES(:lines, :numlines); END;"), 3);

    // Once output is disabled, lines the stub still holds are not read.
    conn->DisableServerOutput();
    Stub().ocistub_output(lines.data(), 1);
    EXPECT_FALSE(conn->NextServerOutputLine(line));
    conn->EnableServerOutput(0, 10, 32767);
    // A buffer size of 0 is sent as NULL.
    EXPECT_GE(FindLog("  :BUFFER_SIZE = NULL"), 0);
}
