/*
 * Keeps one wxDateTime and drives two sibling parts from it: the text shows it as hour, minute,
 * second and AM/PM, and the spin button holds the current field's value. Keys, presses and spin
 * steps arrive through the Handle methods and change m_value through SetFieldValue. ShowValue then
 * redraws the text and reselects the current field. PrepareSpin runs after each change of field or
 * value so that the spin's range and position match the field.
 */
#include "controls/TimePickerCtrl.h"

#include <wx/spinctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(TimePickerCtrl, wxControl);

namespace {

// fieldSpans has one entry per Field, indexed by its number, so its order must follow the Field
// enum. The hour range 0..23 is the 24-hour value, not the shown 1..12.
struct FieldSpan {
    long from, to;  // characters of the shown text; -1: to the end
    int min, max;   // the spin part's range
};

// The shown text is "%2d:%02d:%02d %s": hour, minute, second, AM/PM.
const FieldSpan fieldSpans[] = {{0, 2, 0, 23}, {3, 5, 0, 59}, {6, 8, 0, 59}, {9, -1, 1, 2}};

// Today at 12:00:00 is the value taken for any invalid time.
wxDateTime Noon()
{
    return wxDateTime::Today().SetHour(12);
}

}  // namespace

TimePickerCtrl::TimePickerCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxDateTime& value, const wxString& name)
{
    Init();
    Create(parent, id, text, pos, size, style, value, name);
}

TimePickerCtrl::~TimePickerCtrl()
{
    // The parts are children of the parent window, not of the picker, so the picker destroys them
    // here. The weak references are already null when the parent destroyed the parts first.
    if (m_text)
        m_text->Destroy();
    if (m_spin)
        m_spin->Destroy();
}

void TimePickerCtrl::Init()
{
    m_text = nullptr;
    m_spin = nullptr;
    m_field = Hour;
    m_typedDigit = false;
    // The time stays invalid until Create sets one.
    m_value = wxDateTime();
}

bool TimePickerCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& text,
                            const wxPoint& pos, const wxSize& size, long style,
                            const wxDateTime& value, const wxString& name)
{
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                           name))
        return false;

    // Both parts are made on the parent, beside the picker, and each keeps a back pointer to the
    // picker.
    m_text = new TimePickerCtrlText(this, parent, text);
    m_spin = new TimePickerCtrlButton(this, parent, style);

    if (value.IsValid()) {
        m_value = value;
    } else {
        m_value = Noon();
        // Parsing onto today keeps the date defined; empty or unparsable text leaves noon.
        wxDateTime parsed = wxDateTime::Today();
        wxString::const_iterator end;
        if (!text.empty() && parsed.ParseTime(text, &end) && parsed.IsValid())
            m_value = parsed;
    }
    // The spin starts on the hour field, matching m_field from Init.
    PrepareSpin(Hour);
    SetInitialSize(size);
    Move(pos);
    // ChangeValue sends no text event, so creation queues no TimePickerEvent. A given text is
    // shown as passed, not reformatted.
    m_text->ChangeValue(text.empty() ? Shown() : text);

    // The picker's own window would cover its parts: it stays hidden and disabled underneath
    // while the picker reports itself shown and enabled.
    wxControl::Show(false);
    wxControl::Enable(false);
    m_isShown = true;
    m_isEnabled = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Value

int TimePickerCtrl::GetHour(bool hour24) const
{
    const int hour = m_value.GetHour();
    if (hour24)
        return hour;
    // For example, 0 and 12 both give 12, and 13 gives 1.
    return hour % 12 == 0 ? 12 : hour % 12;
}

int TimePickerCtrl::GetMinute() const
{
    return m_value.GetMinute();
}

int TimePickerCtrl::GetSecond() const
{
    return m_value.GetSecond();
}

bool TimePickerCtrl::IsPM() const
{
    // From 12:00 on the time counts as PM.
    return m_value.GetHour() > 11;
}

void TimePickerCtrl::SetTime(const wxDateTime& value)
{
    // ShowValue(false) uses ChangeValue, so no text event and no TimePickerEvent follow.
    m_value = value.IsValid() ? value : Noon();
    PrepareSpin(m_field);
    ShowValue(false);
}

void TimePickerCtrl::SetValue(const wxDateTime& value)
{
    // ShowValue(true) uses the text's SetValue, whose text event reaches HandleTextChanged.
    m_value = value.IsValid() ? value : Noon();
    PrepareSpin(m_field);
    ShowValue(true);
}

int TimePickerCtrl::FieldValue(int field) const
{
    // The hour comes in 24-hour form to match the spin's 0..23 range; AM/PM comes as 1 or 2.
    switch (field) {
    case Hour: return GetHour();
    case Minute: return GetMinute();
    case Second: return GetSecond();
    default: return IsPM() ? 2 : 1;
    }
}

void TimePickerCtrl::SetHourOfDay(int hour)
{
    // Only the hour changes; the date, minutes and seconds are kept.
    m_value.SetHour(static_cast<wxDateTime::wxDateTime_t>(hour));
}

