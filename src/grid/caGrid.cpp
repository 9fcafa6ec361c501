#include "grid/caGrid.h"

#include "grid/caGridRowMarker.h"
#include "grid/caGridTableBase.h"

#include <algorithm>

namespace {

// Raises a flag for the length of a scope, also when an exception leaves it.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

const wxEventTypeTag<wxMouseEvent> mouseButtonEvents[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK,
                                                          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK};

}  // namespace

wxBEGIN_EVENT_TABLE(caGrid, wxGrid)
    EVT_GRID_CELL_CHANGED(caGrid::OnCellChanged)
    EVT_GRID_EDITOR_CREATED(caGrid::OnEditorCreated)
wxEND_EVENT_TABLE()

caGrid::caGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name)
    : wxGrid(parent, id, pos, size, style | wxWANTS_CHARS, name)
{
    // The toolkit sends its click events before it moves the cursor, so a click that must not
    // leave the row is stopped here, before the child window hands it to the grid.
    for (const auto& type : mouseButtonEvents) {
        GetGridWindow()->Bind(type, &caGrid::OnCellMouse, this);
        GetGridRowLabelWindow()->Bind(type, &caGrid::OnRowLabelMouse, this);
        GetGridColLabelWindow()->Bind(type, &caGrid::OnColLabelMouse, this);
        GetGridCornerLabelWindow()->Bind(type, &caGrid::OnCornerMouse, this);
    }
}

caGrid::~caGrid()
{
    for (const auto& type : mouseButtonEvents) {
        GetGridWindow()->Unbind(type, &caGrid::OnCellMouse, this);
        GetGridRowLabelWindow()->Unbind(type, &caGrid::OnRowLabelMouse, this);
        GetGridColLabelWindow()->Unbind(type, &caGrid::OnColLabelMouse, this);
        GetGridCornerLabelWindow()->Unbind(type, &caGrid::OnCornerMouse, this);
    }
}

bool caGrid::SetTable(wxGridTableBase* table, bool takeOwnership, wxGridSelectionModes selmode)
{
    const bool bound = wxGrid::SetTable(table, takeOwnership, selmode);
    ClearAttrCache();
    return bound;
}

void caGrid::AssignTable(wxGridTableBase* table, wxGridSelectionModes selmode)
{
    SetTable(table, true, selmode);
}

bool caGrid::ValidateRow(int row)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Row validation

bool caGrid::LeaveCursorRow(int& targetRow)
{
    const int row = GetGridCursorRow();
    if (row < 0 || m_validating)
        return true;

    // The row must hold the user's last edit when it is judged.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();

    const int rowsBefore = GetNumberRows();
    bool valid;
    {
        FlagScope validating(m_validating);
        valid = ValidateRow(row);
    }
    if (!valid)
        return false;

    // ValidateRow may drop the row being left (an empty new row): rows below it move up.
    const int shift = GetNumberRows() - rowsBefore;
    if (shift != 0 && targetRow > row)
        targetRow = std::max(row, targetRow + shift);
    targetRow = std::min(targetRow, GetNumberRows() - 1);
    return true;
}

bool caGrid::TryBefore(wxEvent& event)
{
    // Validation comes before every handler of the cursor event, a derived grid's included.
    if (event.GetEventType() == wxEVT_GRID_SELECT_CELL && event.GetEventObject() == this &&
        OnSelectCell(static_cast<wxGridEvent&>(event)))
        return true;
    // A cancelled edit changes nothing, and nobody hears of a change.
    if (event.GetEventType() == wxEVT_GRID_CELL_CHANGING && event.GetEventObject() == this &&
        m_cancellingEdit) {
        static_cast<wxGridEvent&>(event).Veto();
        return true;
    }
    return wxGrid::TryBefore(event);
}

