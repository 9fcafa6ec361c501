// The session and its statements where the behaviour is the database's: every case runs on
// the scripted fake (told to answer as the database does) and on the local database.
#include "caConnectionTestSupport.h"
#include "app/services/Prefs.h"
#include "db/caQuery.h"
#include "db/driver/DriverError.h"
#include "db/driver/Statement.h"
#include "platform/localdb/LocalBackend.h"
#include "support/FakeDriverState.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace sessiontest;
using dbdriver::Datum;
using testsupport::FakeDriver;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// Each test runs once against the scripted fake and once against the local database.
enum class Backend { Fake, Local };

class caSessionBackendsTest : public SessionTest, public ::testing::WithParamInterface<Backend> {
protected:
    static void SetUpTestSuite()
    {
        // The folder is static, so the ConfigPath setting stays valid for every test in the suite;
        // registering the local backend lets "local:" addresses open.
        static testsupport::TempDir folder;
        Prefs::Set("ConfigPath", folder.Path());
        localdb::RegisterLocalBackend();
    }

    // GetParam is available in the constructor of a value-parameterized test. Each local test
    // opens a new database, "local:sessions1", "local:sessions2" and so on, while the fake always
    // uses "fake:db". The fake's logons and server version are scripted whichever backend runs.
    caSessionBackendsTest()
    {
        // A local database of its own per test: the cases change the demo tables.
        static int databases = 0;
        m_database = GetParam() == Backend::Fake ? wxString("fake:db") : wxString::Format("local:sessions%d", ++databases);
        fake.Logon("SCOTT", "tiger").Logon("SYSTEM", "manager");
        fake.ServerVersion("Local Database Release 10.2.0.1.0 - Production", 10, 2);
    }

    const wxString& Database() const { return m_database; }

    // Defaults to SCOTT with password tiger on this test's database.
    std::unique_ptr<caConnection> Logon(const wxString& user = "SCOTT", const wxString& password = "tiger")
    {
        return Open(user, password, m_database);
    }

    // What the database would answer, told to the fake only.
    void OnFake(const std::function<void(FakeDriver&)>& script)
    {
        if (GetParam() == Backend::Fake)
            script(fake);
    }

    // The one value of a one-row query.
    static wxString ValueOf(caConnection& session, const wxString& sql, const std::vector<caValue>& binds = {})
    {
        caQuery q(&session, sql, binds);
        if (q.eof())
            return "<no row>";
        return q.next().AsString();
    }

private:
    wxString m_database;
};

using Table = std::vector<std::vector<wxString>>;

// kind chooses the timestamp flavour, such as TimestampTz or PlainTimestamp; the fraction is nine
// digits, so 123450000 shows as ".12345".
Datum Timestamp(int kind, const dbdriver::DateTime& date, int fraction)
{
    dbdriver::Timestamp t;
    t.kind = kind;
    t.date = date;
    t.fraction = fraction;
    return Datum::FromTimestamp(t);
}

// An eight-way join of emp with itself, so the count runs long on the local database; the fake is
// told to delay it instead.
const char* const kLongStatement =
    "SELECT COUNT(*) FROM emp a, emp b, emp c, emp d, emp e, emp f, emp g, emp h";

}  // namespace

TEST_P(caSessionBackendsTest, LogonNamesTheSessionAndReadsTheServerVersion)
{
    // The clone below queries USER, so the fake must answer that statement.
    OnFake([](FakeDriver& fake) { fake.On("SELECT USER FROM DUAL").Columns({FakeColumn::Text("USER", 30)}).Row({"SCOTT"}); });
    // Each successful logon adds one to the counter, and the number appears in the display name,
    // e.g. "SCOTT@fake:db(n)".
    const int before = caConnection::GetSessionCounter();
    auto first = Logon();
    auto second = Logon("SYSTEM", "manager");
    EXPECT_EQ(first->GetDisplayName(), wxString::Format("SCOTT@%s(%d)", Database(), before + 1));
    EXPECT_EQ(second->GetDisplayName(), wxString::Format("SYSTEM@%s(%d)", Database(), before + 2));
    EXPECT_EQ(first->GetServerVersionText(), "10.2.0.1.0");
    EXPECT_DOUBLE_EQ(first->GetServerVersion(), 10.2);

    // Copying a session keeps its display name, does not add to the counter, and still queries as
    // the same user.
    caConnection clone(*first);
    EXPECT_EQ(clone.GetDisplayName(), first->GetDisplayName());
    EXPECT_EQ(caConnection::GetSessionCounter(), before + 2);
    EXPECT_EQ(ValueOf(clone, "SELECT USER FROM DUAL"), "SCOTT");
}