bool TimePickerCtrl::SelectField(int field)
{
    if (field < Hour || field > AmPm)
        return false;
    PrepareSpin(field);
    m_field = field;
    SelectFieldText();
    return true;
}

void TimePickerCtrl::SetFieldValue(int number)
{
    const FieldSpan& span = fieldSpans[m_field];
    // An out-of-range number, such as 60 for minutes or 24 for hours, leaves the value and the
    // spin untouched. The text is still redrawn below, which also restores the selection.
    if (number >= span.min && number <= span.max) {
        m_spin->SetValue(number);
        switch (m_field) {
        case Hour: SetHourOfDay(number); break;
        case Minute: m_value.SetMinute(static_cast<wxDateTime::wxDateTime_t>(number)); break;
        case Second: m_value.SetSecond(static_cast<wxDateTime::wxDateTime_t>(number)); break;
        default:
            // AM/PM flips by moving the hour twelve either way. For example, 14:30 with 1 becomes
            // 2:30 AM, and 9:00 with 2 becomes 21:00; choosing the half already set changes
            // nothing.
            if (number == 1 && IsPM())
                SetHourOfDay(GetHour() - 12);
            else if (number == 2 && !IsPM())
                SetHourOfDay(GetHour() + 12);
            break;
        }
    }
    // A TimePickerEvent follows even when nothing changed.
    ShowValue(true);
}

void TimePickerCtrl::PrepareSpin(int field)
{
    // Before Create there is no spin part to prepare.
    if (!m_spin)
        return;
    const FieldSpan& span = fieldSpans[field];
    // The range is set first so that the field's value fits it.
    m_spin->SetRange(span.min, span.max);
    m_spin->SetValue(FieldValue(field));
}

void TimePickerCtrl::SelectFieldText()
{
    const FieldSpan& span = fieldSpans[m_field];
    // A `to` of -1 stretches the AM/PM selection to the end of the text. The hour's characters
    // 0..2 cover " 9" in " 9:05:00 AM".
    m_text->SetSelection(span.from, span.to < 0 ? m_text->GetLastPosition() : span.to);
}

wxString TimePickerCtrl::Shown() const
{
    // %2d pads the hour with a space, so each field keeps the fixed character positions that
    // fieldSpans lists.
    return wxString::Format("%2d:%02d:%02d %s", GetHour(false), GetMinute(), GetSecond(),
                            IsPM() ? "PM" : "AM");
}

void TimePickerCtrl::ShowValue(bool notify)
{
    if (notify)
        m_text->SetValue(Shown());
    else
        m_text->ChangeValue(Shown());
    // The current field is selected again after the text is replaced.
    SelectFieldText();
}

// ---------------------------------------------------------------------------------------------
// Input of the parts

void TimePickerCtrl::TypeDigit(int digit)
{
    int number;
    // The first digit of a pair starts a new number. For example, in the hour field while PM,
    // typing 3 gives 15, that is 3 PM; in the minute field, 5 gives 5.
    if (!m_typedDigit) {
        number = digit + (m_field == Hour && IsPM() ? 12 : 0);
    } else {
        // The second digit joins the first. For minutes, 5 then 3 gives 10*5+3 = 53, while 7 then
        // 8 gives 78, which SetFieldValue rejects. For an AM hour, 1 then 1 gives 11. In the AM/PM
        // field the second digit keeps the current half.
        switch (m_field) {
        case Hour: number = 10 * (IsPM() ? GetHour() - 12 : GetHour()) + digit; break;
        case AmPm: number = FieldValue(AmPm); break;
        default: number = 10 * (FieldValue(m_field) % 10) + digit; break;
        }
    }
    // The flag toggles even when the number is rejected, so digits pair up and a third digit
    // starts a new entry; arrow keys and presses reset it.
    m_typedDigit = !m_typedDigit;
    SetFieldValue(number);
}

void TimePickerCtrl::HandleTextChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key >= '0' && key <= '9') {
        TypeDigit(key - '0');
        return;
    }
    switch (key) {
    case 'a':
    case 'A':
        // The a and p keys act only in the AM/PM field.
        if (m_field == AmPm)
            SetFieldValue(1);
        return;
    case 'p':
    case 'P':
        if (m_field == AmPm)
            SetFieldValue(2);
        return;
    case WXK_LEFT:
        m_typedDigit = false;
        // Left and right stop at the first and last fields instead of wrapping.
        SelectField(m_field == Hour ? Hour : m_field - 1);
        return;
    case WXK_RIGHT:
        m_typedDigit = false;
        SelectField(m_field == AmPm ? AmPm : m_field + 1);
        return;
    case WXK_UP:
        m_typedDigit = false;
        // Up and down do not wrap: up from 23 hours or 59 minutes, or down from 0, gives an
        // out-of-range number, so the value stays.
        SetFieldValue(m_field == AmPm ? 2 : FieldValue(m_field) + 1);
        return;
    case WXK_DOWN:
        m_typedDigit = false;
        SetFieldValue(m_field == AmPm ? 1 : FieldValue(m_field) - 1);
        return;
    case WXK_TAB:
        // Keyboard navigation leaves the picker as from any other control.
        event.Skip();
        return;
    default:
        return;  // the text is never edited freely
    }
}

