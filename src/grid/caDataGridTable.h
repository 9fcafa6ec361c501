// The table behind a query-result grid: the rows of one executed query, read in batches, with
// display texts, copy texts, SQL literals and typed cell attributes; and, for an editable result,
// the row being edited and its write-back to the table by ROWID.
#pragma once
#include "db/caColumnInfo.h"
#include "db/caResultCell.h"
#include "db/caValue.h"
#include "grid/caGridCellEditorsTable.h"
#include "grid/caGridTableBase.h"

#include <memory>
#include <vector>

class caQuery;

// Posted to the grid after rows were added (a command event, so it reaches the grid's parent):
// its id is the grid's, its extra long the number of rows fetched from the query so far.
wxDECLARE_EVENT(caEVT_GRID_ROWS_FETCHED, wxCommandEvent);

// Reading. The first batch (Requery, or the first FetchRows) reads up to the fetch limit, 20 rows
// at first; asking for the text of a row raises the limit to the end of the next-but-one block of
// 20 rows, and later batches read on to it, each for about 100 milliseconds at most. FetchAll
// reads the rest when the fetch-all flag is set. A failing fetch shows "A system error occurred!"
// once and ends the result; a value that cannot be read becomes NULL and is reported on the
// session's Output page.
//
// Editing. An editable result carries the row's ROWID as its last column, which the grid does not
// see. One row at a time has a pending change: the first change of a stored row locks it
// (SELECT ... FOR UPDATE NOWAIT), SaveRow writes it with one UPDATE or INSERT, CancelRowChanges
// puts the fetched values back. Every lock, UPDATE and DELETE must touch exactly one row and an
// INSERT must return the new ROWID; anything else is reported as "%s ERROR : %s" on the session's
// Output page and the change stays pending. Nothing is committed. Values are bound, never pasted;
// a date or timestamp the user did not type (a duplicated row's) is bound as the exact value the
// query read, one the user typed as its text in the display formats.
//
// NULL. A cell holds a value object; NULL is a value of the null kind (or an empty text), shown
// and copied as an empty text and written back as NULL. Typed access never uses sentinel numbers:
// CanGetValueAs says whether a cell has a number to give, and an editor writes NULL with
// SetValueNull (or the empty text). Numbers travel as their exact decimal text.
class caDataGridTable : public caGridTableBase, public caCellEditorTable {
public:
    // Takes over the executed query.
    explicit caDataGridTable(caQuery* query);
    ~caDataGridTable() override;

    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    void SetFetchAll(bool fetchAll) { m_fetchAll = fetchAll; }
    bool IsFetchAll() const { return m_fetchAll; }
    caQuery* GetQuery() const { return m_query.get(); }
    std::vector<caColumnInfo> GetColumns() const { return m_columns; }

