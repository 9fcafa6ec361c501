// The drop-down of the grid's date editor: the program's date picker inside the combo control.
// It opens on the date of the combo's text (read in the display formats; today when the text is
// no date) and hands back the picked date, formatted in the display formats, when the user
// presses "Ok" or double-clicks a day. Escape closes it and leaves the text as it was.
#pragma once
#include "controls/DatePickerCtrl.h"

#include <wx/combo.h>

class DatePickerComboPopup : public DatePickerCtrl, public wxComboPopup {
public:
    DatePickerComboPopup() = default;

    void Init() override {}
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void OnPopup() override;
    void SetStringValue(const wxString& value) override;
    wxString GetStringValue() const override { return m_value; }
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

private:
    void OnCharHook(wxKeyEvent& event);
    void OnSelected(DatePickerEvent& event);

    wxString m_value;  // the text the combo control shows when the popup closes

    wxDECLARE_EVENT_TABLE();
};