void TimePickerCtrl::HandleTextLeftDown(wxMouseEvent& event)
{
    // Handlers bound to the picker see the press first.
    wxMouseEvent offered(event);
    // The copy is retargeted to the picker so that its handlers see the press as the picker's own;
    // a handler that processes it stops the choice of field.
    offered.SetEventObject(this);
    offered.SetId(GetId());
    if (GetEventHandler()->ProcessEvent(offered))
        return;

    const wxString shown = m_text->GetValue();
    // widthTo gives the pixel width of the text up to and including the character at index, or 0
    // when the character is not found.
    auto widthTo = [&](int index) { return index < 0 ? 0 : m_text->GetTextExtent(shown.Left(index + 1)).x; };
    // In " 9:05:00 AM", x1 ends after the first colon, x2 after the second and x3 after the space
    // before AM. A press at or left of x1 picks the hour, one before x2 the minute, one before x3
    // the second, and any other the AM/PM field.
    const int x1 = widthTo(shown.Find(':'));
    const int x2 = widthTo(shown.Find(':', true));
    const int x3 = widthTo(shown.Find(' ', true));
    const int x = event.GetX();
    int field = AmPm;
    if (x <= x1)
        field = Hour;
    else if (x < x2)
        field = Minute;
    else if (x < x3)
        field = Second;
    m_typedDigit = false;
    // The text takes the focus so that later keys reach HandleTextChar.
    m_text->SetFocus();
    SelectField(field);
}

void TimePickerCtrl::HandleTextChanged()
{
    // The event goes to the parent, with the parent as its object; without a parent nothing is
    // sent.
    wxWindow* parent = GetParent();
    if (parent)
        wxQueueEvent(parent, new TimePickerEvent(wxEVT_TIMEPICKER_CHANGED, parent));
}

void TimePickerCtrl::HandleSpin(int position)
{
    m_text->SetFocus();
    SetFieldValue(position);
    // Once the value is set, a wxEVT_SPINCTRL with the picker's id lets handlers bound to the
    // picker react to the step.
    wxSpinEvent spun(wxEVT_SPINCTRL, GetId());
    spun.SetEventObject(this);
    spun.SetPosition(position);
    GetEventHandler()->ProcessEvent(spun);
}

// ---------------------------------------------------------------------------------------------
// Window

bool TimePickerCtrl::Show(bool show)
{
    // This returns false when the picker is already in that state, as wxWindow::Show does. Only
    // the flag and the parts change; the picker's own window stays hidden.
    if (show == m_isShown)
        return false;
    m_isShown = show;
    if (m_text)
        m_text->Show(show);
    if (m_spin)
        m_spin->Show(show);
    return true;
}

bool TimePickerCtrl::Enable(bool enable)
{
    // This returns false when nothing changes; the picker's own window stays disabled and only the
    // parts follow.
    if (enable == m_isEnabled)
        return false;
    m_isEnabled = enable;
    if (m_text)
        m_text->Enable(enable);
    if (m_spin)
        m_spin->Enable(enable);
    return true;
}

bool TimePickerCtrl::Reparent(wxWindowBase* newParent)
{
    // The parts are siblings of the picker, so they move to the new parent with it.
    if (!wxControl::Reparent(newParent))
        return false;
    if (m_text)
        m_text->Reparent(newParent);
    if (m_spin)
        m_spin->Reparent(newParent);
    return true;
}

void TimePickerCtrl::SetFocus()
{
    // The focus goes to the text, because the picker's own window is hidden and disabled.
    if (m_text)
        m_text->SetFocus();
}

void TimePickerCtrl::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // The base class places the picker's rectangle first; the parts then follow it.
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    LayOutParts();
}

void TimePickerCtrl::LayOutParts()
{
    if (!m_text || !m_spin)
        return;
    // GetRect is in parent coordinates, the same ones the sibling parts use. For example, with a
    // width of 120 and a spin 20 wide, the text gets 98 and the spin starts at x+100, leaving a
    // 2-pixel gap; std::max keeps the text width from going negative.
    const wxRect area = GetRect();
    const int spinWidth = m_spin->GetBestSize().x;
    m_text->SetSize(area.x, area.y, std::max(0, area.width - spinWidth - 2), area.height);
    m_spin->SetSize(area.x + area.width - spinWidth, area.y, spinWidth, area.height);
}

wxSize TimePickerCtrl::DoGetBestSize() const
{
    if (!m_text || !m_spin)
        return wxControl::DoGetBestSize();
    // Wide enough for the widest time, whatever the native entry's own preference.
    const wxSize text = m_text->GetSizeFromTextSize(m_text->GetTextExtent("12:00:00 PM").x);
    const wxSize spin = m_spin->GetBestSize();
    // The +2 is the gap that LayOutParts leaves between the parts.
    return wxSize(text.x + spin.x + 2, std::max(text.y, spin.y));
}
