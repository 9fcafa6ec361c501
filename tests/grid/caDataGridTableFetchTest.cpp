// Reading a result into the table: batches and the fetch limit, what the grid is told, display
// and copy texts, SQL literals, typed access and the hidden ROWID column.
#include "caDataGridTableTestSupport.h"

#include "app/services/caOptions.h"
#include "grid/caGridCellEditors.h"
#include "support/DialogAnswerer.h"

using namespace resulttest;
using dbdriver::Datum;

namespace {

// Extends ResultTableTest, whose fake, frame, grid and table the tests use, with a scripted
// numbered result and a counter of rows-fetched events.
class caDataGridTableFetchTest : public ResultTableTest {
protected:
    // A one-column result of n rows holding 1 to n.
    testsupport::FakeScript& ScriptNumbers(const wxString& sql, int n)
    {
        // Each Row call appends one row, so ScriptNumbers(sql, 3) scripts 1, 2 and 3; the script
        // is returned so a test can chain more onto it, as FetchError is chained below.
        auto& script = fake.On(sql).Columns({FakeColumn::Number("N")});
        for (int i = 1; i <= n; ++i)
            script.Row({i});
        return script;
    }

    int fetchedEvents = 0;
    long lastFetched = -1;

    void CountFetchedEvents()
    {
        frame->Bind(caEVT_GRID_ROWS_FETCHED, [this](wxCommandEvent& e) {
            ++fetchedEvents;
            lastFetched = e.GetExtraLong();
            // Each event must carry the grid's id, so an event reaching the frame from any other
            // window fails the test.
            EXPECT_EQ(e.GetId(), grid->GetId());
        });
    }
};

}  // namespace

TEST_F(caDataGridTableFetchTest, EmptyResultReportsItsColumnsAndEndsWithoutRowsOrEvent)
{
    fake.On("select ename, job from emp where 1 = 0")
        .Columns({FakeColumn::Text("ENAME", 10), FakeColumn::Text("JOB", 9)});
    CountFetchedEvents();
    Bind("select ename, job from emp where 1 = 0");
    testsupport::ProcessPending();

    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetColLabelValue(1), "JOB");
    EXPECT_FALSE(table->CanFetchMore());
    EXPECT_EQ(fetchedEvents, 0);
}

TEST_F(caDataGridTableFetchTest, ExactlyTwentyRowsFillTheFirstBatchAndTheNextFetchFindsTheEnd)
{
    ScriptNumbers("select n from t", 20);
    CountFetchedEvents();
    Bind("select n from t");
    EXPECT_TRUE(testsupport::WaitFor([&] { return fetchedEvents == 1; }));
    EXPECT_EQ(lastFetched, 20);
    EXPECT_EQ(grid->GetNumberRows(), 20);
    // Twenty rows exactly fill the first batch, so the table cannot yet tell that no 21st row
    // exists and still reports more; nothing asked past the limit, so it wants none.
    EXPECT_TRUE(table->CanFetchMore());
    EXPECT_FALSE(table->WantsMoreRows());

    // This fetch finds the end: the row count stays 20, CanFetchMore turns false and no second
    // event is sent for the empty batch.
    table->FetchRows();
    testsupport::ProcessPending();
    EXPECT_FALSE(table->CanFetchMore());
    EXPECT_EQ(grid->GetNumberRows(), 20);
    EXPECT_EQ(fetchedEvents, 1);
}

