// Writing an edited result back by ROWID on the scripted fake: the lock before the first change,
// the UPDATE, INSERT and DELETE texts with their binds, exactly one row each, undo, and the
// pending change kept when the database refuses it.
#include "caDataGridTableTestSupport.h"

#include <regex>

using namespace resulttest;
using dbdriver::DataType;
using dbdriver::Datum;

namespace {

// These are the texts the fake records as sent. They lack the <type> markers the caRowSql builders
// write, as the UpdateRow result in the first test shows next to its recorded UPDATE.
const char* const kLock = "SELECT * FROM emp WHERE ROWID = :ID for update nowait";
const char* const kUpdateSal = "UPDATE emp SET SAL = :SAL WHERE ROWID = :dev_rowid";
const char* const kDelete = "DELETE emp WHERE ROWID = :ID";

// Every test starts with the three-row EMP result bound editable and with the binding's statements
// already drained, so each later Sent() sees only what the edits caused.
class caDataGridTableWriteTest : public ResultTableTest {
protected:
    void SetUp() override
    {
        ResultTableTest::SetUp();
        BindEmp();
        // This discards the EMP query and its fetch from the records, leaving the first Sent() in
        // a test empty of them.
        Sent();
    }

    // The lock of a row answers with `rows` rows.
    testsupport::FakeScript& ScriptLock(const wxString& rowid, int rows = 1)
    {
        // The script only answers when ID is bound to the given ROWID. With rows at 0, the lock
        // finds no row, as it would for a row another session deleted.
        auto& script = fake.On(kLock).ExpectBind("ID", rowid).Columns({FakeColumn::Text("ENAME")});
        for (int i = 0; i < rows; ++i)
            script.Row({"x"});
        return script;
    }

    // Every row the table and the grid hold, as the grid shows them: both always agree.
    std::vector<wxString> Names()
    {
        // Any mismatch between the grid's and the table's row count fails the test here, before
        // the names are compared.
        EXPECT_EQ(grid->GetNumberRows(), table->GetNumberRows());
        return Column(0);
    }

    static bool IsErrorLine(const wxString& line, const wxString& message)
    {
        // A line counts only if it opens with an hh:mm:ss time followed by " ERROR : " and
        // contains the message somewhere after that.
        return std::regex_match(line.ToStdString(), std::regex("\\d\\d:\\d\\d:\\d\\d ERROR : .*")) &&
               line.Find(message) != wxNOT_FOUND;
    }
};

}  // namespace

