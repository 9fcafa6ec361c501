// Editing SCOTT.EMP on the local database end to end: rows changed, inserted, duplicated and
// deleted through the result table, committed, and read back by a second session; a row another
// session holds cannot be changed.
#include "caDataGridTableTestSupport.h"

#include "db/caSqlUtil.h"

#include <map>

using namespace resulttest;

namespace {

class caDataGridTableLocalTest : public LocalResultTest {
protected:
    caGrid* grid = nullptr;
    caDataGridTable* table = nullptr;

    // EMP as the worksheet shows an updatable SELECT: with the ROWID it appends.
    void BindEmp()
    {
        grid = new caGrid(frame, wxID_ANY);
        Show();
        wxString sql;
        ASSERT_TRUE(AddRowIdToSelect("select empno, ename, sal from emp where empno > 0 order by empno", sql));
        table = new caDataGridTable(new caQuery(session.get(), sql));
        table->SetEditable(true);
        grid->SetTable(table, true);
        table->Requery();
        ASSERT_EQ(table->GetNumberRows(), 14);
        ASSERT_EQ(grid->GetNumberCols(), 3);
    }

    int RowOf(const wxString& empno)
    {
        for (int row = 0; row < table->GetNumberRows(); ++row)
            if (table->GetValue(row, 0) == empno)
                return row;
        ADD_FAILURE() << "no row for " << empno;
        return -1;
    }

    // EMPNO -> "ENAME SAL" as another session reads them.
    static std::map<wxString, wxString> ReadBack(caConnection& reader)
    {
        std::map<wxString, wxString> rows;
        caQuery q(&reader, "select empno, ename, sal from emp");
        while (!q.eof()) {
            const wxString empno = q.next().AsString();
            const wxString ename = q.next().AsString();
            rows[empno] = ename + " " + q.next().AsString();
        }
        return rows;
    }
};

}  // namespace

TEST_F(caDataGridTableLocalTest, EditedRowsAreCommittedAndReadBackBySecondSession)
{
    BindEmp();

    // A salary.
    table->SetValue(RowOf("7369"), 2, "812.25");
    ASSERT_TRUE(table->SaveRow()) << output.Lines().back().text;

    // A new row, with a quote in its name.
    ASSERT_TRUE(grid->AppendRows(1));
    const int added = table->GetNumberRows() - 1;
    table->SetValue(added, 0, "9001");
    table->SetValue(added, 1, "O'BRIEN");
    table->SetValue(added, 2, "-12345.67");
    ASSERT_TRUE(table->SaveRow()) << output.Lines().back().text;
    EXPECT_FALSE(table->GetCellText(added, 3).empty());

    // A copy of KING: the key must change before it can be stored; a refused save keeps it.
    const int king = RowOf("7839");
    ASSERT_TRUE(table->DuplicateRow(king));
    EXPECT_FALSE(table->SaveRow());
    EXPECT_NE(output.Lines().back().text.Find("ORA-00001"), wxNOT_FOUND) << output.Lines().back().text;
    EXPECT_TRUE(table->IsRowInserted());
    table->SetValue(king, 0, "9002");
    ASSERT_TRUE(table->SaveRow()) << output.Lines().back().text;

    // MILLER leaves.
    ASSERT_TRUE(grid->DeleteRows(RowOf("7934"), 1));
    EXPECT_EQ(grid->GetNumberRows(), table->GetNumberRows());
    EXPECT_EQ(table->GetNumberRows(), 15);

    session->commit();
    auto reader = Open();
    const auto rows = ReadBack(*reader);
    EXPECT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.at("7369"), "SMITH 812.25");
    EXPECT_EQ(rows.at("9001"), "O'BRIEN -12345.67");
    EXPECT_EQ(rows.at("9002"), "KING 5000");
    EXPECT_EQ(rows.count("7934"), 0u);
    EXPECT_EQ(rows.at("7839"), "KING 5000");
}

TEST_F(caDataGridTableLocalTest, ARowHeldByAnotherSessionCannotBeChanged)
{
    BindEmp();
    auto other = Open();
    other->execute("UPDATE emp SET sal = sal + 1 WHERE empno = 7499");

    const int allen = RowOf("7499");
    table->SetValue(allen, 2, "1");
    EXPECT_EQ(table->GetValue(allen, 2), "1600");
    EXPECT_FALSE(table->IsRowModified());
    ASSERT_FALSE(output.Lines().empty());
    EXPECT_NE(output.Lines().back().text.Find(" ERROR : ORA-00054"), wxNOT_FOUND) << output.Lines().back().text;
    EXPECT_EQ(output.Lines().back().page, session->GetDisplayName());

    // Once the other session lets go, the change goes through.
    other->rollback();
    table->SetValue(allen, 2, "1");
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_TRUE(table->SaveRow()) << output.Lines().back().text;
    session->rollback();
}