// Returns true when the move was refused or replaced by a move to a shifted row.
bool caGrid::OnSelectCell(wxGridEvent& event)
{
    const int cursorRow = GetGridCursorRow();
    const int aimed = event.GetRow();
    if (!m_rowAccepted && cursorRow >= 0 && aimed != cursorRow) {
        int target = aimed;
        if (!LeaveCursorRow(target)) {
            event.Veto();
            return true;
        }
        if (target != aimed) {
            event.Veto();
            if (target >= 0) {
                FlagScope accepted(m_rowAccepted);
                GoToCell(target, event.GetCol());
            }
            return true;
        }
    }
    // The cursor marker moves with the cursor, once it has moved.
    CallAfter([this, cursorRow] {
        RefreshRowLabel(cursorRow);
        RefreshRowLabel(GetGridCursorRow());
    });
    return false;
}

void caGrid::OnCellMouse(wxMouseEvent& event)
{
    const wxPoint pos = CalcUnscrolledPosition(event.GetPosition());
    const int row = YToRow(pos.y);
    const bool onCell = row >= 0 && XToCol(pos.x) >= 0;
    CheckedMouse(event, onCell && row != GetGridCursorRow(), row);
}

void caGrid::OnRowLabelMouse(wxMouseEvent& event)
{
    const int y = CalcUnscrolledPosition(event.GetPosition()).y;
    const int edge = YToEdgeOfRow(y);
    const bool resizing = edge >= 0 && CanDragRowSize(edge);
    const int row = YToRow(y);
    const bool left = event.LeftDown() || event.LeftDClick();
    CheckedMouse(event, left && !resizing && row != GetGridCursorRow(), row);
}

void caGrid::OnColLabelMouse(wxMouseEvent& event)
{
    // A column label selects a whole column, the cursor's row with the others: always asked.
    const int x = CalcUnscrolledPosition(event.GetPosition()).x;
    const int edge = XToEdgeOfCol(x);
    const bool resizing = edge >= 0 && CanDragColSize(edge);
    const bool left = event.LeftDown() || event.LeftDClick();
    CheckedMouse(event, left && !resizing, -1);
}

void caGrid::OnCornerMouse(wxMouseEvent& event)
{
    CheckedMouse(event, event.LeftDown() || event.LeftDClick(), -1);
}

// `ask`: the press would take the cursor off its row; `targetRow`: the row under the pointer.
void caGrid::CheckedMouse(wxMouseEvent& event, bool ask, int targetRow)
{
    ask = ask && !m_rowAccepted && GetGridCursorRow() >= 0;
    if (event.ButtonDClick()) {
        // The double click of a refused press is refused with it.
        if (!(ask && m_lastDownRefused))
            event.Skip();
        return;
    }
    if (!ask) {
        m_lastDownRefused = false;
        event.Skip();
        return;
    }

    const int aimed = targetRow;
    const int offsetInRow =
        aimed >= 0 ? CalcUnscrolledPosition(event.GetPosition()).y - GetRowTop(aimed) : 0;
    m_lastDownRefused = !LeaveCursorRow(targetRow);
    if (m_lastDownRefused)
        return;

    // The press goes on as the toolkit's own, pointing at the row the user aimed at.
    wxMouseEvent press(event);
    if (aimed >= 0 && targetRow >= 0 && targetRow != aimed)
        press.m_y = CalcScrolledPosition(wxPoint(0, GetRowTop(targetRow) + offsetInRow)).y;
    wxWindow* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
        return;
    FlagScope accepted(m_rowAccepted);
    window->GetEventHandler()->ProcessEvent(press);
}

// ---------------------------------------------------------------------------------------------
// Escape in the cell editor

// The toolkit answers Escape by resetting the editor and then saving it as usual, which writes a
// value where the editor cannot show the cell's text as it was (an empty number cell reads 0).
void caGrid::OnEditorCreated(wxGridEditorCreatedEvent& event)
{
    if (wxWindow* control = event.GetWindow())
        control->GetEventHandler()->Bind(wxEVT_KEY_DOWN, &caGrid::OnEditorKeyDown, this);
    event.Skip();
}

void caGrid::OnEditorKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    // Closed once the key is handled: the control must outlive its own event.
    CallAfter(&caGrid::CancelCellEdit);
}

void caGrid::CancelCellEdit()
{
    if (!IsCellEditControlEnabled())
        return;
    const wxGridCellEditorPtr editor(GetCellEditor(GetGridCursorRow(), GetGridCursorCol()));
    if (editor)
        editor->Reset();
    FlagScope cancelling(m_cancellingEdit);
    DisableCellEditControl();
}

