/*
 * Maps a column kind to a new editor; -1, -1 gives the number editor no range, so it edits text.
 * The date editor accepts typing, and any other kind gets null.
 */
#include "grid/caGridCellEditors.h"

wxGridCellEditor* caNewCellEditor(caCellEditKind kind)
{
    switch (kind) {
    case caCellEditKind::Text: return new caGridCellTextEditor();
    case caCellEditKind::Integer: return new caGridCellNumberEditor(-1, -1);
    case caCellEditKind::Decimal: return new caGridCellFloatEditor(-1, -1);
    case caCellEditKind::Date: return new caGridCellDatePickerEditor(true);
    default: return nullptr;
    }
}
