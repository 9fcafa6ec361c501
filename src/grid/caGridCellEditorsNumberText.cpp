/*
 * Turns typed number text into one canonical decimal string without making a binary number.
 * ReadInteger and ReadDecimal scan the sign, digits, point and exponent by hand with a shared
 * index. They then pass the digit string and the decimal point's position to Plain, which strips
 * zeros and lays out the digits. caNumberEdit wraps one reader: Begin reads the start text once,
 * so End can compare canonical forms, and Apply writes what End accepted.
 */
#include "grid/caGridCellEditorsNumberText.h"

#include <wx/grid.h>

#include <cstdlib>

namespace caNumberText {

namespace {

// Longer than any number an Oracle column holds in plain notation.
const size_t maxPlainLength = 400;

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Reads the optional sign at i; true for a minus.
bool ReadSign(const wxString& text, size_t& i)
{
    // The index moves past a sign only when there is one. A lone "+" then leaves no digits, and
    // the caller rejects it.
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

wxString ReadDigits(const wxString& text, size_t& i)
{
    const size_t from = i;
    while (i < text.length() && IsDigit(text[i]))
        ++i;
    return text.Mid(from, i - from);
}

// digits with the decimal point after `point` of them (point may lie outside the digits).
bool Plain(bool negative, wxString digits, long point, wxString& exact)
{
    // Each leading zero removed moves the point one place left relative to the digits: "007" with
    // point 3 becomes "7" with point 1.
    while (!digits.empty() && digits[0] == '0') {
        digits.erase(0, 1);
        --point;
    }
    // Trailing zeros need no change to point. For "150" with point 3 they come back as padding
    // ("150"); with point 1 they were fraction zeros, giving "1.5".
    while (!digits.empty() && digits.Last() == '0')
        digits.RemoveLast();
    // A text of only zeros, "-0" included, reads as "0" with no sign.
    if (digits.empty()) {
        exact = "0";
        return true;
    }
    const long length = static_cast<long>(digits.length());
    // This refuses absurd exponents: "1e999999" puts the point at 1000000, far past the limit.
    if (std::labs(point) + length > static_cast<long>(maxPlainLength))
        return false;
    // Worked layouts: "5" with point -2 gives "0.005", "12" with point 4 gives "1200", and "125"
    // with point 2 gives "12.5".
    if (point <= 0)
        exact = "0." + wxString('0', static_cast<size_t>(-point)) + digits;
    else if (point >= length)
        exact = digits + wxString('0', static_cast<size_t>(point - length));
    else
        exact = digits.Left(static_cast<size_t>(point)) + "." + digits.Mid(static_cast<size_t>(point));
    if (negative)
        exact.insert(0, "-");
    return true;
}

}  // namespace

bool ReadInteger(const wxString& input, wxString& exact)
{
    const wxString text = wxString(input).Trim(true).Trim(false);
    size_t i = 0;
    const bool negative = ReadSign(text, i);
    const wxString digits = ReadDigits(text, i);
    // The whole trimmed text must be consumed: "12a" stops at 'a' and fails, and a lone sign has
    // no digits.
    if (digits.empty() || i != text.length())
        return false;
    // The point sits after the last digit, so an integer never gains a fraction.
    return Plain(negative, digits, static_cast<long>(digits.length()), exact);
}

bool ReadDecimal(const wxString& input, wxString& exact, wxUniChar localePoint)
{
    const wxString text = wxString(input).Trim(true).Trim(false);
    size_t i = 0;
    const bool negative = ReadSign(text, i);
    const wxString whole = ReadDigits(text, i);
    wxString fraction;
    // Only one point is read. A second point stays unconsumed, and the end check then fails.
    if (i < text.length() && (text[i] == '.' || text[i] == localePoint)) {
        ++i;
        fraction = ReadDigits(text, i);
    }
    // "." or "-" alone is refused, while "5." and ".5" pass.
    if (whole.empty() && fraction.empty())
        return false;

    long exponent = 0;
    if (i < text.length() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = ReadSign(text, i);
        const wxString digits = ReadDigits(text, i);
        // Six digits at most keep ToLong far from overflow and keep the value Plain checks
        // bounded.
        if (digits.empty() || digits.length() > 6)
            return false;
        digits.ToLong(&exponent);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.length())
        return false;
    // For "1.5e3": whole is "1" and fraction is "5", so point is 1 + 3 = 4 and digits "15" become
    // "1500".
    return Plain(negative, whole + fraction, static_cast<long>(whole.length()) + exponent, exact);
}

}  // namespace caNumberText

const wxString& caNumberEdit::Begin(const wxGrid* grid, int row, int col)
{
    m_column = caCellEditing::ColumnOf(grid, col);
    m_startValue = grid->GetTable()->GetValue(row, col);
    // A start text that is no number serves as its own comparison form, so any number typed counts
    // as different.
    if (!m_read(m_startValue, m_startExact))
        m_startExact = m_startValue;
    return m_startValue;
}

bool caNumberEdit::End(const wxString& text, wxString* newval)
{
    bool changed;
    // A blank text means NULL. A cell that is already NULL is no change, and a column that refuses
    // NULL reports this and stays unchanged.
    if (text.Strip(wxString::both).empty()) {
        m_newValue.clear();
        changed = !m_startValue.empty() && caCellEditing::AcceptsNull(m_column);
    } else {
        // Canonical forms are compared: "0.10" against a start of "0.1" both read "0.1", so
        // nothing changes. An unreadable text is never a change.
        changed = m_read(text, m_newValue) && m_newValue != m_startExact;
    }
    if (changed && newval)
        *newval = m_newValue;
    return changed;
}

void caNumberEdit::Apply(wxGrid* grid, int row, int col) const
{
    caCellEditing::Write(grid, row, col, m_newValue);
}
