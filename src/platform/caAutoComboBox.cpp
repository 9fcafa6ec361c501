/*
 * Combo box that completes typing from its own items. Each text change is compared with the text
 * seen last. When exactly one character was appended, the first item starting with the text,
 * ignoring case, fills in the rest as a selection.
 */
#include "platform/caAutoComboBox.h"

caAutoComboBox::caAutoComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, const wxArrayString& choices, long style,
                               const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, choices, style, validator, name), m_typed(value)
{
    Bind(wxEVT_TEXT, &caAutoComboBox::OnText, this);
}

int caAutoComboBox::FindCompletion(const wxString& text) const
{
    // An empty text never matches. Otherwise the first matching item in list order wins.
    if (text.empty())
        return -1;
    const wxString wanted = text.Lower();
    for (unsigned int i = 0; i < GetCount(); ++i)
        if (GetString(i).Lower().StartsWith(wanted))
            return static_cast<int>(i);
    return -1;
}

void caAutoComboBox::OnText(wxCommandEvent& event)
{
    event.Skip();
    const wxString text = GetValue();
    // Only one character typed at the end completes; deleting, pasting or setting a
    // whole text does not.
    const bool typedOne = text.length() == m_typed.length() + 1 && text.StartsWith(m_typed);
    m_typed = text;
    if (!typedOne)
        return;
    const int found = FindCompletion(text);
    if (found < 0)
        return;
    const wxString item = GetString(found);
    // An item no longer than the text has nothing to add.
    if (item.length() <= text.length())
        return;
    // ChangeValue raises no text event, so m_typed keeps the typed prefix. The next keystroke
    // replaces the selected tail and is again one character longer.
    ChangeValue(item);
    // The added tail is selected, so further typing overwrites it.
    SetSelection(static_cast<long>(text.length()), static_cast<long>(item.length()));
}