TEST_F(caDataGridTableFetchTest, AskingForARowRaisesTheLimitToTheNextButOneBlock)
{
    // Reading row r raises the limit to the end of the block after r's own, in blocks of 20: row
    // 19 is in block 0, giving (0 + 2) * 20 = 40, and row 35 is in block 1, giving (1 + 2) * 20 =
    // 60.
    ScriptNumbers("select n from t", 200);
    Bind("select n from t");
    ASSERT_EQ(table->GetNumberRows(), 20);
    EXPECT_FALSE(table->WantsMoreRows());

    // Row 19 allows rows up to 40; rows beyond what is loaded raise nothing.
    table->GetValue(19, 0);
    table->GetValue(150, 0);
    // FetchRows is repeated while the table wants rows, so the loop stops once the limit is
    // loaded; had row 150 counted, the same rule would have gone on to 180.
    while (table->WantsMoreRows())
        table->FetchRows();
    EXPECT_EQ(grid->GetNumberRows(), 40);

    // Row 35 allows 60; asking for row 0 afterwards lowers nothing.
    table->GetValue(35, 0);
    table->GetValue(0, 0);
    while (table->WantsMoreRows())
        table->FetchRows();
    EXPECT_EQ(grid->GetNumberRows(), 60);
    // Row 59 holds 60 because the script counts from 1; 140 of the 200 rows stay unread, so more
    // can still be fetched.
    EXPECT_EQ(table->GetValue(59, 0), "60");
    EXPECT_TRUE(table->CanFetchMore());
}

TEST_F(caDataGridTableFetchTest, FetchAllReadsEveryRowInOneBatchAndKeepsTheFlag)
{
    ScriptNumbers("select n from t", 250);
    CountFetchedEvents();
    Bind("select n from t");
    table->SetFetchAll(true);
    table->FetchAll();
    EXPECT_TRUE(testsupport::WaitFor([&] { return lastFetched == 250; }));
    EXPECT_EQ(grid->GetNumberRows(), 250);
    EXPECT_EQ(table->GetValue(249, 0), "250");
    EXPECT_FALSE(table->CanFetchMore());
    EXPECT_TRUE(table->IsFetchAll());
}

TEST_F(caDataGridTableFetchTest, FetchAllWithoutTheFlagStopsAtTheFetchLimit)
{
    ScriptNumbers("select n from t", 100);
    Bind("select n from t");
    table->GetValue(19, 0);  // limit 40
    // Without SetFetchAll, FetchAll reads only up to the limit of 40 set by row 19, leaving 60 of
    // the 100 scripted rows unread.
    table->FetchAll();
    EXPECT_EQ(grid->GetNumberRows(), 40);
}

TEST_F(caDataGridTableFetchTest, AFailingFetchKeepsTheRowsShowsOneBoxAndEndsTheResult)
{
    // FetchError(25, ...) leaves 25 rows delivered before the failure, as the row count below
    // checks; the queued OK answers the one error box the test expects.
    ScriptNumbers("select n from t", 30).FetchError(25, 3113, "end-of-file on communication channel");
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);

    Bind("select n from t");
    table->GetValue(19, 0);
    // Reading row 19 sets the limit to 40, so the loop asks for the second batch, which stops at
    // the scripted failure.
    while (table->WantsMoreRows())
        table->FetchRows();
    // A further fetch after the failure must add no rows and show no second box, which the counts
    // below check.
    table->FetchRows();

    EXPECT_EQ(grid->GetNumberRows(), 25);
    EXPECT_FALSE(table->CanFetchMore());
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].message, "A system error occurred!");
    EXPECT_EQ(answers.Shown()[0].title, "Error");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Find("ORA-03113"), wxNOT_FOUND);
}

TEST_F(caDataGridTableFetchTest, ClearAndRequeryKeepTheGridInStepWithTheTable)
{
    ScriptNumbers("select n from t", 30);
    Bind("select n from t");
    ASSERT_EQ(grid->GetNumberRows(), 20);
    table->Clear();
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 0);
    // Reading goes on from where the query stands.
    table->Requery();
    EXPECT_EQ(grid->GetNumberCols(), 1);
    // Of the 30 scripted rows the first batch took 20, so Requery shows the remaining 10, starting
    // with 21.
    EXPECT_EQ(grid->GetNumberRows(), 10);
    EXPECT_EQ(table->GetValue(0, 0), "21");
}

