/*
 * Reads the rows of one executed query into memory and answers the grid's questions about them:
 * display texts, numbers, labels and one shared attribute per column kind. FetchRows and FetchAll
 * both go through EnsureColumns, then FetchOneRow in a loop, then RowsAppended, which notifies the
 * grid and posts caEVT_GRID_ROWS_FETCHED with the running row count. GetValue raises the fetch
 * limit as the grid paints rows near the end, and that raised limit is what lets later batches
 * read further. m_fetching keeps a second batch from starting while one runs. Clear drops rows and
 * columns, tells the grid of both and leaves the result at its end until Requery.
 */
#include "grid/caDataGridTable.h"

#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "db/caQuery.h"
#include "db/driver/DateFormat.h"
#include "db/driver/Datum.h"
#include "db/driver/DriverTypes.h"
#include "grid/caGridCellEditors.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <chrono>
#include <map>

wxDEFINE_EVENT(caEVT_GRID_ROWS_FETCHED, wxCommandEvent);

namespace {

// GetValue rounds the fetch limit up to whole blocks of this many rows.
constexpr int kBlockRows = 20;
// Only batches after the first are cut off by this time.
constexpr auto kBatchTime = std::chrono::milliseconds(100);

// Large values are not shown in a cell; their viewers open on the cell.
const std::map<wxString, wxString>& Placeholders()
{
    // Built once on first use and keyed by the column's type text.
    static const std::map<wxString, wxString> texts = {
        {"clob", "(CLOB)"}, {"long", "(LONG)"},   {"longraw", "(LONGRAW)"}, {"blob", "(BLOB)"},
        {"nclob", "(NCLOB)"}, {"cursor", "(CURSOR)"}, {"bfile", "(BFILE)"}};
    return texts;
}

bool IsLargeValueType(const wxString& type)
{
    // "object" has no placeholder text but still gets the read-only attribute in AttrOfColumn.
    return Placeholders().count(type) > 0 || type == "object";
}

bool IsDateType(const wxString& type)
{
    return type == "date" || type == "timestamp";
}

// The editors read and write cells as text, so numbers keep every digit, and write NULL with
// SetValueNull.
wxGridCellAttrPtr MakeAttr(caCellEditKind kind, int horizontalAlign)
{
    wxGridCellAttrPtr attr(new wxGridCellAttr);
    // An editor is set only when caNewCellEditor returns one.
    if (wxGridCellEditor* editor = caNewCellEditor(kind))
        attr->SetEditor(editor);
    // wxALIGN_INVALID keeps the default alignment; otherwise the cell is also centred vertically.
    if (horizontalAlign != wxALIGN_INVALID)
        attr->SetAlignment(horizontalAlign, wxALIGN_CENTRE);
    return attr;
}

bool IsZoned(const caColumnInfo& column)
{
    return column.subtype == dbdriver::TimestampTz || column.subtype == dbdriver::TimestampLtz;
}

// A date or timestamp as read from the query, whatever the display formats drop: four-digit year,
// seconds, every fractional digit, and the zone of the zoned kinds.
wxString ExactDateLiteral(const dbdriver::Timestamp& value, const caColumnInfo& column)
{
    // The same format is used to write the text and as the conversion's second argument, so the
    // literal reads back exactly as written.
    wxString format = "YYYY-MM-DD HH24:MI:SS";
    if (column.typeText == "date") {
        wxString text;
        dbdriver::FormatDate(value.date, format, text);
        return wxString::Format("TO_DATE('%s','%s')", text, format);
    }
    // The fraction with its trailing zeros dropped; FF reads one to nine digits.
    int digits = 9;
    // Example: fraction 120000000 loses seven trailing zeros, giving digits 2 and ".12"; a zero
    // fraction stops at one digit.
    for (int fraction = value.fraction; digits > 1 && fraction % 10 == 0; fraction /= 10)
        --digits;
    format += ".FF";
    const bool zoned = IsZoned(column);
    if (zoned)
        format += " TZH:TZM";
    wxString text;
    dbdriver::FormatTimestamp(value, format, digits, text);
    return wxString::Format(zoned ? "TO_TIMESTAMP_TZ('%s','%s')" : "TO_TIMESTAMP('%s','%s')", text, format);
}

bool TimedOut(std::chrono::steady_clock::time_point start)
{
    // True once more than 100 milliseconds have passed since start.
    return std::chrono::steady_clock::now() - start > kBatchTime;
}

}  // namespace

