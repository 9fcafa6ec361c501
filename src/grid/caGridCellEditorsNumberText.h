// Numbers typed into the result grid's number editors, read into the exact decimal text the
// query layer keeps ("-12.5", "0.001", "1234567890123456789012345"): plain notation, "." as
// the decimal point, no needless zeros, no exponent. No binary number is made on the way, so
// every digit the user typed reaches the database.
#pragma once
#include "grid/caGridCellEditorsTable.h"

#include <wx/string.h>

#include <functional>

namespace caNumberText {

// An optional sign and decimal digits, blanks around them allowed ("+007" gives "7").
// False for any other text.
bool ReadInteger(const wxString& text, wxString& exact);

// An optional sign, digits with at most one decimal point (".", or the given locale's point),
// and an optional exponent ("1.5e3" gives "1500"). False for any other text, and for a number
// whose plain text would be absurdly long.
bool ReadDecimal(const wxString& text, wxString& exact, wxUniChar localePoint = '.');

}  // namespace caNumberText

// One edit of a number cell, shared by the integer and decimal editors: the start text, and the
// exact text a changed cell gets (empty for NULL).
class caNumberEdit {
public:
    using Reader = std::function<bool(const wxString& text, wxString& exact)>;
    explicit caNumberEdit(Reader read) : m_read(std::move(read)) {}

    // Takes the cell's text and column; returns the text to show.
    const wxString& Begin(const wxGrid* grid, int row, int col);
    const wxString& StartValue() const { return m_startValue; }
    // Whether text changes the cell: an equal number in another spelling does not, nor does a
    // text that is no number, nor an empty text in a column that refuses NULL.
    bool End(const wxString& text, wxString* newval);
    // Writes the changed value End accepted.
    void Apply(wxGrid* grid, int row, int col) const;

private:
    Reader m_read;
    wxString m_startValue;  // the cell's text
    wxString m_startExact;  // the same read as a number (the text itself when it is none)
    wxString m_newValue;
    caCellColumn m_column;
};
