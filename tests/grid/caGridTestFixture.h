// Shared pieces of the grid tests: a small table, a grid whose row validation is scripted, a
// shown frame, and mouse and key input sent the way the toolkit's windows receive it.
#pragma once
#include "grid/caGrid.h"
#include "grid/caGridTableBase.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <map>
#include <vector>

namespace gridtest {

// Strings in rows; cell (r, c) starts as "r<r>c<c>". Row changes are told to the grid.
class TextTable : public caGridTableBase {
public:
    TextTable(int rows, int cols) : m_cols(cols)
    {
        for (int r = 0; r < rows; ++r)
            m_rows.push_back(MakeRow(r));
    }

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() override { return m_cols; }
    wxString GetValue(int row, int col) override
    {
        return InTable(row, col) ? m_rows[row][col] : wxString();
    }
    void SetValue(int row, int col, const wxString& value) override
    {
        if (InTable(row, col))
            m_rows[row][col] = value;
        ++writes;
    }

    bool InsertRows(size_t pos, size_t count) override
    {
        if (pos >= m_rows.size())
            return AppendRows(count);
        m_rows.insert(m_rows.begin() + pos, count, std::vector<wxString>(m_cols));
        Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, int(pos), int(count));
        return true;
    }
    bool AppendRows(size_t count) override
    {
        m_rows.insert(m_rows.end(), count, std::vector<wxString>(m_cols));
        Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(count));
        return true;
    }
    bool DeleteRows(size_t pos, size_t count) override
    {
        if (pos >= m_rows.size())
            return false;
        count = std::min(count, m_rows.size() - pos);
        m_rows.erase(m_rows.begin() + pos, m_rows.begin() + pos + count);
        Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, int(pos), int(count));
        return true;
    }

    wxString GetRowLabelValue(int row) override
    {
        const auto it = rowLabels.find(row);
        return it != rowLabels.end() ? it->second : caGridTableBase::GetRowLabelValue(row);
    }

    bool IsRowModified() const override { return modified; }
    bool IsRowInserted() const override { return inserted; }

    bool modified = false;
    bool inserted = false;
    int writes = 0;
    std::map<int, wxString> rowLabels;  // labels that differ from the row number

private:
    std::vector<wxString> MakeRow(int r) const
    {
        std::vector<wxString> row;
        for (int c = 0; c < m_cols; ++c)
            row.push_back(wxString::Format("r%dc%d", r, c));
        return row;
    }
    bool InTable(int row, int col) const
    {
        return row >= 0 && row < int(m_rows.size()) && col >= 0 && col < m_cols;
    }
    void Notify(int id, int a, int b = -1)
    {
        if (GetView()) {
            wxGridTableMessage msg(this, id, a, b);
            GetView()->ProcessTableMessage(msg);
        }
    }

    int m_cols;
    std::vector<std::vector<wxString>> m_rows;
};

// A grid whose ValidateRow records the rows asked about and answers as the test says.
class ProbeGrid : public caGrid {
public:
    using caGrid::caGrid;
    bool ValidateRow(int row) override
    {
        asked.push_back(row);
        return validate ? validate(row) : answer;
    }
    void DrawRowLabel(wxDC& dc, int row) override
    {
        drawnLabels.push_back(row);
        caGrid::DrawRowLabel(dc, row);
    }
    std::vector<int> asked;
    std::vector<int> drawnLabels;
    bool answer = true;
    std::function<bool(int)> validate;
};

// A shown frame holding one ProbeGrid over a TextTable (owned by the grid).
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid test", wxDefaultPosition, wxSize(700, 500));
        grid = new ProbeGrid(frame, wxID_ANY);
        frame->Show();
        testsupport::ProcessPending();
    }
    void TearDown() override
    {
        frame->Destroy();
        testsupport::ProcessPending();
    }

    // Binds a new table of the given size and puts the cursor on (row, col) without asking.
    void Fill(int rows, int cols, int row = 0, int col = 0)
    {
        grid->validate = nullptr;
        grid->answer = true;
        table = new TextTable(rows, cols);
        grid->SetTable(table, true);
        grid->SetDefaultRowSize(20, true);
        grid->SetGridCursor(row, col);
        grid->asked.clear();
        frame->Layout();
        testsupport::ProcessPending();
    }

    wxFrame* frame = nullptr;
    ProbeGrid* grid = nullptr;
    TextTable* table = nullptr;
};

