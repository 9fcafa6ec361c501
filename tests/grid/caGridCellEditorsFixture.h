// Shared pieces of the cell editor tests: a table of typed columns that keeps NULL as a flag and
// records every write, a shown grid whose columns carry the editors their kinds take, and a
// recorder of Output pane lines.
#pragma once
#include "caGridTestFixture.h"
#include "db/driver/DriverTypes.h"
#include "grid/caGridCellEditors.h"
#include "support/OutputRecorder.h"

#include <optional>

namespace editortest {

using dbdriver::DataType;

inline caCellColumn Column(DataType type, const wxString& typeText, int size = 0, bool nullable = true)
{
    caCellColumn column;
    column.type = static_cast<int>(type);
    column.typeText = typeText;
    column.name = "C" + typeText;
    column.size = size;
    column.nullable = nullable;
    column.known = true;
    return column;
}

struct Write {
    int row, col;
    std::optional<wxString> value;  // nullopt: NULL
};

class TypedTable : public caGridTableBase, public caCellEditorTable {
public:
    TypedTable(std::vector<caCellColumn> columns, int rows)
        : m_columns(std::move(columns)), m_cells(rows, std::vector<std::optional<wxString>>(m_columns.size()))
    {
    }

    int GetNumberRows() override { return static_cast<int>(m_cells.size()); }
    int GetNumberCols() override { return static_cast<int>(m_columns.size()); }
    wxString GetValue(int row, int col) override { return m_cells[row][col].value_or(wxString()); }
    void SetValue(int row, int col, const wxString& value) override
    {
        m_cells[row][col] = value;
        writes.push_back({row, col, value});
    }
    caCellColumn GetCellColumn(int col) override { return m_columns[col]; }
    void SetValueNull(int row, int col) override
    {
        m_cells[row][col].reset();
        writes.push_back({row, col, std::nullopt});
    }

    // Puts a value in place without counting it as a write.
    void Put(int row, int col, std::optional<wxString> value) { m_cells[row][col] = std::move(value); }
    bool IsNull(int row, int col) const { return !m_cells[row][col]; }

    std::vector<Write> writes;

private:
    std::vector<caCellColumn> m_columns;
    std::vector<std::vector<std::optional<wxString>>> m_cells;
};

// The cell editor tests read the recorder's messages as lines.
class OutputRecorder : public testsupport::OutputRecorder {
public:
    const MessageList& lines = messages;
};

// A shown grid over a TypedTable; each column's attribute carries the editor of its kind.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "editor test", wxDefaultPosition, wxSize(700, 400));
        grid = new gridtest::ProbeGrid(frame, wxID_ANY);
        frame->Show();
        testsupport::ProcessPending();
    }
    void TearDown() override
    {
        frame->Destroy();
        testsupport::ProcessPending();
    }

    void Fill(std::vector<caCellColumn> columns, int rows = 3)
    {
        table = new TypedTable(columns, rows);
        grid->SetTable(table, true);
        for (size_t col = 0; col < columns.size(); ++col) {
            wxGridCellEditor* editor = caNewCellEditor(caCellEditKindOf(columns[col]));
            if (!editor)
                continue;
            auto* attr = new wxGridCellAttr;
            attr->SetEditor(editor);
            grid->SetColAttr(static_cast<int>(col), attr);
        }
        grid->SetColSize(0, 150);
        frame->Layout();
        testsupport::ProcessPending();
    }

    // Opens the editor of the cell and gives back its control.
    wxWindow* Open(int row, int col)
    {
        grid->SetGridCursor(row, col);
        grid->EnableCellEditControl();
        EXPECT_TRUE(grid->IsCellEditControlShown());
        return Editor(row, col)->GetWindow();
    }

    wxGridCellEditorPtr Editor(int row, int col) const { return wxGridCellEditorPtr(grid->GetCellEditor(row, col)); }

    wxTextCtrl* OpenText(int row, int col) { return dynamic_cast<wxTextCtrl*>(Open(row, col)); }

    void Close() { grid->DisableCellEditControl(); }

    // Escape in the open editor; it closes once the key is handled.
    void Escape()
    {
        gridtest::EditorKey(*grid, WXK_ESCAPE);
        testsupport::ProcessPending();
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
    }

    wxFrame* frame = nullptr;
    gridtest::ProbeGrid* grid = nullptr;
    TypedTable* table = nullptr;
};

}  // namespace editortest