TEST_F(caDataGridTableWriteTest, AChangeLocksTheRowAndOneUpdateWritesTheChangedColumnExactly)
{
    ScriptLock("AAAR2");
    fake.On(kUpdateSal).ExpectBind("dev_rowid", "AAAR2").AffectedRows(1);

    // Setting the value sends the lock straight away, but no UPDATE is sent until SaveRow.
    table->SetValue(1, 1, "2975.50");
    const auto lock = Sent();
    ASSERT_EQ(lock.size(), 1u);
    EXPECT_EQ(lock[0].sql, kLock);
    EXPECT_EQ(lock[0].Bind("ID")->value.text, "AAAR2");
    EXPECT_EQ(table->GetValue(1, 1), "2975.50");
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_FALSE(table->IsRowInserted());
    EXPECT_EQ(table->GetEditRow(), 1);

    wxString sql;
    std::vector<caValue> binds;
    // UpdateRow only builds the text and binds. Sent() after SaveRow finds exactly one statement,
    // so building them sent nothing.
    table->UpdateRow(sql, binds);
    EXPECT_EQ(sql, "UPDATE emp SET SAL = :SAL<double> WHERE ROWID = :dev_rowid<CHAR[25]>");
    ASSERT_EQ(binds.size(), 2u);
    // The value binds come first and the ROWID last, so with one changed column the ROWID sits at
    // index 1.
    EXPECT_EQ(binds[1].AsString(), "AAAR2");

    EXPECT_TRUE(table->SaveRow());
    const auto update = Sent();
    ASSERT_EQ(update.size(), 1u);
    ASSERT_TRUE(update[0].answered);
    // SAL is bound as a number, but it keeps the text as typed, "2975.50", rather than a
    // reformatted value.
    const Datum& sal = update[0].Bind("SAL")->value;
    EXPECT_EQ(sal.type, DataType::Number);
    EXPECT_EQ(sal.text, "2975.50");
    EXPECT_FALSE(table->IsRowModified());
    // A successful save ends the edit, and -1 means no row is pending.
    EXPECT_EQ(table->GetEditRow(), -1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(caDataGridTableWriteTest, UndoPutsBackTheFetchedValueAfterSeveralEdits)
{
    ScriptLock("AAAR1");
    table->SetValue(0, 1, "900");
    table->SetValue(0, 1, "1000");
    table->SetValue(0, 0, "SMYTHE");
    // Undo goes back to the fetched values, not to the edit before the last one. After the edits
    // 900 and 1000, SAL returns to 800.
    table->CancelRowChanges();
    EXPECT_EQ(table->GetValue(0, 0), "SMITH");
    EXPECT_EQ(table->GetValue(0, 1), "800");
    EXPECT_FALSE(table->IsRowModified());
    for (const wxString& sql : SentTexts())
        EXPECT_EQ(sql, kLock);
    // Nothing left to write.
    EXPECT_TRUE(table->SaveRow());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(caDataGridTableWriteTest, ARowLockedElsewhereRefusesTheChangeAndSaysWhy)
{
    // The fake fails with error number 54, and the Output line shows it as ORA-00054, zero-padded
    // to five digits.
    fake.On(kLock).Fail(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    table->SetValue(0, 1, "900");
    // A refused lock leaves the cell at its fetched value, and no change is pending.
    EXPECT_EQ(table->GetValue(0, 1), "800");
    EXPECT_FALSE(table->IsRowModified());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(IsErrorLine(errors[0], "ORA-00054: resource busy")) << errors[0];
}

// Each statement keyed by a ROWID must touch one row; the change stays pending when it does not.
TEST_F(caDataGridTableWriteTest, EveryWriteMustTouchExactlyOneRow)
{
    // A row another session deleted: the lock finds nothing and the edit is refused.
    ScriptLock("AAAR1", 0);
    table->SetValue(0, 1, "900");
    EXPECT_EQ(table->GetValue(0, 1), "800");
    EXPECT_FALSE(table->IsRowModified());
    EXPECT_TRUE(IsErrorLine(Errors().back(), "0 rows matched ROWID AAAR1"));

    // An UPDATE that changes no row, or two, is not a save.
    for (int changed : {0, 2}) {
        ScriptLock("AAAR2").Times(1);
        fake.On(kUpdateSal).AffectedRows(changed).Times(1);
        table->SetValue(1, 1, "1700");
        ASSERT_TRUE(table->IsRowModified());
        // A count other than one is a failure even without a database error. The typed 1700 stays
        // pending, and the message reports the count, for example "2 rows matched ROWID AAAR2".
        EXPECT_FALSE(table->SaveRow()) << changed;
        EXPECT_TRUE(table->IsRowModified());
        EXPECT_EQ(table->GetValue(1, 1), "1700");
        EXPECT_TRUE(IsErrorLine(Errors().back(), wxString::Format("%d rows matched ROWID AAAR2", changed)));
        table->CancelRowChanges();
        EXPECT_EQ(table->GetValue(1, 1), "1600");
    }

    // A DELETE that removes no row keeps the row.
    ScriptLock("AAAR3");
    // The lock succeeds but the DELETE touches nothing, so DeleteRows reports failure and WARD
    // stays in the table.
    fake.On(kDelete).AffectedRows(0);
    EXPECT_FALSE(grid->DeleteRows(2, 1));
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "ALLEN", "WARD"}));
}

TEST_F(caDataGridTableWriteTest, AFailedSaveKeepsTheChangeUntilItIsUndone)
{
    ScriptLock("AAAR3");
    fake.On(kUpdateSal).Fail(1438, "value larger than specified precision allowed for this column");
    // WARD's SAL was fetched as null, which is why the undo further down gives back an empty cell.
    table->SetValue(2, 1, "123456789");
    EXPECT_FALSE(table->SaveRow());
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_EQ(table->GetEditRow(), 2);
    EXPECT_TRUE(IsErrorLine(Errors().back(), "ORA-01438"));
    // A second try sends the same statement again.
    EXPECT_FALSE(table->SaveRow());
    EXPECT_EQ(SentTexts().back(), kUpdateSal);
    table->CancelRowChanges();
    EXPECT_EQ(table->GetValue(2, 1), "");
    EXPECT_FALSE(table->IsRowModified());
}

TEST_F(caDataGridTableWriteTest, ANewRowIsInsertedWithBoundValuesAndTakesItsNewRowid)
{
    // The blank row goes in at index 1, pushing ALLEN and WARD down to rows 2 and 3.
    ASSERT_TRUE(grid->InsertRows(1, 1));
    EXPECT_TRUE(table->IsRowInserted());
    EXPECT_FALSE(table->IsRowModified());
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "", "ALLEN", "WARD"}));

    table->SetValue(1, 0, "O'Brien");
    table->SetValue(1, 1, "-2147483648");
    EXPECT_TRUE(Sent().empty());  // a new row needs no lock
    EXPECT_TRUE(table->IsRowModified());

    wxString sql;
    std::vector<caValue> binds;
    table->InsertRow(sql, binds);
    EXPECT_EQ(sql, "INSERT INTO emp(ENAME,SAL) VALUES (:ENAME<char[11],in>,:SAL<double,in>) RETURNING ROWID "
                   "INTO :DEVL_ID<CHAR[25],out>");

    // The single answered row is the ROWID returned by RETURNING, which the table writes into the
    // row's ROWID column (column 2).
    fake.On("INSERT INTO emp(ENAME,SAL) VALUES (:ENAME,:SAL) RETURNING ROWID INTO :DEVL_ID")
        .ExpectBind("ENAME", "O'Brien")
        .AffectedRows(1)
        .Row({"AAAR9"});
    EXPECT_TRUE(table->SaveRow());
    const auto insert = Sent();
    ASSERT_EQ(insert.size(), 1u);
    ASSERT_TRUE(insert[0].answered);
    EXPECT_EQ(insert[0].Bind("SAL")->value.type, DataType::Number);
    // The value bound is the typed text -2147483648, unchanged, with the number type.
    EXPECT_EQ(insert[0].Bind("SAL")->value.text, "-2147483648");
    EXPECT_EQ(table->GetCellText(1, 2), "AAAR9");
    EXPECT_FALSE(table->IsRowInserted());
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "O'Brien", "ALLEN", "WARD"}));

    // From now on it is a stored row like any other.
    ScriptLock("AAAR9");
    table->SetValue(1, 1, "10");
    EXPECT_EQ(SentTexts(), std::vector<wxString>{kLock});
}

