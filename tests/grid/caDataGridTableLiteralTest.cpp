// Dates and timestamps the table writes, as SQL literals and as the binds of a duplicated row's
// INSERT: exact whatever the display formats drop (century, seconds, fractional digits), on the
// scripted fake and through a round trip on the local database; a date the user typed is written
// as the text it was typed as.
#include "caDataGridTableTestSupport.h"

#include "app/services/caOptions.h"
#include "app/services/caOptionsValues.h"
#include "db/caSqlUtil.h"
#include "support/FakeDriverState.h"

using namespace resulttest;
using dbdriver::Datum;

namespace {

// Display formats that lose the century, the seconds and a fractional digit, while alive.
class LossyDisplayFormats {
public:
    // Copies the current option values, changes the three display settings and publishes the copy;
    // the destructor publishes the saved values again, so each test ends with the options it began
    // with.
    LossyDisplayFormats() : m_previous(caOptionsValuesStore::Current())
    {
        auto values = std::make_shared<caOptionsValues>(*m_previous);
        values->dateFormat = "DD-Mon-RR";
        values->timeFormat = "HH24:MI";
        // With time shown when present, a date at midnight shows no time: 31 Dec 1899 23:59:59
        // shows as 31-Dec-99 23:59, and 2 Jan 2045 at midnight as 02-Jan-45.
        values->values[OptionId::DisplayTimeInDate].text = "When present";
        caOptionsValuesStore::Publish(values);
    }
    ~LossyDisplayFormats() { caOptionsValuesStore::Publish(m_previous); }

private:
    std::shared_ptr<const caOptionsValues> m_previous;
};

// The fraction is in nanoseconds: 123456000 gives .123456, 5 gives .000000005 and 500000000 gives
// .5 in the literals below.
Datum TimestampDatum(dbdriver::DateTime date, int fraction, int kind = dbdriver::PlainTimestamp, int tzHour = 0,
                     int tzMinute = 0)
{
    return Datum::FromTimestamp(dbdriver::Timestamp{kind, date, fraction, tzHour, tzMinute});
}

// The last second of 1899 needs the century and the seconds, both of which the lossy display
// drops.
const dbdriver::DateTime kLastOf1899{1899, 12, 31, 23, 59, 59};
const dbdriver::DateTime kMidnight2045{2045, 1, 2, 0, 0, 0};
const dbdriver::DateTime kMorning2045{2045, 1, 2, 10, 11, 12};

class caDataGridTableLiteralTest : public ResultTableTest {
protected:
    // The session takes the display's date format.
    caDataGridTableLiteralTest() { fake.On("ALTER SESSION SET NLS_DATE_FORMAT = 'DD-Mon-RR'"); }

    // The member is built before the fixture's constructor body runs and destroyed with the
    // fixture, so each test runs under the lossy formats.
    LossyDisplayFormats formats;
};

// The same formats over LocalResultTest, for round trips on the local database.
class caDataGridTableLocalLiteralTest : public LocalResultTest {
protected:
    LossyDisplayFormats formats;
};

}  // namespace

