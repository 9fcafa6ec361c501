// A combo box that completes what the user types from its own items: after each typed
// character the first item that begins with the text (without regard to case) fills the
// box, with the completed part selected so that the next character replaces it.
#pragma once
#include <wx/combobox.h>

class caAutoComboBox : public wxComboBox {
public:
    caAutoComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxArrayString& choices = wxArrayString(), long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    // The first item that begins with text, without regard to case; -1 for none or an empty text.
    int FindCompletion(const wxString& text) const;

private:
    void OnText(wxCommandEvent& event);

    wxString m_typed;  // the text without the completed part
};
