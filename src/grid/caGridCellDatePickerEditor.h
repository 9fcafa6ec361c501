// The result grid's editor of DATE and TIMESTAMP cells: a text field for typing a date, with a
// drop-down date picker. Texts are read in the display formats of the options (or any other
// accepted form); a DATE is written in the chosen display format, a TIMESTAMP as typed. A text
// that is no date writes nothing and puts "Invalid Date." in the Output pane; an empty text
// writes NULL.
#pragma once
#include "grid/caGridCellEditorsTable.h"

#include <wx/grid.h>

class wxComboCtrl;

class caGridCellDatePickerEditor : public wxGridCellEditor {
public:
    // allowOthers false: only the drop-down sets the text.
    explicit caGridCellDatePickerEditor(bool allowOthers = true) : m_allowOthers(allowOthers) {}

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void SetSize(const wxRect& rect) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    wxGridCellEditor* Clone() const override { return new caGridCellDatePickerEditor(m_allowOthers); }
    wxString GetValue() const override;

private:
    wxComboCtrl* Combo() const;
    // The focus leaving the control for the drop-down must not end the edit.
    void KeepOpenOnFocusLoss(bool keep);
    void OnKillFocus(wxFocusEvent& event);

    wxString m_startValue;
    wxString m_newValue;
    bool m_allowOthers;
    bool m_keepOpen = false;
    caCellColumn m_column;
};