TEST_F(caDataGridTableFetchTest, CellsShowCopyAndQuoteByColumnKind)
{
    dbdriver::DateTime hired{1981, 2, 20, 0, 0, 0};
    fake.On("select * from kinds")
        .Columns({FakeColumn::Text("NAME", 20), FakeColumn::Number("BIG", 38, 3), FakeColumn::Number("N"),
                  FakeColumn::Date("HIRED"), FakeColumn::Lob("NOTES", dbdriver::Clob),
                  FakeColumn::Lob("PICTURE", dbdriver::Blob), FakeColumn::Long("TEXT"), FakeColumn::Cursor("CUR"),
                  FakeColumn::File("DOC")})
        .Row({"O'Brien", Datum::FromNumberText("12345678901234567890123.125"), nullptr, Datum::FromDate(hired),
              Datum::FromClob("long notes"), Datum::FromBlob({1, 2}), Datum::FromLongText("long text"), nullptr,
              nullptr});
    Bind("select * from kinds");

    // FormatParts gets month 1 for a date built with month 2, while the literal below reads 02, so
    // the two take the month on different bases.
    const wxString hiredText = caOptions::FormatParts(1981, 1, 20, 0, 0, 0);
    // Each case gives the shown, copied and literal text of one column: large values show only
    // their kind yet copy their content, BLOB bytes 1 and 2 copy as 0102, and a quote is doubled
    // in the literal.
    const struct {
        int col;
        const char* shown;
        wxString copied;
        wxString literal;
    } cases[] = {
        {0, "O'Brien", "O'Brien", "'O''Brien'"},
        {1, "12345678901234567890123.125", "12345678901234567890123.125", "12345678901234567890123.125"},
        {2, "", "", "NULL"},
        {4, "(CLOB)", "long notes", "'long notes'"},
        {5, "(BLOB)", "0102", "'0102'"},
        {6, "(LONG)", "long text", "'long text'"},
        {8, "(BFILE)", "", "NULL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table->GetValue(0, c.col), c.shown) << c.col;
        EXPECT_EQ(table->GetCellText(0, c.col), c.copied) << c.col;
        EXPECT_EQ(table->GetCellSqlLiteral(0, c.col), c.literal) << c.col;
        EXPECT_FALSE(table->IsCellNull(0, c.col)) << c.col;
    }
    EXPECT_EQ(table->GetValue(0, 3), hiredText);
    EXPECT_EQ(table->GetCellSqlLiteral(0, 3), "TO_DATE('1981-02-20 00:00:00','YYYY-MM-DD HH24:MI:SS')");
    EXPECT_EQ(table->GetValue(0, 7), "(CURSOR)");
    // Outside the rows.
    EXPECT_EQ(table->GetValue(1, 0), "");
    // Row 1 is past the one scripted row and column 9 past columns 0 to 8; each gives empty text
    // rather than a failure.
    EXPECT_EQ(table->GetCellText(0, 9), "");
    EXPECT_EQ(table->GetCellSqlLiteral(1, 0), "");
}

TEST_F(caDataGridTableFetchTest, TypedAccessGivesExactNumbersAndNoValueForNull)
{
    fake.On("select a, b, c from t")
        .Columns({FakeColumn::Number("A"), FakeColumn::Number("B", 10, 2), FakeColumn::Text("C")})
        .Row({Datum::FromNumberText("-2147483648"), Datum::FromNumberText("12.25"), "x"})
        .Row({nullptr, nullptr, nullptr});
    Bind("select a, b, c from t");

    EXPECT_TRUE(table->CanGetValueAs(0, 0, wxGRID_VALUE_NUMBER));
    EXPECT_EQ(table->GetValueAsLong(0, 0), -2147483648L);
    EXPECT_FALSE(table->CanGetValueAs(0, 1, wxGRID_VALUE_NUMBER));
    EXPECT_TRUE(table->CanGetValueAs(0, 1, wxGRID_VALUE_FLOAT));
    EXPECT_DOUBLE_EQ(table->GetValueAsDouble(0, 1), 12.25);
    EXPECT_FALSE(table->CanGetValueAs(0, 2, wxGRID_VALUE_NUMBER));
    EXPECT_TRUE(table->CanGetValueAs(0, 2, wxGRID_VALUE_STRING));
    // NULL has no number: it is told, not coded as one.
    for (const wxString type : {wxGRID_VALUE_NUMBER, wxGRID_VALUE_FLOAT}) {
        EXPECT_FALSE(table->CanGetValueAs(1, 0, type));
        EXPECT_FALSE(table->CanGetValueAs(1, 1, type));
    }
    EXPECT_EQ(table->GetValue(1, 0), "");
    EXPECT_EQ(table->GetCellSqlLiteral(1, 1), "NULL");
    // GetTypeName still names string for a number column; the numeric kinds appear through
    // CanGetValueAs instead.
    EXPECT_EQ(table->GetTypeName(0, 0), wxGRID_VALUE_STRING);
}

TEST_F(caDataGridTableFetchTest, AttributesFollowTheColumnKindAndTheEditableFlag)
{
    fake.On("select * from t")
        .Columns({FakeColumn::Number("I", 5, 0), FakeColumn::Number("D", 7, 2), FakeColumn::Text("T"),
                  FakeColumn::Date("W"), FakeColumn::Lob("L", dbdriver::Clob), FakeColumn::Text("ROWID", 18)})
        .Row({1, 2.5, "t", nullptr, "clob", "AAAR1"});
    Bind("select * from t", true);

    auto attr = [&](int col) { return wxGridCellAttrPtr(table->GetAttr(0, col, wxGridCellAttr::Any)); };
    int horizontal = 0, vertical = 0;
    attr(0)->GetAlignment(&horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_RIGHT);
    EXPECT_EQ(vertical, wxALIGN_CENTRE);
    EXPECT_NE(attr(0).get(), attr(1).get());
    for (int col : {0, 1, 2, 3})
        EXPECT_FALSE(attr(col)->IsReadOnly()) << col;
    EXPECT_TRUE(attr(4)->IsReadOnly());
    // Each kind has its editor; large values have none in place.
    auto editorOf = [&](int col) { return wxGridCellEditorPtr(attr(col)->GetEditor(grid, 0, col)); };
    EXPECT_NE(dynamic_cast<caGridCellNumberEditor*>(editorOf(0).get()), nullptr);
    EXPECT_NE(dynamic_cast<caGridCellFloatEditor*>(editorOf(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<caGridCellTextEditor*>(editorOf(2).get()), nullptr);
    EXPECT_NE(dynamic_cast<caGridCellDatePickerEditor*>(editorOf(3).get()), nullptr);
    EXPECT_FALSE(attr(4)->HasEditor());
    // A text column with no size reports 4000, NUMBER(7,2) reports the type text double, and
    // column 9, past the six columns, is unknown.
    EXPECT_EQ(table->GetCellColumn(2).size, 4000);
    EXPECT_EQ(table->GetCellColumn(1).typeText, "double");
    EXPECT_FALSE(table->GetCellColumn(9).known);

    table->SetEditable(false);
    for (int col : {0, 1, 2, 3, 4})
        EXPECT_TRUE(attr(col)->IsReadOnly()) << col;
}

TEST_F(caDataGridTableFetchTest, AnEditableResultHidesItsRowidColumn)
{
    // BindEmp comes from the support code; its result has a ROWID at index 2 that the grid does
    // not count among its columns.
    BindEmp();
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(table->GetColLabelValue(2), "ROWID");
    EXPECT_EQ(table->GetColLabelValue(3), "");
    // Turning editing off shows it, on hides it again: the grid always follows.
    table->SetEditable(false);
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetCellValue(0, 2), "AAAR1");
    table->SetEditable(true);
    EXPECT_EQ(grid->GetNumberCols(), 2);
}
