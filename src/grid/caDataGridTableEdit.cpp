// The editing side of the result table: the pending change of one row, the row lock, and the
// statements that write the row back by its ROWID.
#include "grid/caDataGridTable.h"

#include "db/caQuery.h"
#include "grid/caDataGridTableSql.h"

namespace {

// Kinds of column a row copy cannot write: their values are the query layer's rendering.
bool IsWritableType(const wxString& type)
{
    return type != "cursor" && type != "object" && type != "bfile" && type != "cfile";
}

// A cell that holds a value of its own: nothing read from the query stands behind its text.
caResultCell OwnCell(std::unique_ptr<caValue> value)
{
    return caResultCell{std::move(value), std::nullopt};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Changing cells

bool caDataGridTable::CanSetValueAs(int row, int col, const wxString& typeName)
{
    if (!typeName.empty() && typeName != wxGRID_VALUE_STRING)
        return false;
    return LockRow(row);
}

void caDataGridTable::SetValue(int row, int col, const wxString& value)
{
    ChangeCell(row, col, std::make_unique<caValue>(value));
}

void caDataGridTable::SetValueAsLong(int row, int col, long value)
{
    ChangeCell(row, col, std::make_unique<caValue>(value));
}

void caDataGridTable::SetValueAsDouble(int row, int col, double value)
{
    ChangeCell(row, col, std::make_unique<caValue>(value));
}

void caDataGridTable::SetValueNull(int row, int col)
{
    ChangeCell(row, col, std::make_unique<caValue>());
}

void caDataGridTable::SetCellLob(int row, int col, const caValue& value)
{
    ChangeCell(row, col, std::make_unique<caValue>(value));
}

bool caDataGridTable::ChangeCell(int row, int col, std::unique_ptr<caValue> value)
{
    // The ROWID is the row's key, never a value to change.
    if (!InRows(row, col) || col >= GetNumberCols() || !LockRow(row))
        return false;
    m_editRow = row;
    m_rowModified = true;
    Cell& cell = m_rows[row][col];
    // The slot keeps the cell from before the pending change began.
    if (!m_oldValues[col].value)
        m_oldValues[col] = cell.value ? std::move(cell) : OwnCell(std::make_unique<caValue>());
    cell = OwnCell(std::move(value));
    return true;
}

const caValue* caDataGridTable::RowIdOf(int row) const
{
    return m_colCount > 0 ? ValueOf(row, m_colCount - 1) : nullptr;
}

wxString caDataGridTable::GetTableName() const
{
    return m_query ? caRowSql::TableOfQuery(m_query->GetSqlText()) : wxString();
}

// The table to write to; reported when the result names none.
wxString caDataGridTable::WriteTable() const
{
    const wxString table = GetTableName();
    if (table.empty())
        ReportError(_("The query does not read exactly one table: its rows cannot be written back"));
    return table;
}

bool caDataGridTable::LockRow(int row)
{
    if (!m_editable || row < 0 || row >= static_cast<int>(m_rows.size()))
        return false;
    if (HasPendingChange() && row != m_editRow && !SaveRow())
        return false;
    if (row == m_editRow && m_rowInserted)
        return true;
    const caValue* rowid = RowIdOf(row);
    if (!rowid || rowid->IsNull()) {
        ReportError(_("The row has no ROWID: it cannot be written back"));
        return false;
    }
    const wxString table = WriteTable();
    return !table.empty() && RunOneRowStatement(caRowSql::LockSql(table), *rowid, true);
}

// Runs a statement keyed by the ROWID; true when it touched exactly one row.
bool caDataGridTable::RunOneRowStatement(const wxString& sql, const caValue& rowid, bool isQuery)
{
    try {
        caQuery statement(m_query->GetConnection(), sql, {rowid});
        long rows = 0;
        if (isQuery) {
            while (!statement.eof())
                ++rows;
        } else {
            rows = statement.GetRowCount();
        }
        if (rows == 1)
            return true;
        ReportError(wxString::Format(_("%ld rows matched ROWID %s where exactly one was expected"), rows,
                                     rowid.AsString()));
    } catch (const wxString& e) {
        ReportError(e);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Writing the pending change

std::vector<int> caDataGridTable::ChangedColumns() const
{
    std::vector<int> changed;
    for (int col = 0; col < static_cast<int>(m_oldValues.size()); ++col)
        if (m_oldValues[col].value)
            changed.push_back(col);
    return changed;
}

// The values of the changed columns, in column order. A date the user did not type is written
// as the query read it, not as its display text, which may have dropped part of it.
void caDataGridTable::AppendChangedValues(std::vector<caValue>& binds) const
{
    for (int col : ChangedColumns()) {
        const Cell& cell = m_rows[m_editRow][col];
        binds.push_back(cell.exact ? caValue::FromExactDate(cell.value->AsString(), *cell.exact) : *cell.value);
    }
}

void caDataGridTable::UpdateRow(wxString& sql, std::vector<caValue>& binds)
{
    if (!HasPendingChange())
        return;
    sql = caRowSql::UpdateSql(GetTableName(), m_columns, ChangedColumns());
    AppendChangedValues(binds);
    binds.push_back(*RowIdOf(m_editRow));
}

void caDataGridTable::InsertRow(wxString& sql, std::vector<caValue>& binds)
{
    if (!HasPendingChange())
        return;
    sql = caRowSql::InsertSql(GetTableName(), m_columns, ChangedColumns());
    AppendChangedValues(binds);
}

bool caDataGridTable::SaveRow()
{
    if (!HasPendingChange())
        return true;
    if (m_rowInserted && !m_rowModified) {
        // A new row that got no value.
        RemoveRow(m_editRow);
        DropPendingChange();
        return true;
    }
    if (ChangedColumns().empty()) {
        DropPendingChange();
        return true;
    }
    if (WriteTable().empty())
        return false;

    wxString sql;
    std::vector<caValue> binds;
    try {
        if (m_rowInserted) {
            InsertRow(sql, binds);
            caQuery statement(m_query->GetConnection(), sql, binds);
            caValue rowid;
            if (!statement.eof())
                rowid = statement.next();
            if (rowid.IsNull()) {
                ReportError(_("The new row's ROWID was not returned"));
                return false;
            }
            m_rows[m_editRow][m_colCount - 1] = OwnCell(std::make_unique<caValue>(rowid));
        } else {
            UpdateRow(sql, binds);
            caQuery statement(m_query->GetConnection(), sql, binds);
            const long rows = statement.GetRowCount();
            if (rows != 1) {
                ReportError(wxString::Format(_("%ld rows matched ROWID %s where exactly one was expected"), rows,
                                             binds.back().AsString()));
                return false;
            }
        }
    } catch (const wxString& e) {
        ReportError(e);
        return false;
    }
    DropPendingChange();
    return true;
}

void caDataGridTable::CancelRowChanges()
{
    if (!HasPendingChange())
        return;
    if (m_rowInserted) {
        RemoveRow(m_editRow);
    } else {
        for (int col = 0; col < static_cast<int>(m_oldValues.size()); ++col)
            if (m_oldValues[col].value)
                m_rows[m_editRow][col] = std::move(m_oldValues[col]);
    }
    DropPendingChange();
    if (wxGrid* view = GetView())
        view->Refresh();
}

void caDataGridTable::DropPendingChange()
{
    for (Cell& old : m_oldValues)
        old = Cell();
    m_rowModified = false;
    m_rowInserted = false;
    m_editRow = -1;
}

// ---------------------------------------------------------------------------------------------
// Rows

// A new pending change begins: the one before it is stored, not dropped. Saving may remove an
// empty new row, which moves pos.
bool caDataGridTable::SaveBefore(size_t& pos)
{
    const size_t rows = m_rows.size();
    const int pendingRow = m_editRow;
    if (!SaveRow())
        return false;
    if (m_rows.size() < rows && pendingRow < static_cast<int>(pos))
        --pos;
    return true;
}

bool caDataGridTable::InsertRows(size_t pos, size_t numRows)
{
    // One pending change at a time, so one new row at a time.
    if (!m_editable || numRows != 1 || m_colCount == 0)
        return false;
    pos = std::min(pos, m_rows.size());
    if (!SaveBefore(pos))
        return false;
    Row row;
    for (int col = 0; col < m_colCount; ++col)
        row.push_back(OwnCell(std::make_unique<caValue>()));
    const bool atEnd = pos == m_rows.size();
    m_rows.insert(m_rows.begin() + pos, std::move(row));
    if (atEnd)
        Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, 1);
    else
        Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), 1);
    m_editRow = static_cast<int>(pos);
    m_rowModified = false;
    m_rowInserted = true;
    return true;
}

bool caDataGridTable::AppendRows(size_t numRows)
{
    return InsertRows(m_rows.size(), numRows);
}

bool caDataGridTable::DuplicateRow(size_t pos, size_t numRows)
{
    if (!m_editable || numRows != 1 || pos >= m_rows.size())
        return false;
    // An empty new row has nothing to copy (and saving it removes it).
    if (m_rowInserted && !m_rowModified && m_editRow == static_cast<int>(pos))
        return false;
    if (!SaveBefore(pos))
        return false;

    Row copy;
    const Row& source = m_rows[pos];
    for (int col = 0; col + 1 < m_colCount; ++col) {
        const caValue original = source[col].value ? *source[col].value : caValue();
        const wxString& type = TypeOf(col);
        if (type == "blob")
            copy.push_back(OwnCell(caValue::FromBinary(nullptr, 0)));
        else
            copy.push_back(Cell{std::make_unique<caValue>(original), source[col].exact});
        if (IsWritableType(type))
            m_oldValues[col] = OwnCell(std::make_unique<caValue>(original));
    }
    copy.push_back(OwnCell(std::make_unique<caValue>(wxString())));
    m_rows.insert(m_rows.begin() + pos, std::move(copy));
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), 1);
    m_editRow = static_cast<int>(pos);
    m_rowModified = true;
    m_rowInserted = true;
    return true;
}

