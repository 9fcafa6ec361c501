// The program's grid: the toolkit's grid with row validation, row-state label markers and a
// cursor frame that shows only while the grid has the focus.
#pragma once
#include <wx/grid.h>

// Refusing a grid event: a handler refuses by vetoing it (wxNotifyEvent::Veto). A handler that
// only observes skips the event. (The toolkit also treats some events that are processed without
// being skipped as refused, but not all of them; code of this program does not rely on that.)
//
// Row validation: before the cursor leaves its row, by any way (a click on another row, on a
// column label or on the corner, a key, a move made by code), the grid closes the open cell edit,
// which saves the value into the table, and then asks ValidateRow about the row being left. A
// false answer keeps the cursor where it is and the click or key is dropped: the parent sees no
// click event and no cursor event. ValidateRow may remove the row being left (an empty new row);
// the move then goes to the row the user aimed at, wherever it now lies.
//
// Cell editors follow the toolkit's split protocol: BeginEdit loads the value, EndEdit reports
// the new value without writing it, ApplyEdit writes it after the change event was not vetoed.
// Escape closes the editor without writing anything.
class caGrid : public wxGrid {
public:
    caGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
           const wxString& name = wxASCII_STR(wxGridNameStr));
    ~caGrid() override;

    // The toolkit keeps the attribute of the last cell it looked up across a change of table, so
    // a new table's cell could show the old table's colours or editor: these forget it. (They
    // hide the toolkit's own, which are not virtual.)
    bool SetTable(wxGridTableBase* table, bool takeOwnership = false,
                  wxGridSelectionModes selmode = wxGridSelectCells);
    void AssignTable(wxGridTableBase* table, wxGridSelectionModes selmode = wxGridSelectCells);

    // Asked about the cursor row before the cursor leaves it; false keeps the cursor there.
    virtual bool ValidateRow(int row);

    // Repaints the label of a row, e.g. after the table's state of the row being edited changed.
    void RefreshRowLabel(int row);

    void DrawRowLabels(wxDC& dc, const wxArrayInt& rows) override;
    void DrawRowLabel(wxDC& dc, int row) override;
    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    enum class RowMarker { None, Current, Modified, Inserted };

    RowMarker MarkerOf(int row) const;
    void DrawInsertedRowLabel(wxDC& dc, int row);
    void WidenRowLabels(int width);

    bool LeaveCursorRow(int& targetRow);
    bool OnSelectCell(wxGridEvent& event);
    void OnCellMouse(wxMouseEvent& event);
    void OnRowLabelMouse(wxMouseEvent& event);
    void OnColLabelMouse(wxMouseEvent& event);
    void OnCornerMouse(wxMouseEvent& event);
    void CheckedMouse(wxMouseEvent& event, bool ask, int targetRow);
    void OnCellChanged(wxGridEvent& event);
    void OnEditorCreated(wxGridEditorCreatedEvent& event);
    void OnEditorKeyDown(wxKeyEvent& event);
    void CancelCellEdit();

    bool m_validating = false;      // inside ValidateRow: moves made there are not asked about
    bool m_rowAccepted = false;     // a click passed validation and is being handled
    bool m_lastDownRefused = false; // the last button press was refused (so is its double click)
    bool m_cancellingEdit = false;  // Escape: the edit closes without a change
    int m_widenTo = 0;              // a wider row-label area waiting to be applied

    wxDECLARE_EVENT_TABLE();
};