TEST_P(caSessionBackendsTest, WrongPasswordFailsWithOra01017)
{
    const int before = caConnection::GetSessionCounter();
    // A wrong password and an unknown user give the same code and message, and neither failed
    // logon adds to the counter.
    for (const auto& [user, password] : {std::pair("SCOTT", "wrong"), std::pair("NOBODY", "tiger")}) {
        const caDbException e = ErrorOf([&] { Logon(user, password); });
        EXPECT_EQ(e.GetErrorCode(), 1017) << user;
        EXPECT_TRUE(e.StartsWith("ORA-01017")) << e;
    }
    EXPECT_EQ(caConnection::GetSessionCounter(), before);
}

TEST_P(caSessionBackendsTest, DirectStatementsRunOrReportTheServersError)
{
    OnFake([](FakeDriver& fake) {
        // The fake is scripted with "\n" while the test sends "\r\n", so the line break reaches
        // the driver as "\n".
        fake.On("CREATE TABLE notes\n(id NUMBER, text VARCHAR2(30))");
        fake.On("INSERT INTO notes VALUES (:id, 'first')").ExpectBind("id", 1).AffectedRows(1);
        fake.On("INSERT INTO notes VALUES (:id, :text)").ExpectBind("id", 2).ExpectBind("text", "second").AffectedRows(1);
        fake.On("SELECT id, text FROM notes ORDER BY id")
            .Columns({FakeColumn::Number("ID"), FakeColumn::Text("TEXT", 30)})
            .Row({1, "first"})
            .Row({2, "second"});
        fake.On("DROP TABLE no_such_table").Fail(942, "table or view does not exist", 11);
    });
    auto session = Logon();
    session->execute("CREATE TABLE notes\r\n(id NUMBER, text VARCHAR2(30))");
    // The two-step path: parse, bind by name through the statement, then executeStmt.
    session->parse("INSERT INTO notes VALUES (:id, 'first')");
    session->GetStatement().Bind(":id", Datum::FromInt(1));
    session->executeStmt();
    // The bind declarations inside angle brackets are stripped before the driver sees the text,
    // and the values are bound in the order the placeholders appear.
    session->execute("INSERT INTO notes VALUES (:id<int,in>, :text<CHAR[31],in>)", {caValue(2), caValue("second")});
    caQuery notes(session.get(), "SELECT id, text FROM notes ORDER BY id");
    EXPECT_EQ(Rows(notes), (Table{{"1", "first"}, {"2", "second"}}));

    const caDbException e = ErrorOf([&] { session->execute("DROP TABLE no_such_table"); });
    EXPECT_EQ(e.GetErrorCode(), 942);
    EXPECT_TRUE(e.StartsWith("ORA-00942")) << e;
    // 11 is the length of "DROP TABLE ", the offset where the missing table's name starts; the
    // error also keeps the statement that failed.
    EXPECT_EQ(e.GetErrorPos(), 11);
    EXPECT_EQ(e.GetSql(), "DROP TABLE no_such_table");
}

TEST_P(caSessionBackendsTest, ChangesReachASecondSessionOnlyWhenCommitted)
{
    const wxString update = "UPDATE emp SET sal = sal + 100 WHERE empno = 7369";
    const wxString salary = "SELECT sal FROM emp WHERE empno = 7369";
    OnFake([&](FakeDriver& fake) {
        fake.On(update).AffectedRows(1);
        // Three reads answer 800, matching the three checks made before the commit, and the fourth
        // answers 900.
        fake.On(salary).Columns({FakeColumn::Number("SAL", 7, 2)}).Row({800}).Times(3);
        fake.On(salary).Columns({FakeColumn::Number("SAL", 7, 2)}).Row({900});
    });
    auto writer = Logon();
    auto reader = Logon();

    // Constructing a query on an UPDATE runs it, and GetRowCount gives the number of rows changed.
    caQuery changed(writer.get(), update);
    EXPECT_EQ(changed.GetRowCount(), 1);
    EXPECT_EQ(ValueOf(*reader, salary), "800") << "not yet committed";
    writer->rollback();
    EXPECT_EQ(ValueOf(*reader, salary), "800");

    writer->execute(update);
    EXPECT_EQ(ValueOf(*reader, salary), "800");
    writer->commit();
    EXPECT_EQ(ValueOf(*reader, salary), "900");
}