bool caDataGridTable::DeleteRows(size_t pos, size_t numRows)
{
    if (!m_editable || pos >= m_rows.size())
        return false;
    for (size_t i = 0; i < numRows && pos < m_rows.size(); ++i)
        if (!DeleteOneRow(pos))
            return false;
    return true;
}

bool caDataGridTable::DeleteOneRow(size_t row)
{
    const bool pendingHere = HasPendingChange() && static_cast<int>(row) == m_editRow;
    if (!(pendingHere && m_rowInserted)) {
        const caValue* rowid = RowIdOf(static_cast<int>(row));
        if (!rowid || rowid->IsNull()) {
            ReportError(_("The row has no ROWID: it cannot be deleted"));
            return false;
        }
        const wxString table = WriteTable();
        if (table.empty() || !RunOneRowStatement(caRowSql::LockSql(table), *rowid, true) ||
            !RunOneRowStatement(caRowSql::DeleteSql(table), *rowid, false))
            return false;
    }
    if (pendingHere)
        DropPendingChange();
    RemoveRow(row);
    return true;
}

// Removes a row from the table only, keeping the pending change on its row.
void caDataGridTable::RemoveRow(size_t row)
{
    m_rows.erase(m_rows.begin() + row);
    if (m_editRow > static_cast<int>(row))
        --m_editRow;
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(row), 1);
}
