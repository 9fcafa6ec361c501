/*
 * A text property with a button that opens a modal dialog from a registered factory. The factory
 * is a function-local static, so SetDialogFactory and DisplayEditorDialog share it, and it stays
 * empty until something registers one. The value text is converted literally both ways, and the
 * dialog's outcome never changes the value.
 */
#include "app/services/caOptionsAutoComplete.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

namespace {
wxAutoCompleteStringProperty::DialogFactory& Factory()
{
    // Built on first call, so it is ready even when SetDialogFactory runs before any other static
    // is set up.
    static wxAutoCompleteStringProperty::DialogFactory factory;
    return factory;
}
}  // namespace

wxPG_IMPLEMENT_PROPERTY_CLASS(wxAutoCompleteStringProperty, wxLongStringProperty, TextCtrlAndButton)

void wxAutoCompleteStringProperty::SetDialogFactory(DialogFactory factory) { Factory() = std::move(factory); }

wxAutoCompleteStringProperty::wxAutoCompleteStringProperty(const wxString& label, const wxString& name,
                                                           const wxString& value)
    : wxLongStringProperty(label, name, value)
{
}

wxString wxAutoCompleteStringProperty::ValueToString(wxVariant& value, int) const { return value.GetString(); }

bool wxAutoCompleteStringProperty::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    // Returning false for identical text tells the grid nothing changed, so it raises no change
    // event.
    if (variant.GetType() == wxPG_VARIANT_TYPE_STRING && variant.GetString() == text)
        return false;
    variant = text;
    return true;
}

bool wxAutoCompleteStringProperty::DisplayEditorDialog(wxPropertyGrid* pg, wxVariant&)
{
    if (!pg || !pg->GetSelection())
        return false;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxString title = "Customize AutoComplete";
    if (!Factory()) {
        wxMessageBox("The auto-complete settings are not available.", title, wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    // The deleter calls Destroy instead of delete, as wx windows require, and it tolerates a
    // factory that returns null.
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(
        Factory()(parent, wxID_ANY, title, wxDefaultPosition, wxSize(478, 390),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
        [](wxDialog* d) {
            if (d)
                d->Destroy();
        });
    if (dialog)
        dialog->ShowModal();
    // Always false: showing the dialog never counts as an edit of the value.
    return false;
}