// ---------------------------------------------------------------------------------------------
// Row labels and the cursor frame

caGrid::RowMarker caGrid::MarkerOf(int row) const
{
    wxGridTableBase* table = GetTable();
    if (!table || table->GetView() != this || row != GetGridCursorRow())
        return RowMarker::None;
    const auto* rowState = dynamic_cast<const caGridTableBase*>(table);
    if (rowState && rowState->IsRowInserted())
        return RowMarker::Inserted;
    if (rowState && rowState->IsRowModified())
        return RowMarker::Modified;
    return RowMarker::Current;
}

void caGrid::DrawRowLabels(wxDC& dc, const wxArrayInt& rows)
{
    if (GetNumberRows() > 0) {
        // The label area grows so that the largest row number always fits; it never shrinks.
        wxCoord width = 0;
        const wxFont font = GetLabelFont();
        dc.GetTextExtent(wxString::Format("%i", GetNumberRows()), &width, nullptr, nullptr, nullptr,
                         &font);
        if (width + 5 > GetRowLabelSize())
            WidenRowLabels(width + 5);
    }
    wxGrid::DrawRowLabels(dc, rows);
}

void caGrid::WidenRowLabels(int width)
{
    // Not while a label window paints: the new size re-lays out the windows.
    const bool pending = m_widenTo > 0;
    m_widenTo = std::max(m_widenTo, width);
    if (pending)
        return;
    CallAfter([this] {
        const int width = m_widenTo;
        m_widenTo = 0;
        if (width > GetRowLabelSize())
            SetRowLabelSize(width);
    });
}

void caGrid::DrawRowLabel(wxDC& dc, int row)
{
    if (GetRowHeight(row) <= 0 || GetRowLabelSize() <= 0)
        return;
    const RowMarker marker = MarkerOf(row);
    if (marker == RowMarker::Inserted)
        DrawInsertedRowLabel(dc, row);
    else
        wxGrid::DrawRowLabel(dc, row);
    if (marker == RowMarker::None)
        return;
    if (marker == RowMarker::Inserted)
        return;
    const wxBitmap image =
        marker == RowMarker::Modified ? caGridModifiedRowBitmap() : caGridCurrentRowBitmap();
    dc.DrawBitmap(image, GetRowLabelSize() - 7, GetRowTop(row) + 4, true);
}

// The label of a new row reads its number followed by "*", drawn like any other label.
void caGrid::DrawInsertedRowLabel(wxDC& dc, int row)
{
    static const wxGridRowHeaderRendererDefault plainRenderer;
    wxGridCellAttrProvider* provider = GetTable()->GetAttrProvider();
    const wxGridRowHeaderRenderer& renderer =
        provider ? provider->GetRowHeaderRenderer(row) : plainRenderer;

    wxRect rect(0, GetRowTop(row), GetRowLabelSize(), GetRowHeight(row));
    renderer.DrawBorder(*this, dc, rect);
    int horizAlign = wxALIGN_CENTRE;
    int vertAlign = wxALIGN_CENTRE;
    GetRowLabelAlignment(&horizAlign, &vertAlign);
    renderer.DrawLabel(*this, dc, GetRowLabelValue(row) + "*", rect, horizAlign, vertAlign,
                       wxHORIZONTAL);
}

void caGrid::RefreshRowLabel(int row)
{
    if (row < 0 || row >= GetNumberRows() || GetBatchCount() > 0)
        return;
    wxRect rect(0, CalcScrolledPosition(wxPoint(0, GetRowTop(row))).y, GetRowLabelSize(),
                GetRowHeight(row));
    GetGridRowLabelWindow()->Refresh(true, &rect);
}

void caGrid::OnCellChanged(wxGridEvent& event)
{
    // A saved edit may change the state of the row being edited.
    RefreshRowLabel(GetGridCursorRow());
    event.Skip();
}

void caGrid::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr)
{
    // The frame shows where typing goes; without the focus it would mislead. (On GTK the focus
    // of the cell area is reported on the grid itself.)
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus != GetGridWindow() && focus != this)
        return;
    wxGrid::DrawCellHighlight(dc, attr);
}