TEST_F(caDataGridTableWriteTest, ANewRowLeftEmptyIsDroppedWithoutAStatement)
{
    // The appended row becomes the edit row at index 3. Saving it while it is still empty removes
    // it and sends nothing.
    ASSERT_TRUE(grid->AppendRows(1));
    EXPECT_EQ(table->GetEditRow(), 3);
    EXPECT_TRUE(table->SaveRow());
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "ALLEN", "WARD"}));
    EXPECT_FALSE(table->IsRowInserted());
    // Undo removes a new row too.
    ASSERT_TRUE(grid->InsertRows(0, 1));
    table->SetValue(0, 0, "KING");
    // Undo on a new row removes the row itself, even after a value was typed into it.
    table->CancelRowChanges();
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "ALLEN", "WARD"}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(caDataGridTableWriteTest, ADeletedRowIsLockedDeletedByItsRowidAndLeavesTheTable)
{
    ScriptLock("AAAR2");
    fake.On(kDelete).ExpectBind("ID", "AAAR2").AffectedRows(1);
    EXPECT_TRUE(grid->DeleteRows(1, 1));
    // The row is locked first and then deleted, in that order, both by its ROWID.
    EXPECT_EQ(SentTexts(), (std::vector<wxString>{kLock, kDelete}));
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "WARD"}));
}