TEST_F(caDataGridTableLiteralTest, DatesAndTimestampsReadFromTheQueryBecomeExactLiterals)
{
    fake.On("select * from moments")
        .Columns({FakeColumn::Date("OLD"), FakeColumn::Date("DUE"), FakeColumn::Timestamp("MICROS"),
                  FakeColumn::Timestamp("NANOS"), FakeColumn::Timestamp("WHOLE"),
                  FakeColumn::Timestamp("ZONED", dbdriver::TimestampTz), FakeColumn::Date("NONE")})
        .Row({Datum::FromDate(kLastOf1899), Datum::FromDate(kMidnight2045),
              TimestampDatum(kMorning2045, 123456000), TimestampDatum(kMorning2045, 5), TimestampDatum(kMorning2045, 0),
              TimestampDatum(kMorning2045, 500000000, dbdriver::TimestampTz, -3, 30), nullptr});
    Bind("select * from moments");

    // The display drops what the literals must keep.
    EXPECT_EQ(table->GetValue(0, 0), "31-Dec-99 23:59");
    EXPECT_EQ(table->GetValue(0, 1), "02-Jan-45");

    // The fraction keeps only its significant digits: 123456000 ns writes .123456, 5 ns keeps all
    // nine places, a whole second writes .0, and a zone of -3 hours 30 minutes writes -03:30 under
    // TZH:TZM.
    const struct {
        int col;
        const char* literal;
    } cases[] = {
        {0, "TO_DATE('1899-12-31 23:59:59','YYYY-MM-DD HH24:MI:SS')"},
        {1, "TO_DATE('2045-01-02 00:00:00','YYYY-MM-DD HH24:MI:SS')"},
        {2, "TO_TIMESTAMP('2045-01-02 10:11:12.123456','YYYY-MM-DD HH24:MI:SS.FF')"},
        {3, "TO_TIMESTAMP('2045-01-02 10:11:12.000000005','YYYY-MM-DD HH24:MI:SS.FF')"},
        {4, "TO_TIMESTAMP('2045-01-02 10:11:12.0','YYYY-MM-DD HH24:MI:SS.FF')"},
        {5, "TO_TIMESTAMP_TZ('2045-01-02 10:11:12.5 -03:30','YYYY-MM-DD HH24:MI:SS.FF TZH:TZM')"},
        {6, "NULL"},
    };
    // utf8_string gives a std::string to compare with the char literal.
    for (const auto& c : cases)
        EXPECT_EQ(table->GetCellSqlLiteral(0, c.col).utf8_string(), c.literal) << c.col;
}

TEST_F(caDataGridTableLiteralTest, ATypedDateIsWrittenAsItsTextAndUndoBringsTheExactValueBack)
{
    const char* const sql = "select hired, rowid from emp";
    fake.On(sql)
        .Columns({FakeColumn::Date("HIRED"), FakeColumn::Text("ROWID", 18)})
        .Row({Datum::FromDate(kLastOf1899), "AAAR1"});
    // The editable result locks the row by ROWID before a change, so the fake must answer this
    // statement for SetValue to take effect.
    fake.On("SELECT * FROM emp WHERE ROWID = :ID for update nowait").Columns({FakeColumn::Text("X")}).Row({"x"});
    Bind(sql, true);
    const wxString exact = "TO_DATE('1899-12-31 23:59:59','YYYY-MM-DD HH24:MI:SS')";
    ASSERT_EQ(table->GetCellSqlLiteral(0, 0), exact);

    // The typed text goes into the literal unchanged, with the display date and time formats
    // joined into its mask.
    table->SetValue(0, 0, "01-Feb-99 10:30");
    ASSERT_TRUE(table->IsRowModified());
    EXPECT_EQ(table->GetCellSqlLiteral(0, 0), "TO_DATE('01-Feb-99 10:30','DD-Mon-RR HH24:MI')");

    // Cancelling brings back the value read from the query, and with it the exact literal.
    table->CancelRowChanges();
    EXPECT_EQ(table->GetCellSqlLiteral(0, 0), exact);
}

