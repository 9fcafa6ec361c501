// A time of day on a 12-hour clock: a text showing " 9:05:00 AM" and a spin button beside it.
// The user moves between the hour, minute, second and AM/PM fields (arrow keys, a mouse press)
// and changes the current field with digits, a/p, the up and down arrows or the spin button.
//
// Both parts are siblings of the picker on its parent window, laid over the picker's area; the
// picker's own window stays hidden and disabled while the picker counts as shown and enabled,
// and showing, enabling, moving or reparenting the picker applies to the parts.
//
// Each change of the shown text queues a TimePickerEvent to the picker's parent (SetTime and
// creation excepted); each spin step sends a wxEVT_SPINCTRL command event from the picker.
#pragma once
#include "controls/TimePickerCtrlButton.h"
#include "controls/TimePickerCtrlText.h"
#include "controls/TimePickerEvent.h"

#include <wx/control.h>
#include <wx/datetime.h>
#include <wx/weakref.h>

class TimePickerCtrl : public wxControl {
public:
    enum Field { Hour = 0, Minute = 1, Second = 2, AmPm = 3 };

    TimePickerCtrl() { Init(); }
    // An invalid value takes the time in text (read by the toolkit's time parser), else noon.
    TimePickerCtrl(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxDateTime& value = wxDefaultDateTime,
                   const wxString& name = "TimePickerCtrl");
    ~TimePickerCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxDateTime& value = wxDefaultDateTime,
                const wxString& name = "TimePickerCtrl");

    // Shows the time of value without a TimePickerEvent.
    void SetTime(const wxDateTime& value);
    // Shows the time of value; a TimePickerEvent follows.
    void SetValue(const wxDateTime& value);

    // Makes field (Field) the current one and selects it; false for a number that is no field.
    bool SelectField(int field);
    // Puts number into the current field when it lies in the field's range (AM/PM: 1 AM,
    // 2 PM); the text is shown anew (with a TimePickerEvent) either way.
    void SetFieldValue(int number);
    int GetField() const { return m_field; }

    int GetHour(bool hour24 = true) const;  // 0..23, or 1..12
    int GetMinute() const;
    int GetSecond() const;
    bool IsPM() const;

    wxTextCtrl* GetTextPart() const { return m_text.get(); }
    wxSpinButton* GetSpinPart() const { return m_spin.get(); }

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    bool Reparent(wxWindowBase* newParent) override;
    void SetFocus() override;

    // Input of the parts.
    void HandleTextChar(wxKeyEvent& event);
    void HandleTextLeftDown(wxMouseEvent& event);
    void HandleTextChanged();
    void HandleSpin(int position);

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    wxSize DoGetBestSize() const override;

private:
    int FieldValue(int field) const;
    void SetHourOfDay(int hour);
    void PrepareSpin(int field);
    void SelectFieldText();
    wxString Shown() const;
    void ShowValue(bool notify);
    void LayOutParts();
    void TypeDigit(int digit);

    wxWeakRef<TimePickerCtrlText> m_text;
    wxWeakRef<TimePickerCtrlButton> m_spin;
    int m_field = Hour;
    bool m_typedDigit = false;  // the first digit of a two-digit entry was typed
    wxDateTime m_value;

    wxDECLARE_DYNAMIC_CLASS(TimePickerCtrl);
};