TEST_P(caSessionBackendsTest, QueryRowsStreamWithTheirColumnDescriptions)
{
    const wxString sql = "SELECT empno, ename, sal, hiredate FROM emp WHERE deptno = :dept<int,in> ORDER BY empno";
    OnFake([&](FakeDriver& fake) {
        const auto columns = {FakeColumn::Number("EMPNO", 4, 0), FakeColumn::Text("ENAME", 10),
                              FakeColumn::Number("SAL", 7, 2), FakeColumn::Date("HIREDATE")};
        // StripBindDeclarations gives the text the driver receives; the second script answers
        // department 99 with columns but no rows.
        fake.On(caQuery::StripBindDeclarations(sql))
            .ExpectBind("dept", 10)
            .Columns(columns)
            .Row({7782, "CLARK", 2450, Datum::FromDate({1981, 6, 9, 0, 0, 0})})
            .Row({7839, "KING", 5000, Datum::FromDate({1981, 11, 17, 0, 0, 0})})
            .Row({7934, "MILLER", 1300, Datum::FromDate({1982, 1, 23, 0, 0, 0})});
        fake.On(caQuery::StripBindDeclarations(sql)).ExpectBind("dept", 99).Columns(columns);
    });
    auto session = Logon();
    caQuery q(session.get(), sql, {caValue(10)});
    const std::vector<caColumnInfo> columns = q.GetColumns();
    // Width 10 text shows as "char[11]"; SAL with scale 2 reads as "double" and EMPNO with scale 0
    // as "int", and both share type code 1.
    const struct { const char* name; int type; const char* typeText; bool numeric; } expected[] = {
        {"EMPNO", 1, "int", true}, {"ENAME", 4, "char[11]", false}, {"SAL", 1, "double", true}, {"HIREDATE", 3, "date", false}};
    ASSERT_EQ(columns.size(), std::size(expected));
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(columns[i].typeText, expected[i].typeText) << expected[i].name;
        EXPECT_EQ(columns[i].numeric, expected[i].numeric) << expected[i].name;
    }
    EXPECT_EQ(columns[2].scale, 2);

    ASSERT_FALSE(q.eof());
    // next returns one column value at a time, moving across the row; numbers come back as the
    // double kind even for a whole column such as EMPNO.
    const caValue empno = q.next();
    EXPECT_TRUE(empno.IsDouble()) << "numbers read as the double kind";
    EXPECT_EQ(empno.AsString(), "7782");
    EXPECT_EQ(q.next().AsString(), "CLARK");
    EXPECT_EQ(q.next().AsString(), "2450");
    EXPECT_EQ(q.next().AsString(), "09-06-81");
    EXPECT_EQ(Rows(q), (Table{{"7839", "KING", "5000", "17-11-81"}, {"7934", "MILLER", "1300", "23-01-82"}}));
    // GetRowCount counts the three rows read, and eof stays true once the end is reached.
    EXPECT_TRUE(q.eof()) << "stays at the end";
    EXPECT_EQ(q.GetRowCount(), 3);

    // With no rows, eof is true at once, but the four column descriptions are still known.
    caQuery none(session.get(), sql, {caValue(99)});
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.GetColumnCount(), 4);
}