// Each attribute is shared by every cell of its kind; GetAttr hands out references to these
// objects.
caDataGridTable::caDataGridTable(caQuery* query)
    : m_floatAttr(MakeAttr(caCellEditKind::Decimal, wxALIGN_RIGHT)),
      m_textAttr(MakeAttr(caCellEditKind::Text, wxALIGN_INVALID)),
      m_numberAttr(MakeAttr(caCellEditKind::Integer, wxALIGN_RIGHT)),
      m_dateAttr(MakeAttr(caCellEditKind::Date, wxALIGN_INVALID)),
      m_lobAttr(MakeAttr(caCellEditKind::NotInPlace, wxALIGN_INVALID)),
      m_query(query)
{
    // Large values have no in-place editor: the text of a placeholder must never be written.
    m_lobAttr->SetReadOnly(true);
    // Marks the four in-place kinds read-only; m_colCount is still 0 here, so no column change is
    // sent to the grid.
    SetEditable(false);
}

// The grid deletes its table while it is being destroyed: no messages to it from here.
caDataGridTable::~caDataGridTable() = default;

void caDataGridTable::SetEditable(bool editable)
{
    // Taken before m_editable changes, because the visible count depends on it. Example: five
    // result columns show 5 when read-only and 4 when editable, so switching to editable deletes
    // one column at position 4.
    const int visibleBefore = GetNumberCols();
    m_editable = editable;
    for (wxGridCellAttr* attr : {m_floatAttr.get(), m_textAttr.get(), m_numberAttr.get(), m_dateAttr.get()})
        attr->SetReadOnly(!editable);
    // The ROWID column appears or disappears for the grid.
    const int visible = GetNumberCols();
    if (visible < visibleBefore)
        Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, visible, visibleBefore - visible);
    else if (visible > visibleBefore)
        Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, visible - visibleBefore);
}

// ---------------------------------------------------------------------------------------------
// Reading

bool caDataGridTable::CanFetchMore() const
{
    return m_query && !m_eof;
}

bool caDataGridTable::WantsMoreRows() const
{
    if (m_eof)
        return false;
    // While fetching all, the limit is ignored.
    return m_fetchAll || m_rowCount < m_fetchLimit;
}

void caDataGridTable::EnsureColumns()
{
    // Columns are read once per result; Clear resets m_colCount so the next fetch reads them
    // again.
    if (m_colCount != 0)
        return;
    m_columns = m_query->GetColumns();
    m_colCount = static_cast<int>(m_columns.size());
    m_oldValues.clear();
    m_oldValues.resize(m_colCount);
    // No message is sent for a query without visible columns.
    if (GetNumberCols() > 0)
        Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, GetNumberCols());
}

// Reads one row; false at the end of the result, which a failing fetch also is.
bool caDataGridTable::FetchOneRow()
{
    // Starts as true so that an eof() that throws ends the result.
    bool end = true;
    wxString error;
    try {
        end = m_query->eof();
    } catch (const wxString& e) {
        error = e;
    } catch (...) {
        error = _("The row could not be read");
    }
    if (!error.empty()) {
        ReportError(error);
        // After this, m_eof keeps CanFetchMore false, so the box is not shown again until Requery.
        wxMessageBox(_("A system error occurred!"), _("Error"), wxOK | wxICON_ERROR, GetView());
    }
    if (end) {
        m_eof = true;
        return false;
    }

    Row row;
    row.reserve(m_colCount);
    for (int col = 0; col < m_colCount; ++col) {
        try {
            // Each cell is read on its own, so one failing value becomes a NULL value and the rest
            // of the row is still read.
            row.push_back(m_query->FetchExactRowCell());
        } catch (const wxString& e) {
            row.push_back(Cell{std::make_unique<caValue>(), std::nullopt});
            Output::AddMessage(Output::Error, TimeStamped(e), SessionPage());
        }
    }
    m_rows.push_back(std::move(row));
    ++m_rowCount;
    return true;
}

void caDataGridTable::FetchRows()
{
    // Guards against reentry, since FetchAll's progress window lets events run during a fetch.
    if (!CanFetchMore() || m_fetching)
        return;
    m_fetching = true;
    EnsureColumns();
    const size_t before = m_rows.size();
    // The first batch ignores the time and reads up to the fetch limit (20 rows at first).
    const bool firstBatch = m_rowCount == 0;
    const auto start = std::chrono::steady_clock::now();
    while (FetchOneRow()) {
        // Time is checked only after a row is read, so every batch reads at least one row.
        if (!firstBatch && TimedOut(start))
            break;
        if (!m_fetchAll && m_rowCount >= m_fetchLimit)
            break;
    }
    m_fetching = false;
    // Nothing is sent to the grid when no row was added.
    RowsAppended(m_rows.size() - before);
}

