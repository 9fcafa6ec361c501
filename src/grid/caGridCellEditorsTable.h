// What the result grid's cell editors ask of the grid's table: the description of the column
// they edit, and a way to store SQL NULL. The table hands cell values to the editors as text
// (wxGridTableBase::GetValue: numbers as exact decimal text, dates in the display format, NULL
// as an empty text) and takes non-NULL values back the same way (SetValue); an emptied cell is
// written with SetValueNull, never as a stand-in value.
#pragma once
#include "db/caColumnInfo.h"

#include <wx/string.h>

class wxGrid;

// The column an editor edits.
struct caCellColumn {
    int type = 0;          // a dbdriver::DataType code, as in caColumnInfo
    wxString typeText;     // as in caColumnInfo: "int", "double", "date", "char[11]", ...
    wxString name;
    int size = 0;          // as in caColumnInfo: characters, or bytes with byte semantics
    bool nullable = true;  // false: the database refuses NULL in this column
    bool known = false;    // false: the table told nothing; no limits apply
};

caCellColumn caCellColumnOf(const caColumnInfo& info, bool nullable = true);

// Which editor a column takes. LOB, LONG, file, cursor and object values cannot be typed into a
// cell (their editors open in a window of their own): NotInPlace. A column without a type is
// edited as text.
enum class caCellEditKind { Text, Integer, Decimal, Date, NotInPlace };
caCellEditKind caCellEditKindOf(const caCellColumn& column);

// Implemented by the tables whose cells these editors edit (the result-set table).
class caCellEditorTable {
public:
    virtual ~caCellEditorTable();
    // The description of grid column col.
    virtual caCellColumn GetCellColumn(int col) = 0;
    // Stores SQL NULL in the cell.
    virtual void SetValueNull(int row, int col) = 0;
};

// Shared steps of the editors.
namespace caCellEditing {

// The column as the grid's table describes it; an unknown column when the table does not
// implement caCellEditorTable.
caCellColumn ColumnOf(const wxGrid* grid, int col);

// The most characters a text may hold in the column; 0 for no limit.
int MaxChars(const caCellColumn& column);

// Whether the column takes NULL; when it does not, says so in the Output pane.
bool AcceptsNull(const caCellColumn& column);

// Writes text to the cell; an empty text writes NULL.
void Write(wxGrid* grid, int row, int col, const wxString& text);

}  // namespace caCellEditing