TEST_P(caSessionBackendsTest, BindDeclarationsOfEveryFormAreBoundInTheirOrder)
{
    const wxString create =
        "CREATE TABLE kinds (i NUMBER(10), d NUMBER(10,2), c VARCHAR2(40), u VARCHAR2(40), dt DATE, ts TIMESTAMP, "
        "cl CLOB, bl BLOB)";
    const wxString insert =
        "INSERT INTO kinds VALUES (:i<int,in>, :d<double>, :c<CHAR[41],in>, :u<41>, :dt<date,in>, :ts<timestamp,in>, "
        ":cl<clob,in>, :bl<blob,inout>)";
    const wxString select = "SELECT i, d, c, u, dt, ts, cl, bl FROM kinds WHERE c = :c<CHAR[41> AND u = :u<31>";
    const wxString longs[] = {"CREATE TABLE notes (id NUMBER, txt LONG)", "INSERT INTO notes VALUES (:id<int>, :txt<long>)",
                              "SELECT txt FROM notes WHERE id = :id<int>"};
    // The length is given because the second byte is zero, which would otherwise end the string.
    const std::string blob("\x00\xAB\x10", 3);
    OnFake([&](FakeDriver& fake) {
        fake.On(create);
        fake.On(caQuery::StripBindDeclarations(insert))
            .ExpectBind("i", 42)
            .ExpectBind("d", 2.5)
            .ExpectBind("c", "first")
            .ExpectBind("u", "second")
            .ExpectBind("dt", Datum::FromDate({2026, 3, 5, 21, 7, 0}))
            .ExpectBind("ts", Timestamp(dbdriver::TimestampTz, {2026, 3, 5, 9, 7, 0}, 123450000))
            .ExpectBind("cl", Datum::FromClob(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F")))
            .ExpectBind("bl", Datum::FromBlob({0x00, 0xAB, 0x10}))
            .AffectedRows(1);
        fake.On(caQuery::StripBindDeclarations(select))
            .ExpectBind("c", "first")
            .ExpectBind("u", "second")
            .Columns({FakeColumn::Number("I", 10, 0), FakeColumn::Number("D", 10, 2), FakeColumn::Text("C", 40),
                      FakeColumn::Text("U", 40), FakeColumn::Date("DT"), FakeColumn::Timestamp("TS"),
                      FakeColumn::Lob("CL", dbdriver::Clob), FakeColumn::Lob("BL", dbdriver::Blob)})
            .Row({42, Datum::FromNumberText("2.5"), "first", "second", Datum::FromDate({2026, 3, 5, 21, 7, 0}),
                  Timestamp(dbdriver::PlainTimestamp, {2026, 3, 5, 9, 7, 0}, 123450000),
                  Datum::FromClob(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F")), Datum::FromBlob({0x00, 0xAB, 0x10})});
        fake.On(longs[0]);
        fake.On(caQuery::StripBindDeclarations(longs[1])).ExpectBind("id", 1).ExpectBind("txt", Datum::FromLongText("long text"));
        fake.On(caQuery::StripBindDeclarations(longs[2])).ExpectBind("id", 1).Columns({FakeColumn::Long("TXT")}).Row(
            {Datum::FromLongText("long text")});
    });
    auto session = Logon();
    session->execute(create);
    // Date and timestamp binds are given as text: "09:07 PM" reaches the fake as 21:07, and
    // ".12345" reaches it as a fraction of 123450000. The CLOB is bound from six UTF-8 bytes.
    caQuery inserted(session.get(), insert,
                     {caValue(42), caValue(2.5), caValue("first"), caValue("second"), caValue("05-03-26 09:07 PM"),
                      caValue("05-03-26 09:07.12345 AM"), *caValue::FromBinary("gr\xC3\xBC\xC3\x9F", 6),
                      *caValue::FromBinary(blob.data(), blob.size())});
    EXPECT_EQ(inserted.GetRowCount(), 1);
    caQuery q(session.get(), select, {caValue("first"), caValue("second")});
    // The values read back render as they were bound, and the BLOB renders as uppercase hex
    // "00AB10".
    EXPECT_EQ(Rows(q), (Table{{"42", "2.5", "first", "second", "05-03-26 09:07 PM", "05-03-26 09:07.12345 AM",
                               wxString::FromUTF8("gr\xC3\xBC\xC3\x9F"), "00AB10"}}));

    session->execute(longs[0]);
    caQuery note(session.get(), longs[1], {caValue(1), *caValue::FromBinary("long text", 9)});
    EXPECT_EQ(ValueOf(*session, longs[2], {caValue(1)}), "long text");
}

TEST_P(caSessionBackendsTest, ReturningRowidIntoGivesTheNewRowsAddress)
{
    const wxString insert =
        "INSERT INTO dept (deptno, dname, loc) VALUES (:no<int,in>, :name<CHAR[15],in>, 'ROME') "
        "RETURNING ROWID INTO :DEVL_ID<CHAR[25],out>";
    const wxString byRowid = "SELECT dname FROM dept WHERE ROWID = :r<CHAR[25],in>";
    OnFake([&](FakeDriver& fake) {
        // The fake answers the insert with one row holding the rowid, as the RETURNING clause
        // does.
        fake.On(caQuery::StripBindDeclarations(insert)).ExpectBind("no", 50).ExpectBind("name", "QA").AffectedRows(1).Row(
            {"AAAR3sAAEAAAACXAAA"});
        fake.On(caQuery::StripBindDeclarations(byRowid))
            .ExpectBind("r", "AAAR3sAAEAAAACXAAA")
            .Columns({FakeColumn::Text("DNAME", 14)})
            .Row({"QA"});
    });
    auto session = Logon();
    caQuery q(session.get(), insert, {caValue(50), caValue("QA")});
    // The insert reports statement type 4, and its out bind is read back as a single one-column
    // row.
    EXPECT_EQ(q.GetStatementType(), 4);
    ASSERT_FALSE(q.eof());
    const wxString rowid = q.next().AsString();
    EXPECT_TRUE(q.eof()) << "one row";
    EXPECT_FALSE(rowid.empty());
    // The rowid must fit the CHAR[25] out bind and the bind that queries it below.
    EXPECT_LE(rowid.length(), 24u);
    EXPECT_EQ(ValueOf(*session, byRowid, {caValue(rowid)}), "QA");
}

TEST_P(caSessionBackendsTest, ServerOutputLinesReachTheSessionsOutputPage)
{
    const wxString block = "BEGIN\n  DBMS_OUTPUT.PUT_LINE('first line');\n  DBMS_OUTPUT.PUT_LINE('second line');\nEND;";
    const wxString quiet = "BEGIN DBMS_OUTPUT.PUT_LINE('not kept'); END;";
    OnFake([&](FakeDriver& fake) {
        fake.On(block);
        fake.On(quiet);
        fake.ServerOutput({"first line", "second line"});
    });
    auto session = Logon();
    // Created before the block runs, so it collects the lines delivered by FlushServerOutput.
    RecordingOutput output;
    session->SetServerOutput(true);
    EXPECT_TRUE(session->IsServerOutputOn());
    session->execute(block);
    session->FlushServerOutput();
    const auto lines = output.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const wxString texts[] = {"first line", "second line"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, Output::ServerOutput);
        EXPECT_EQ(lines[i].text, texts[i]);
        // Every line arrives at server-output level on the page named after the session.
        EXPECT_EQ(lines[i].page, session->GetDisplayName());
    }

    session->SetServerOutput(false);
    EXPECT_FALSE(session->IsServerOutputOn());
    session->execute(quiet);
    session->FlushServerOutput();
    // With output off, the flush adds nothing to the two lines already kept.
    EXPECT_EQ(output.Lines().size(), 2u) << "output off keeps no lines";
}

TEST_P(caSessionBackendsTest, ALongStatementKeepsTheSessionBusyUntilItIsBroken)
{
    OnFake([](FakeDriver& fake) {
        // The five-minute delay keeps the fake's statement running until the test breaks it.
        fake.On(kLongStatement).Delay(std::chrono::minutes(5)).Columns({FakeColumn::Number("COUNT(*)")}).Row({0});
        fake.On("SELECT 1 FROM DUAL").Columns({FakeColumn::Number("1")}).Row({1});
        fake.On("UPDATE emp SET sal = sal");
    });
    auto session = Logon();
    std::atomic<bool> done{false};
    std::atomic<int> code{0};
    // The worker retries only on -999, which it gets when the probe holds the session at the
    // moment the worker starts; any other code ends the loop and is kept for the checks below.
    std::thread worker([&] {
        // The probe below holds the guard for a moment; losing that race is not the case here.
        for (;;) {
            try {
                caQuery running(session.get(), kLongStatement);
                break;
            } catch (const caDbException& e) {
                code = e.GetErrorCode();
                if (code != -999)
                    break;
            }
        }
        done = true;
    });

    // Starts with code -1, so the wait lasts until a probe is refused with -999 or the worker has
    // finished.
    caDbException busy(wxString(), -1);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        try {
            caQuery probe(session.get(), "SELECT 1 FROM DUAL");
        } catch (const caDbException& e) {
            busy = e;
        }
        return busy.GetErrorCode() == -999 || done;
    }));
    EXPECT_FALSE(done) << "the long statement ended by itself: " << code.load();
    // The refused probe's error carries the busy message, position 1 and the probe's own statement
    // text.
    EXPECT_EQ(busy, "Task is running. Please Wait");
    EXPECT_EQ(busy.GetErrorPos(), 1);
    EXPECT_EQ(busy.GetSql(), "SELECT 1 FROM DUAL");
    // While the long statement runs, executing, parsing, committing and rolling back are all
    // refused with -999.
    const std::function<void()> refused[] = {
        [&] { session->execute("UPDATE emp SET sal = sal"); },
        [&] { session->parse("UPDATE emp SET sal = sal"); },
        [&] { session->commit(); },
        [&] { session->rollback(); },
    };
    for (const auto& call : refused)
        EXPECT_EQ(ErrorOf(call).GetErrorCode(), -999);

    // A break that comes before the database has begun the call is lost, as on a server.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        // The break is repeated until the worker ends, because a break sent too early is lost.
        session->breakExecution();
        return done.load();
    }));
    worker.join();
    // The broken statement ends with 1013.
    EXPECT_EQ(code, 1013);
    EXPECT_EQ(ValueOf(*session, "SELECT 1 FROM DUAL"), "1") << "the session serves again";
}

INSTANTIATE_TEST_SUITE_P(Backends, caSessionBackendsTest, ::testing::Values(Backend::Fake, Backend::Local),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::Fake ? std::string("Fake") : std::string("Local");
                         });