TEST_F(caDataGridTableLocalLiteralTest, DatesAndTimestampsSurviveInsertTextRunOnTheDatabase)
{
    session->execute("CREATE TABLE moments (id NUMBER(2), d DATE, ts TIMESTAMP(6), amount NUMBER)");
    session->execute("INSERT INTO moments VALUES (1, TO_DATE('1899-12-31 23:59:59','YYYY-MM-DD HH24:MI:SS'), "
                     "TO_TIMESTAMP('2045-01-02 10:11:12.123456','YYYY-MM-DD HH24:MI:SS.FF'), "
                     "98765432.0625)");
    session->execute("INSERT INTO moments VALUES (2, TO_DATE('2045-01-02','YYYY-MM-DD'), NULL, NULL)");
    const char* const select = "select id, d, ts, amount from moments order by id";
    // SetTable's true argument gives the grid ownership of the table; the table is not made
    // editable here and is only read.
    auto* grid = new caGrid(frame, wxID_ANY);
    Show();
    auto* table = new caDataGridTable(new caQuery(session.get(), select));
    grid->SetTable(table, true);
    table->Requery();
    ASSERT_EQ(table->GetNumberRows(), 2);

    // Each row as an INSERT statement of the literals, as the export writes it, into a copy.
    session->execute("CREATE TABLE moments_copy (id NUMBER(2), d DATE, ts TIMESTAMP(6), amount NUMBER)");
    // Each cell's literal is joined in column order, so a NULL cell becomes NULL in the VALUES
    // list.
    for (int row = 0; row < table->GetNumberRows(); ++row) {
        wxString values;
        for (int col = 0; col < table->GetNumberCols(); ++col)
            values << (col ? ", " : "") << table->GetCellSqlLiteral(row, col);
        session->execute("INSERT INTO moments_copy (id, d, ts, amount) VALUES (" + values + ")");
    }

    // Reads a table back through TO_CHAR with full masks, so the comparison sees century, seconds
    // and six fractional digits; a NULL reads as empty text, giving the two empty fields of the
    // second row.
    auto exactRows = [&](const wxString& name) {
        std::vector<std::string> rows;
        caQuery q(session.get(), "select TO_CHAR(d, 'YYYY-MM-DD HH24:MI:SS'), TO_CHAR(ts, 'YYYY-MM-DD HH24:MI:SS.FF6'), "
                                 "TO_CHAR(amount) from " + name + " order by id");
        while (!q.eof()) {
            wxString row = q.next().AsString();
            row << "|" << q.next().AsString() << "|" << q.next().AsString();
            rows.push_back(row.utf8_string());
        }
        return rows;
    };
    const std::vector<std::string> expected = {
        "1899-12-31 23:59:59|2045-01-02 10:11:12.123456|98765432.0625",
        "2045-01-02 00:00:00||",
    };
    // The source is checked first, so a mismatch in the copy is one the literals brought in.
    EXPECT_EQ(exactRows("moments"), expected);
    EXPECT_EQ(exactRows("moments_copy"), expected);
}

