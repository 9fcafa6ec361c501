// The text part of the time picker: shows the time and hands keys and presses to its picker,
// which decides what they change. Nothing is edited freely.
#pragma once
#include <wx/textctrl.h>

class TimePickerCtrl;

class TimePickerCtrlText : public wxTextCtrl {
public:
    TimePickerCtrlText(TimePickerCtrl* owner, wxWindow* parent, const wxString& text);

private:
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnText(wxCommandEvent& event);

    TimePickerCtrl* m_owner;  // destroys this part before it goes

    wxDECLARE_EVENT_TABLE();
};