void caDataGridTable::FetchAll()
{
    if (!CanFetchMore() || m_fetching)
        return;
    m_fetching = true;
    // Defers repainting of the grid until the fetch ends.
    wxGridUpdateLocker batch(GetView());
    EnsureColumns();
    const size_t before = m_rows.size();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<wxProgressDialog> progress;
    while (FetchOneRow()) {
        const wxString fetched = wxString::Format(_("%d records fetched."), m_rowCount);
        // The progress window appears only while fetching all, once 100 milliseconds have passed.
        if (!progress && m_fetchAll && TimedOut(start)) {
            progress = std::make_unique<wxProgressDialog>(_("Fetch"), fetched, 100, GetView(),
                                                          wxPD_CAN_ABORT | wxPD_APP_MODAL);
        } else if (progress && m_rowCount % 100 == 0) {
            // Pulse returns false when Cancel was pressed; clearing the flag lets WantsMoreRows go
            // by the fetch limit again.
            if (!progress->Pulse(fetched)) {
                m_fetchAll = false;
                break;
            }
        } else if (!m_fetchAll && m_rowCount >= m_fetchLimit) {
            break;
        }
    }
    if (progress)
        progress->Hide();
    progress.reset();
    m_fetching = false;
    RowsAppended(m_rows.size() - before);
}

void caDataGridTable::Requery()
{
    // Clear leaves m_eof set, so it is reset here before the first batch of the new result.
    Clear();
    m_eof = false;
    FetchRows();
}

void caDataGridTable::Clear()
{
    // Nothing has been fetched yet, or the table is already cleared.
    if (m_colCount == 0)
        return;
    wxGrid* view = GetView();
    // The open editor is closed while its row still exists.
    if (view && view->IsCellEditControlEnabled())
        view->DisableCellEditControl();

    // Taken before the reset, because GetNumberCols reads m_colCount.
    const int rows = static_cast<int>(m_rows.size());
    const int cols = GetNumberCols();
    m_eof = true;
    m_colCount = 0;
    m_rowCount = 0;
    m_fetchAll = false;
    DropPendingChange();
    m_oldValues.clear();
    m_rows.clear();

    if (rows > 0)
        Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, rows);
    if (cols > 0)
        Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, cols);
    if (view)
        view->SetRowLabelSize(30);
}

void caDataGridTable::RowsAppended(size_t count)
{
    wxGrid* view = GetView();
    if (count == 0 || !view)
        return;
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count));
    wxCommandEvent fetched(caEVT_GRID_ROWS_FETCHED, view->GetId());
    fetched.SetEventObject(view);
    fetched.SetExtraLong(m_rowCount);
    // Posted rather than processed, so handlers run after the fetch has finished.
    wxPostEvent(view, fetched);
}

void caDataGridTable::Notify(int id, int a, int b)
{
    // Without an attached grid, table messages are dropped.
    if (wxGrid* view = GetView()) {
        wxGridTableMessage message(this, id, a, b);
        view->ProcessTableMessage(message);
    }
}

// ---------------------------------------------------------------------------------------------
// The grid's questions

int caDataGridTable::GetNumberRows()
{
    return static_cast<int>(m_rows.size());
}

int caDataGridTable::GetNumberCols()
{
    if (m_colCount == 0)
        return 0;
    // An editable result hides its last column, the ROWID.
    return m_editable ? m_colCount - 1 : m_colCount;
}

bool caDataGridTable::InRows(int row, int col) const
{
    return row >= 0 && col >= 0 && row < static_cast<int>(m_rows.size()) && col < m_colCount;
}

bool caDataGridTable::IsEmptyCell(int row, int col)
{
    return !InRows(row, col);
}

wxString caDataGridTable::GetValue(int row, int col)
{
    if (!InRows(row, col))
        return wxString();
    // The grid asks for the rows it paints: rows near the end let the next batches come.
    m_fetchLimit = std::max(m_fetchLimit, (row / kBlockRows + 2) * kBlockRows);

    const caValue* value = ValueOf(row, col);
    if (!value)
        return "[null]";
    const wxString& type = TypeOf(col);
    // A bfile with exactly one child shows that child's text instead of the placeholder.
    if (type == "bfile" && !value->IsNull() && value->GetChildCount() == 1)
        return value->GetChild(0).AsString();
    const auto placeholder = Placeholders().find(type);
    if (placeholder != Placeholders().end())
        return placeholder->second;
    return value->IsNull() ? wxString() : value->AsString();
}

wxString caDataGridTable::GetTypeName(int row, int col)
{
    // Every cell is reported as text; typed access goes through CanGetValueAs.
    return wxGRID_VALUE_STRING;
}