TEST_F(caDataGridTableLiteralTest, ADuplicatedRowInsertsTheExactDatesItWasReadWith)
{
    const char* const sql = "select id, d, due, ts, zoned, rowid from moments";
    const Datum micros = TimestampDatum(kMorning2045, 123456000);
    const Datum zoned = TimestampDatum(kMorning2045, 500000000, dbdriver::TimestampTz, -3, 30);
    fake.On(sql)
        .Columns({FakeColumn::Number("ID", 2), FakeColumn::Date("D"), FakeColumn::Date("DUE"),
                  FakeColumn::Timestamp("TS"), FakeColumn::Timestamp("ZONED", dbdriver::TimestampTz),
                  FakeColumn::Text("ROWID", 18)})
        .Row({1, Datum::FromDate(kLastOf1899), Datum::FromDate(kMidnight2045), micros, zoned, "AAAM1"});
    Bind(sql, true);
    // The display already lost century and seconds, so the INSERT must bind the stored value, not
    // the shown text.
    ASSERT_EQ(table->GetValue(0, 1), "31-Dec-99 23:59");

    // The edits that follow address row 0, the index of the row duplicated.
    ASSERT_TRUE(table->DuplicateRow(0));
    table->SetValue(0, 0, "2");
    table->SetValue(0, 2, "01-Feb-99 10:30");
    // The INSERT leaves out ROWID and binds each column by name; the scripted row answers
    // RETURNING with the new ROWID AAAM2.
    fake.On("INSERT INTO moments(ID,D,DUE,TS,ZONED) VALUES (:ID,:D,:DUE,:TS,:ZONED) RETURNING ROWID INTO :DEVL_ID")
        .AffectedRows(1)
        .Row({"AAAM2"});
    // Called before the save so that, as the size check of one after it expects, the later call
    // returns only the statements the save sends.
    Sent();
    ASSERT_TRUE(table->SaveRow()) << (Errors().empty() ? wxString() : Errors().back());

    const auto insert = Sent();
    ASSERT_EQ(insert.size(), 1u);
    // DUE's typed 01-Feb-99 10:30 comes back as 1 Feb 1999 10:30:00; D, TS and ZONED, untouched,
    // bind the values read from the query.
    const struct { const char* bind; Datum expected; } cases[] = {
        {"D", Datum::FromDate(kLastOf1899)},
        {"DUE", Datum::FromDate({1999, 2, 1, 10, 30, 0})},  // typed: read in the display format
        {"TS", micros},
        {"ZONED", zoned},
    };
    for (const auto& c : cases) {
        const auto* bind = insert[0].Bind(c.bind);
        ASSERT_NE(bind, nullptr) << c.bind;
        EXPECT_TRUE(testsupport::FakeDatumEqual(c.expected, bind->value))
            << c.bind << " -> " << testsupport::FakeDatumText(bind->value);
    }
    // The stored copy still holds the exact value.
    EXPECT_EQ(table->GetCellSqlLiteral(0, 1), "TO_DATE('1899-12-31 23:59:59','YYYY-MM-DD HH24:MI:SS')");
}

TEST_F(caDataGridTableLocalLiteralTest, ADuplicatedRowIsStoredExactlyOnTheDatabase)
{
    session->execute("CREATE TABLE moments (id NUMBER(2), d DATE, ts TIMESTAMP(6))");
    session->execute("INSERT INTO moments VALUES (1, TO_DATE('1899-12-31 23:59:59','YYYY-MM-DD HH24:MI:SS'), "
                     "TO_TIMESTAMP('2045-01-02 10:11:12.123456','YYYY-MM-DD HH24:MI:SS.FF'))");
    wxString select;
    // AddRowIdToSelect writes the SELECT with a ROWID into select; the test stops if it returns
    // false.
    ASSERT_TRUE(AddRowIdToSelect("select id, d, ts from moments", select));
    auto* grid = new caGrid(frame, wxID_ANY);
    Show();
    auto* table = new caDataGridTable(new caQuery(session.get(), select));
    // Editing is switched on before the table goes to the grid and is read.
    table->SetEditable(true);
    grid->SetTable(table, true);
    table->Requery();
    ASSERT_EQ(table->GetNumberRows(), 1);
    // The display drops the century, the seconds and a fractional digit.
    ASSERT_EQ(table->GetValue(0, 1), "31-Dec-99 23:59");

    ASSERT_TRUE(table->DuplicateRow(0));
    table->SetValue(0, 0, "2");
    // Only the key changes, so the date and timestamp go in as read from the query.
    ASSERT_TRUE(table->SaveRow()) << output.Lines().back().text;

    std::vector<std::string> rows;
    // Both rows must match to the second and the sixth fractional digit, so the copy holds the
    // same values as its source.
    caQuery q(session.get(), "select id, TO_CHAR(d, 'YYYY-MM-DD HH24:MI:SS'), TO_CHAR(ts, 'YYYY-MM-DD HH24:MI:SS.FF6') "
                             "from moments order by id");
    while (!q.eof()) {
        wxString row = q.next().AsString();
        row << "|" << q.next().AsString() << "|" << q.next().AsString();
        rows.push_back(row.utf8_string());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1|1899-12-31 23:59:59|2045-01-02 10:11:12.123456",
                                              "2|1899-12-31 23:59:59|2045-01-02 10:11:12.123456"}));
}
