// The options grid's "Define Autocomplete and Keys" entry: a text with a button that opens the
// editor's auto-complete settings dialog. The editor registers that dialog at start-up.
#pragma once
#include <wx/propgrid/props.h>

#include <functional>

class wxDialog;

class wxAutoCompleteStringProperty : public wxLongStringProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxAutoCompleteStringProperty)
public:
    // Creates the dialog the button shows modally (and then destroys).
    using DialogFactory = std::function<wxDialog*(wxWindow* parent, wxWindowID id, const wxString& title,
                                                  const wxPoint& pos, const wxSize& size, long style)>;
    static void SetDialogFactory(DialogFactory factory);

    wxAutoCompleteStringProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                                 const wxString& value = wxEmptyString);

    // The text is taken literally: no escape sequences.
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;

protected:
    // Shows the dialog; the value text never changes.
    bool DisplayEditorDialog(wxPropertyGrid* pg, wxVariant& value) override;
};