bool caDataGridTable::CanGetValueAs(int row, int col, const wxString& typeName)
{
    if (typeName == wxGRID_VALUE_STRING)
        return true;
    // Only a non-NULL value in a numeric column whose text parses can give a number.
    if (!InRows(row, col) || !m_columns[col].numeric)
        return false;
    const caValue* value = ValueOf(row, col);
    if (!value || value->IsNull())
        return false;
    long integer = 0;
    if (typeName == wxGRID_VALUE_NUMBER)
        return value->AsString().ToLong(&integer);
    double number = 0;
    return typeName == wxGRID_VALUE_FLOAT && value->AsString().ToCDouble(&number);
}

long caDataGridTable::GetValueAsLong(int row, int col)
{
    long integer = 0;
    if (CanGetValueAs(row, col, wxGRID_VALUE_NUMBER))
        ValueOf(row, col)->AsString().ToLong(&integer);
    return integer;
}

double caDataGridTable::GetValueAsDouble(int row, int col)
{
    double number = 0;
    if (CanGetValueAs(row, col, wxGRID_VALUE_FLOAT))
        ValueOf(row, col)->AsString().ToCDouble(&number);
    return number;
}

wxString caDataGridTable::GetColLabelValue(int col)
{
    return col >= 0 && col < m_colCount ? m_columns[col].name : wxString();
}

wxGridCellAttr* caDataGridTable::AttrOfColumn(int col) const
{
    const caColumnInfo& column = m_columns[col];
    if (column.numeric)
        return column.size < 1 || column.scale != 0 ? m_floatAttr.get() : m_numberAttr.get();
    if (IsDateType(column.typeText))
        return m_dateAttr.get();
    if (IsLargeValueType(column.typeText))
        return m_lobAttr.get();
    return m_textAttr.get();
}

wxGridCellAttr* caDataGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    // A negative column asks the base table about column 0.
    if (col < 0)
        return caGridTableBase::GetAttr(row, 0, kind);
    if (col >= m_colCount)
        return caGridTableBase::GetAttr(row, col, kind);
    wxGridCellAttr* attr = AttrOfColumn(col);
    // The caller receives its own reference to the shared attribute.
    attr->IncRef();
    return attr;
}

// ---------------------------------------------------------------------------------------------
// Texts for other windows

wxString caDataGridTable::GetCellText(int row, int col)
{
    if (!InRows(row, col))
        return wxString();
    const caValue* value = ValueOf(row, col);
    return value ? value->AsString() : wxString("[null]");
}

wxString caDataGridTable::GetCellSqlLiteral(int row, int col)
{
    if (!InRows(row, col))
        return wxString();
    const Cell& cell = m_rows[row][col];
    const caColumnInfo& column = m_columns[col];
    // Only a cell still holding the value read from the query carries the exact date; edited cells
    // do not.
    if (cell.value && cell.exact && IsDateType(column.typeText))
        return ExactDateLiteral(*cell.exact, column);
    wxString text = cell.value ? cell.value->AsString() : wxString();
    // An empty text is written as NULL.
    if (text.empty())
        return "NULL";
    text.Replace("'", "''");

    // A date the user typed: its text in the format it was typed in.
    const wxString dateFormat = caOptions::GetNlsDateFormat();
    if (column.typeText == "date")
        return wxString::Format("TO_DATE('%s','%s %s')", text, dateFormat, caOptions::GetNlsTimeFormat());
    if (column.typeText == "timestamp") {
        const wxString format = dateFormat + " " + caOptions::GetNlsTimestampFormat();
        if (IsZoned(column))
            return wxString::Format("TO_TIMESTAMP_TZ('%s','%s TZH:TZM')", text, format);
        return wxString::Format("TO_TIMESTAMP('%s','%s')", text, format);
    }
    // Only decimal text in a numeric column goes unquoted; anything else is quoted.
    if (column.numeric && dbdriver::IsDecimalText(text))
        return text;
    return "'" + text + "'";
}

bool caDataGridTable::IsCellNull(int row, int col)
{
    // True only for an existing cell with no value object, not for a NULL value.
    return InRows(row, col) && !ValueOf(row, col);
}

bool caDataGridTable::IsColumnNumeric(int col)
{
    return col >= 0 && col < m_colCount && m_columns[col].numeric;
}

caCellColumn caDataGridTable::GetCellColumn(int col)
{
    return col >= 0 && col < m_colCount ? caCellColumnOf(m_columns[col], m_columns[col].nullable) : caCellColumn();
}

caValue* caDataGridTable::GetCellValue(int row, int col)
{
    return m_rows[row][col].value.get();
}

wxString caDataGridTable::SessionPage() const
{
    caConnection* session = m_query ? m_query->GetConnection() : nullptr;
    // Without a query or connection, messages go to the "General" page.
    return session ? session->GetDisplayName() : wxString("General");
}

void caDataGridTable::ReportError(const wxString& text) const
{
    Output::AddMessage(Output::Error, TimeStamped("ERROR : " + text), SessionPage());
}