inline wxPoint CellPoint(const wxGrid& grid, int row, int col)
{
    const wxRect r = grid.CellToRect(row, col);
    return grid.CalcScrolledPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

inline wxPoint RowLabelPoint(const wxGrid& grid, int row)
{
    return wxPoint(grid.GetRowLabelSize() / 2, CellPoint(grid, row, 0).y);
}

inline wxPoint ColLabelPoint(const wxGrid& grid, int col)
{
    return wxPoint(CellPoint(grid, 0, col).x, grid.GetColLabelSize() / 2);
}

// Sends one mouse event to a window as its platform would deliver it.
inline void Mouse(wxWindow* window, wxEventType type, const wxPoint& pos, int modifiers = 0)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(pos);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
    event.SetRightDown(type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK);
    window->GetEventHandler()->ProcessEvent(event);
}

// A press and release of the left (or right) button.
inline void Click(wxWindow* window, const wxPoint& pos, bool right = false, int modifiers = 0)
{
    Mouse(window, right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN, pos, modifiers);
    Mouse(window, right ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, pos, modifiers);
}

// A key as the grid's cell window receives it: key down, then the character when not handled.
inline void Key(wxGrid& grid, int keyCode, int modifiers = 0)
{
    wxWindow* window = grid.GetGridWindow();
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.SetEventObject(window);
    down.m_keyCode = keyCode;
    down.m_uniChar = keyCode < WXK_START ? keyCode : WXK_NONE;
    down.SetControlDown(modifiers & wxMOD_CONTROL);
    down.SetShiftDown(modifiers & wxMOD_SHIFT);
    down.SetAltDown(modifiers & wxMOD_ALT);
    if (window->GetEventHandler()->ProcessEvent(down) && !down.GetSkipped())
        return;
    wxKeyEvent chr(down);
    chr.SetEventType(wxEVT_CHAR);
    window->GetEventHandler()->ProcessEvent(chr);
}

// A key typed into the open cell editor of the cursor cell.
inline void EditorKey(wxGrid& grid, int keyCode)
{
    const wxGridCellEditorPtr editor(grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol()));
    wxWindow* control = editor->GetWindow();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.m_uniChar = keyCode;
    key.SetEventObject(control);
    if (control->GetEventHandler()->ProcessEvent(key) && !key.GetSkipped())
        return;
    wxKeyEvent chr(key);
    chr.SetEventType(wxEVT_CHAR);
    control->GetEventHandler()->ProcessEvent(chr);
}

inline wxGridCellCoords Cursor(const wxGrid& grid)
{
    return wxGridCellCoords(grid.GetGridCursorRow(), grid.GetGridCursorCol());
}

// Counts the grid events of the given types that reach a window (the grid's parent, say).
class EventCounter {
public:
    EventCounter(wxWindow* window, std::initializer_list<wxEventType> types) : m_window(window)
    {
        for (wxEventType type : types) {
            m_types.push_back(type);
            m_window->Bind(type, &EventCounter::OnEvent, this);
        }
    }
    ~EventCounter()
    {
        for (wxEventType type : m_types)
            m_window->Unbind(type, &EventCounter::OnEvent, this);
    }
    int count = 0;
    std::vector<wxEventType> seen;

private:
    void OnEvent(wxEvent& event)
    {
        ++count;
        seen.push_back(event.GetEventType());
        event.Skip();
    }
    wxWindow* m_window;
    std::vector<wxEventType> m_types;
};

}  // namespace gridtest