    // ---- reading
    bool CanFetchMore() const;
    bool WantsMoreRows() const;
    void FetchRows();
    // Reads the rest of the result (with the fetch-all flag set; else up to the fetch limit),
    // showing a progress window with Cancel when it takes longer than 100 milliseconds.
    void FetchAll();
    // Drops the rows and reads a first batch on from the query's current position.
    void Requery();
    void Clear() override;

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    wxString GetTypeName(int row, int col) override;
    bool CanGetValueAs(int row, int col, const wxString& typeName) override;
    long GetValueAsLong(int row, int col) override;
    double GetValueAsDouble(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    void SetRowLabelValue(int row, const wxString& label) override {}
    void SetColLabelValue(int col, const wxString& label) override {}
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // The text for the clipboard and for exported data: "[null]" for a cell without a value
    // object, the value's text otherwise (empty for NULL); empty outside the rows.
    wxString GetCellText(int row, int col);
    // The cell as a literal of a generated statement: NULL, a number with all its digits, a
    // quoted text with its quotes doubled; a date or timestamp read from the query as TO_DATE or
    // TO_TIMESTAMP(_TZ) of its exact value ('YYYY-MM-DD HH24:MI:SS', with every fractional digit
    // and the zone), one the user typed as its text in the display format. Empty outside the rows.
    wxString GetCellSqlLiteral(int row, int col);
    // The cell exists and holds no value object.
    bool IsCellNull(int row, int col);
    bool IsColumnNumeric(int col);
    // The description of column col for its cell editor.
    caCellColumn GetCellColumn(int col) override;
    // The cell's value object (null when it has none); the cell must exist.
    caValue* GetCellValue(int row, int col);

    // ---- editing
    bool IsRowModified() const override { return m_rowModified; }
    bool IsRowInserted() const override { return m_rowInserted; }
    // The row the pending change belongs to, -1 without one.
    int GetEditRow() const { return m_editRow; }

    // For a text (or an empty type name): whether the row may be changed now, locking it (and
    // first saving a pending change of another row). Other types are written as text.
    bool CanSetValueAs(int row, int col, const wxString& typeName) override;
    void SetValue(int row, int col, const wxString& value) override;
    void SetValueAsLong(int row, int col, long value) override;
    void SetValueAsDouble(int row, int col, double value) override;
    void SetValueNull(int row, int col) override;
    void SetCellLob(int row, int col, const caValue& value);

    // True when the row may be changed: a new row, or a stored row locked by its ROWID. A
    // pending change of another row is saved first. False (reported) otherwise, and always for
    // a result that is not editable.
    bool LockRow(int row);
    // The table the result is written to (see caRowSql::TableOfQuery); empty when none.
    wxString GetTableName() const;

    // Writes the pending change; true when there was none or it was stored.
    bool SaveRow();
    // The statement SaveRow runs for the pending change, with its values appended to binds.
    void UpdateRow(wxString& sql, std::vector<caValue>& binds);
    void InsertRow(wxString& sql, std::vector<caValue>& binds);
    // One new empty row at pos (at the end when pos is past it); the pending change moves there.
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    // Deletes rows from the table and from the result; stops at the first failure (reported).
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;
    // One copy of row pos as a new row in front of it, every writable column changed.
    virtual bool DuplicateRow(size_t pos, size_t numRows = 1);
    // Puts the pending change's old values back, or removes a new row.
    void CancelRowChanges();

private:
    // A value object (null: none) and, while it is the one read from the query, the exact DATE
    // or TIMESTAMP value its display text may round.
    using Cell = caResultCell;
    using Row = std::vector<Cell>;

    bool m_rowModified = false;
    bool m_rowInserted = false;
    bool m_eof = false;
    int m_colCount = 0;       // result columns, ROWID included; 0 until the first fetch
    bool m_fetchAll = false;
    int m_fetchLimit = 20;
    int m_rowCount = 0;       // rows fetched from the query (rows held: m_rows)
    bool m_editable = false;
    wxGridCellAttrPtr m_floatAttr;
    wxGridCellAttrPtr m_textAttr;
    wxGridCellAttrPtr m_numberAttr;
    wxGridCellAttrPtr m_dateAttr;
    wxGridCellAttrPtr m_lobAttr;
    std::vector<Row> m_rows;
    std::unique_ptr<caQuery> m_query;
    std::vector<caColumnInfo> m_columns;
    std::vector<Cell> m_oldValues;  // per column: the cell before the pending change (or no value)
    int m_editRow = -1;
    bool m_fetching = false;        // a fetch runs (FetchAll yields to the event loop)

    bool InRows(int row, int col) const;
    const caValue* ValueOf(int row, int col) const { return m_rows[row][col].value.get(); }
    bool HasPendingChange() const { return m_rowModified || m_rowInserted; }
    void EnsureColumns();
    bool FetchOneRow();
    void RowsAppended(size_t count);
    void Notify(int id, int a, int b = -1);
    const wxString& TypeOf(int col) const { return m_columns[col].typeText; }
    wxGridCellAttr* AttrOfColumn(int col) const;
    wxString SessionPage() const;
    void ReportError(const wxString& text) const;

    bool ChangeCell(int row, int col, std::unique_ptr<caValue> value);
    wxString WriteTable() const;
    const caValue* RowIdOf(int row) const;
    std::vector<int> ChangedColumns() const;
    void AppendChangedValues(std::vector<caValue>& binds) const;
    bool RunOneRowStatement(const wxString& sql, const caValue& rowid, bool isQuery);
    bool SaveBefore(size_t& pos);
    bool DeleteOneRow(size_t row);
    void RemoveRow(size_t row);
    void DropPendingChange();
};
