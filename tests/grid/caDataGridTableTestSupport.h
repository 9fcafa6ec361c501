// What the result-table tests share: a session on the scripted fake, a shown grid to bind a table
// to, and the EMP result the write-back tests edit.
#pragma once
#include "db/caConnectionTestSupport.h"
#include "db/caQuery.h"
#include "grid/caDataGridTable.h"
#include "grid/caGrid.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace resulttest {

namespace FakeColumn = testsupport::FakeColumn;
using testsupport::FakeCell;

// The EMP query of the write-back tests, with the ROWID the worksheet appends.
inline const char* const kEmpSql = "select ename, sal, rowid from emp";

class ResultTableTest : public sessiontest::SessionTest {
protected:
    std::unique_ptr<caConnection> session;
    sessiontest::RecordingOutput output;
    wxFrame* frame = nullptr;
    caGrid* grid = nullptr;
    caDataGridTable* table = nullptr;  // owned by the grid once bound

    void SetUp() override
    {
        session = Open();
        frame = new wxFrame(nullptr, wxID_ANY, "result table test", wxDefaultPosition, wxSize(600, 400));
        grid = MakeGrid(frame);
        frame->Show();
        testsupport::ProcessPending();
    }

    void TearDown() override
    {
        frame->Destroy();
        testsupport::ProcessPending();
        session.reset();
    }

    virtual caGrid* MakeGrid(wxWindow* parent) { return new caGrid(parent, wxID_ANY); }

    // A table around the query of sql, bound to the grid, with its first batch read.
    caDataGridTable* Bind(const wxString& sql, bool editable = false)
    {
        table = new caDataGridTable(new caQuery(session.get(), sql));
        table->SetEditable(editable);
        grid->SetTable(table, true);
        table->Requery();
        return table;
    }

    // EMP with three rows.
    void ScriptEmp()
    {
        fake.On(kEmpSql)
            .Columns({FakeColumn::Text("ENAME", 10), FakeColumn::Number("SAL", 7, 2), FakeColumn::Text("ROWID", 18)})
            .Row({"SMITH", 800.0, "AAAR1"})
            .Row({"ALLEN", 1600.0, "AAAR2"})
            .Row({"WARD", nullptr, "AAAR3"});
    }

    caDataGridTable* BindEmp()
    {
        ScriptEmp();
        return Bind(kEmpSql, true);
    }

    // The statements sent since the last call, without the session's logon statement.
    std::vector<testsupport::RecordedStatement> Sent()
    {
        std::vector<testsupport::RecordedStatement> sent;
        for (const auto& s : fake.Executed())
            if (s.sql != sessiontest::kNlsDateSql)
                sent.push_back(s);
        fake.ClearRecords();
        return sent;
    }

    std::vector<wxString> SentTexts()
    {
        std::vector<wxString> texts;
        for (const auto& s : Sent())
            texts.push_back(s.sql);
        return texts;
    }

    // The Output lines of level error on the session's page.
    std::vector<wxString> Errors()
    {
        std::vector<wxString> lines;
        for (const auto& line : output.Lines())
            if (line.level == 0 && line.page == session->GetDisplayName())
                lines.push_back(line.text);
        return lines;
    }

    // The table's rows of one column, as display texts.
    std::vector<wxString> Column(int col)
    {
        std::vector<wxString> texts;
        for (int row = 0; row < table->GetNumberRows(); ++row)
            texts.push_back(table->GetValue(row, col));
        return texts;
    }
};

// Sessions on a local database of their own per test, in a scratch per-user folder.
class LocalResultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<caConnection> Open();
    // Shows the frame with the grid the test made in it.
    void Show();

    wxString database;
    std::unique_ptr<caConnection> session;
    sessiontest::RecordingOutput output;
    wxFrame* frame = nullptr;

private:
    static testsupport::TempDir* s_folder;
};

}  // namespace resulttest