TEST_F(caDataGridTableWriteTest, ChangingAnotherRowStoresThePendingChangeFirst)
{
    ScriptLock("AAAR1");
    ScriptLock("AAAR2");
    // Times(1) uses this UPDATE up, so the failing script further down is the one that answers the
    // next save.
    fake.On(kUpdateSal).ExpectBind("dev_rowid", "AAAR1").AffectedRows(1).Times(1);
    table->SetValue(0, 1, "900");
    Sent();
    table->SetValue(1, 1, "1700");
    // Moving the edit to row 1 first saves row 0's pending change, and only then locks row 1.
    EXPECT_EQ(SentTexts(), (std::vector<wxString>{kUpdateSal, kLock}));
    EXPECT_EQ(table->GetEditRow(), 1);

    // When that save fails, the other row is not touched.
    fake.On(kUpdateSal).Fail(1, "unique constraint (SCOTT.PK) violated");
    // Row 1's change is still pending and its save fails here, so the edit to row 2 is refused.
    // WARD stays, and row 1 remains the edit row.
    table->SetValue(2, 0, "WARDEN");
    EXPECT_EQ(table->GetValue(2, 0), "WARD");
    EXPECT_EQ(table->GetEditRow(), 1);
}

TEST_F(caDataGridTableWriteTest, ADuplicatedRowInsertsEveryColumnWithAnEmptyBlob)
{
    fake.On("select name, pic, rowid from pics")
        .Columns({FakeColumn::Text("NAME", 20), FakeColumn::Lob("PIC", dbdriver::Blob), FakeColumn::Text("ROWID", 18)})
        .Row({"logo", Datum::FromBlob({1, 2, 3}), "AAAP1"});
    Bind("select name, pic, rowid from pics", true);

    // The copy goes in at index 0, moving the original, with its ROWID AAAP1, to row 1. The copy
    // starts out as an inserted row with a pending change.
    ASSERT_TRUE(table->DuplicateRow(0));
    EXPECT_EQ(grid->GetNumberRows(), 2);
    EXPECT_TRUE(table->IsRowInserted());
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_EQ(table->GetValue(0, 0), "logo");
    EXPECT_EQ(table->GetCellText(1, 2), "AAAP1");

    fake.On("INSERT INTO pics(NAME,PIC) VALUES (:NAME,:PIC) RETURNING ROWID INTO :DEVL_ID")
        .ExpectBind("NAME", "logo")
        .AffectedRows(1)
        .Row({"AAAP2"});
    // This clears the records of binding the pics query, so the next Sent() holds only the INSERT.
    Sent();
    EXPECT_TRUE(table->SaveRow());
    const auto insert = Sent();
    ASSERT_EQ(insert.size(), 1u);
    ASSERT_TRUE(insert[0].answered);
    const Datum& pic = insert[0].Bind("PIC")->value;
    // The source row's blob held three bytes, yet the copy inserts an empty LOB.
    EXPECT_EQ(pic.type, DataType::Lob);
    EXPECT_TRUE(pic.bytes.empty());
    EXPECT_EQ(table->GetCellText(0, 2), "AAAP2");
}

TEST_F(caDataGridTableWriteTest, AResultThatIsNotEditableWritesNothing)
{
    // With editing turned off, every write path below refuses. SaveRow still returns true because
    // nothing is pending.
    table->SetEditable(false);
    table->SetValue(0, 0, "KING");
    EXPECT_EQ(table->GetValue(0, 0), "SMITH");
    EXPECT_FALSE(table->CanSetValueAs(0, 0, wxGRID_VALUE_STRING));
    EXPECT_FALSE(grid->InsertRows(0, 1));
    EXPECT_FALSE(grid->DeleteRows(0, 1));
    EXPECT_FALSE(table->DuplicateRow(0));
    EXPECT_TRUE(table->SaveRow());
    EXPECT_EQ(Names(), (std::vector<wxString>{"SMITH", "ALLEN", "WARD"}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(caDataGridTableWriteTest, AJoinDeclaredEditableStillWritesNothing)
{
    const char* join = "select e.ename, d.dname, e.rowid from emp e, dept d";
    fake.On(join)
        .Columns({FakeColumn::Text("ENAME", 10), FakeColumn::Text("DNAME", 14), FakeColumn::Text("ROWID", 18)})
        .Row({"SMITH", "RESEARCH", "AAAR1"});
    Bind(join, true);
    Sent();
    // A join names no single table, so the table name is empty even though the result was bound as
    // editable. Each edit is then refused with a "cannot be written back" error.
    EXPECT_EQ(table->GetTableName(), "");
    table->SetValue(0, 1, "SALES");
    EXPECT_EQ(table->GetValue(0, 1), "RESEARCH");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(IsErrorLine(Errors().back(), "cannot be written back"));
}
