/*
 * Describes grid columns to the editors and stores their results. caCellColumnOf copies a driver
 * column description, and caCellEditKindOf picks the editor kind from its type. ColumnOf asks the
 * grid's table through caCellEditorTable, and Write routes an empty text to SetValueNull when the
 * table offers that interface.
 */
#include "grid/caGridCellEditorsTable.h"

#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "db/driver/DriverTypes.h"

#include <wx/grid.h>

caCellEditorTable::~caCellEditorTable() = default;

caCellColumn caCellColumnOf(const caColumnInfo& info, bool nullable)
{
    caCellColumn column;
    column.type = info.type;
    column.typeText = info.typeText;
    column.name = info.name;
    column.size = info.size;
    column.nullable = nullable;
    column.known = true;
    return column;
}

caCellEditKind caCellEditKindOf(const caCellColumn& column)
{
    using dbdriver::DataType;
    switch (static_cast<DataType>(column.type)) {
    // Among Number columns only the type text "int" edits as an integer; every other number is
    // decimal.
    case DataType::Number: return column.typeText == "int" ? caCellEditKind::Integer : caCellEditKind::Decimal;
    case DataType::Date:
    case DataType::Timestamp: return caCellEditKind::Date;
    case DataType::Long:
    case DataType::Cursor:
    case DataType::Lob:
    case DataType::File:
    case DataType::Object:
    case DataType::Collection:
    case DataType::Ref: return caCellEditKind::NotInPlace;
    default: return caCellEditKind::Text;
    }
}

namespace caCellEditing {

caCellColumn ColumnOf(const wxGrid* grid, int col)
{
    // A missing grid or table, or a table without the interface, gives a default column: type 0,
    // nullable, not known.
    auto* table = dynamic_cast<caCellEditorTable*>(grid ? grid->GetTable() : nullptr);
    return table ? table->GetCellColumn(col) : caCellColumn();
}

int MaxChars(const caCellColumn& column)
{
    // A size of zero or below sets no limit.
    if (column.size <= 0)
        return 0;
    switch (static_cast<dbdriver::DataType>(column.type)) {
    case dbdriver::DataType::Text: return column.size;
    // For example, a 16-byte RAW column allows 32 characters.
    case dbdriver::DataType::Raw: return 2 * column.size;  // two hexadecimal digits a byte
    default: return 0;  // the size of other kinds counts bytes of their stored form
    }
}

bool AcceptsNull(const caCellColumn& column)
{
    if (column.nullable)
        return true;
    // The refusal is reported here, so callers only need to keep the cell unchanged.
    Output::AddMessage(Output::Error,
                       TimeStamped(wxString::Format("Column %s cannot be NULL.", column.name)));
    return false;
}

void Write(wxGrid* grid, int row, int col, const wxString& text)
{
    wxGridTableBase* table = grid->GetTable();
    if (!table)
        return;
    auto* nullable = dynamic_cast<caCellEditorTable*>(table);
    // A table without caCellEditorTable gets an empty text through SetValue instead of NULL.
    if (text.empty() && nullable)
        nullable->SetValueNull(row, col);
    else
        table->SetValue(row, col, text);
}

}  // namespace caCellEditing
