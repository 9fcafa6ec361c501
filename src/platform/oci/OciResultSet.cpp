/*
 * Reads the rows of an executed statement through OCI define buffers sized for one fetch batch.
 * The constructor describes each column and defines it either into per-row arrays of indicators,
 * lengths and data, or into one allocated descriptor or statement handle per batch row; a LONG
 * column forces a batch of one and is collected piece by piece. Next, Prev and Seek move a 1-based
 * row number and fetch only when that row lies outside the rows now buffered, which m_bufferStart
 * and m_bufferRows describe. Cell decodes the current row's slot into a Datum, and ReleaseHandles
 * nulls m_stmt so that Session rejects every later read.
 */
#include "platform/oci/OciResultSet.h"
#include "db/driver/Connection.h"
#include "platform/oci/OciColumn.h"
#include "platform/oci/OciDateTime.h"
#include "platform/oci/OciLob.h"
#include "platform/oci/OciNumber.h"
#include "platform/oci/OciStatement.h"
#include <charconv>
#include <cstring>
#include <limits>

namespace ociclient {

using namespace oci;
using namespace dbdriver;

namespace {

// kLongPiece is the size of the single buffer that every LONG piece is read into, and
// kLongDefineSize is the size declared for the dynamic LONG define.
constexpr ub4 kLongPiece = 65536;
constexpr sb4 kLongDefineSize = std::numeric_limits<sb4>::max();

// Shortest text that reads back as the same binary float.
template <class T>
wxString BinaryText(T v)
{
    // v != v holds only for NaN. The non-finite values get fixed words, which GetDouble and
    // GetInt64 match. to_chars in fixed form without a precision gives the shortest digits that
    // read back exactly, and 400 bytes hold the widest double written that way.
    if (v != v)
        return "Nan";
    if (v == std::numeric_limits<T>::infinity())
        return "Inf";
    if (v == -std::numeric_limits<T>::infinity())
        return "-Inf";
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return wxString::FromAscii(buf, res.ptr - buf);
}

}  // namespace

OciResultSet::OciResultSet(Connection& connection, std::shared_ptr<OciSession> session, OCIStmt* stmt,
                           const wxString& sql, int fetchSize, int longMaxSize, bool scrollable)
    : DatumRow(sql), m_connection(connection), m_session(std::move(session)), m_stmt(stmt),
      m_longMaxSize(std::max(longMaxSize, 0)), m_scrollable(scrollable)
{
    OciSession& s = *m_session;
    ub4 count = 0;
    // OCI numbers select-list positions from 1, which matches m_columns[pos - 1].
    s.Check(s.Api().OCIAttrGet(m_stmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, s.Err()), m_sql);
    for (ub4 pos = 1; pos <= count; ++pos) {
        m_columns.push_back(DescribeColumn(s, m_stmt, pos, m_sql));
        m_hasLong = m_hasLong || m_columns.back()->kind == FetchKind::Long;
    }
    // A LONG value comes in pieces, which the client library hands over one row at a time.
    m_batch = m_hasLong ? 1 : static_cast<ub4>(std::max(fetchSize, 1));
    // A define can throw after some descriptors have been allocated. ReleaseHandles frees them
    // before rethrowing, because the destructor does not run for an object whose constructor
    // threw.
    try {
        for (ub4 pos = 1; pos <= count; ++pos)
            Define(*m_columns[pos - 1], pos);
    } catch (...) {
        ReleaseHandles();
        throw;
    }
}

OciResultSet::~OciResultSet()
{
    ReleaseHandles();
}

void OciResultSet::ReleaseHandles()
{
    // A null m_stmt means the handles are already released, so a second call does nothing.
    if (!m_stmt)
        return;
    const Api& api = m_session->Api();
    for (auto& c : m_columns) {
        for (void*& h : c->handles) {
            // Cursor columns hold statement handles and the other handle columns hold descriptors
            // of the column's own type, so each is freed by the matching call.
            if (h && c->kind == FetchKind::Cursor)
                api.OCIHandleFree(h, OCI_HTYPE_STMT);
            else if (h)
                api.OCIDescriptorFree(h, c->descriptorType);
            h = nullptr;
        }
    }
    m_stmt = nullptr;
    // With m_stmt null, any later read stops in Session with error 3114.
    m_bufferRows = 0;
}

void OciResultSet::Define(OciColumn& c, ub4 position)
{
    OciSession& s = *m_session;
    const Api& api = s.Api();
    if (c.kind == FetchKind::Unsupported)
        return;
    // Indicators start at -1 so that a slot no fetch has filled reads as null.
    c.ind.assign(m_batch, -1);
    c.rlen.assign(m_batch, 0);
    c.rcode.assign(m_batch, 0);
    // LONG is defined with dynamic fetch and no buffer; the data arrives through FetchLongPieces,
    // and only the indicator array is bound.
    if (c.kind == FetchKind::Long) {
        s.Check(api.OCIDefineByPos(m_stmt, &c.define, s.Err(), position, nullptr, kLongDefineSize,
                                   c.dty, c.ind.data(), nullptr, nullptr, OCI_DYNAMIC_FETCH), m_sql);
        return;
    }
    // Descriptor kinds and cursors need one allocated handle per batch row, and OCI receives them
    // as an array of pointers.
    if (c.descriptorType || c.kind == FetchKind::Cursor) {
        c.handles.assign(m_batch, nullptr);
        for (void*& h : c.handles) {
            const sword rc = c.kind == FetchKind::Cursor
                                 ? api.OCIHandleAlloc(s.Env(), &h, OCI_HTYPE_STMT, 0, nullptr)
                                 : api.OCIDescriptorAlloc(s.Env(), &h, c.descriptorType, 0, nullptr);
            if (rc != OCI_SUCCESS)
                Raise(DriverError(0, "OCI could not allocate a fetch buffer", 0, m_sql));
        }
        s.Check(api.OCIDefineByPos(m_stmt, &c.define, s.Err(), position, c.handles.data(), c.size,
                                   c.dty, c.ind.data(), nullptr, nullptr, OCI_DEFAULT), m_sql);
        return;
    }
    // Plain kinds get one contiguous buffer of m_batch slots of c.size bytes each; row i begins at
    // c.size * i, which is where Cell reads it.
    c.data.assign(static_cast<size_t>(c.size) * m_batch, 0);
    s.Check(api.OCIDefineByPos(m_stmt, &c.define, s.Err(), position, c.data.data(), c.size, c.dty,
                               c.ind.data(), c.rlen.data(), c.rcode.data(), OCI_DEFAULT), m_sql);
}

OciSession& OciResultSet::Session() const
{
    m_session->CheckOpen(m_sql);
    if (!m_stmt)
        Raise(DriverError(3114, OraMessage(3114, "not connected to ORACLE"), 0, m_sql));
    return *m_session;
}

ub4 OciResultSet::Fetch(ub2 orientation, sb4 offset)
{
    OciSession& s = Session();
    const Api& api = s.Api();
    // LONG data and its indicator are reset before each fetch, so a row with no LONG piece reads
    // as null instead of showing the previous row.
    for (auto& c : m_columns)
        if (c->kind == FetchKind::Long) {
            c->longData.clear();
            c->ind[0] = -1;
        }
    sword rc = s.Call([&] { return api.OCIStmtFetch2(m_stmt, s.Err(), m_batch, orientation, offset, OCI_DEFAULT); });
    // FetchLongPieces has to run before the status is judged, because OCI_NEED_DATA is not a
    // success; it replaces rc with the status of the last fetch call.
    if (m_hasLong)
        FetchLongPieces(rc, orientation, offset);
    // No data ends the set without an error, and the final batch may still report fewer rows than
    // m_batch.
    if (rc == OCI_NO_DATA)
        m_exhausted = true;
    else
        s.Check(rc, m_sql);
    ub4 rows = 0;
    s.Check(api.OCIAttrGet(m_stmt, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROWS_FETCHED, s.Err()), m_sql);
    // The result is clamped to m_batch so that it never exceeds the number of buffer slots.
    return std::min(rows, m_batch);
}

// While OCI asks for data, this finds the LONG column whose define the piece belongs to, gives OCI
// the shared piece buffer and fetches again. On the next round it appends the bytes received to
// that column, cut to the room m_longMaxSize leaves.
void OciResultSet::FetchLongPieces(sword& rc, ub2 orientation, sb4 offset)
{
    OciSession& s = *m_session;
    const Api& api = s.Api();
    std::vector<char> piece(kLongPiece);
    OciColumn* pending = nullptr;
    ub4 length = 0;
    for (;;) {
        if (pending) {
            // Keep what the maximum allows, in bytes of UTF-8 for LONG text.
            const size_t cap = static_cast<size_t>(m_longMaxSize) *
                               (pending->info.subtype == LongText ? 4 : 1);
            // Bytes past the cap are read and discarded, not refused, so the fetch still runs to
            // its end. For example, with a cap of 8 and 6 bytes stored, only 2 bytes of a 10-byte
            // piece are kept.
            const size_t room = cap > pending->longData.size() ? cap - pending->longData.size() : 0;
            pending->longData.append(piece.data(), std::min<size_t>(length, room));
            pending = nullptr;
        }
        // The append above runs before this check, so the final piece, which comes with a status
        // other than need-data, is still kept.
        if (rc != OCI_NEED_DATA)
            return;
        void* handle = nullptr;
        ub4 type = 0, iteration = 0, index = 0;
        ub1 direction = 0, part = 0;
        s.Check(api.OCIStmtGetPieceInfo(m_stmt, s.Err(), &handle, &type, &direction, &iteration,
                                        &index, &part), m_sql);
        for (auto& c : m_columns)
            if (c->kind == FetchKind::Long && c->define == handle)
                pending = c.get();
        if (!pending)
            Raise(DriverError(0, "OCI asked for a piece of an unknown column", 0, m_sql));
        // length is reset on every round because OCI writes back how many bytes it actually put in
        // the piece.
        length = kLongPiece;
        s.Check(api.OCIStmtSetPieceInfo(handle, type, s.Err(), piece.data(), &length, part,
                                        pending->ind.data(), pending->rcode.data()), m_sql);
        rc = s.Call([&] { return api.OCIStmtFetch2(m_stmt, s.Err(), m_batch, orientation, offset, OCI_DEFAULT); });
    }
}

const ColumnInfo& OciResultSet::Column(int col) const
{
    CheckColumn(col);
    return m_columns[col - 1]->info;
}

bool OciResultSet::Next()
{
    // A scrollable set moves by absolute fetch through MoveTo; its first failure records the last
    // row for Prev and parks the position at 0 after the end.
    if (m_scrollable) {
        if (m_afterEnd)
            return false;
        if (MoveTo(m_row + 1, false)) {
            m_maxRow = std::max(m_maxRow, m_row);
            return true;
        }
        m_lastRow = m_row;
        m_afterEnd = true;
        m_row = 0;
        return false;
    }
    if (m_afterEnd)
        return false;
    // A forward-only set steps inside the buffer while the next row is there; otherwise it fetches
    // the next batch and numbers it from one past the highest row reached.
    if (m_row > 0 && m_row + 1 < m_bufferStart + m_bufferRows) {
        ++m_row;
    } else {
        // Once the server has reported no data, no further fetch is issued.
        const ub4 rows = m_exhausted ? 0 : Fetch(OCI_FETCH_NEXT, 0);
        if (rows == 0) {
            m_afterEnd = true;
            m_row = 0;
            m_bufferRows = 0;
            return false;
        }
        m_bufferStart = m_maxRow + 1;
        m_bufferRows = rows;
        m_row = m_bufferStart;
    }
    m_maxRow = std::max(m_maxRow, m_row);
    return true;
}

// Fetches only when row is not already buffered. With a batch of 10, moving back to row 25 fetches
// rows 16..25, and moving forward to row 25 fetches rows 25..34. It fails when the batch ends
// before row; the buffer then holds what was fetched and m_row is left unchanged.
bool OciResultSet::MoveTo(std::int64_t row, bool backward)
{
    if (row < 1)
        return false;
    if (row >= m_bufferStart && row < m_bufferStart + m_bufferRows) {
        m_row = row;
        return true;
    }
    // Going back, fetch the batch that ends at the row; going on, the one that starts there.
    const std::int64_t start = backward ? std::max<std::int64_t>(1, row - m_batch + 1) : row;
    const ub4 rows = Fetch(OCI_FETCH_ABSOLUTE, static_cast<sb4>(start));
    // An absolute fetch can find rows again after an earlier no-data result, so the end flag is
    // cleared.
    m_exhausted = false;
    m_bufferStart = start;
    m_bufferRows = rows;
    if (row >= start + rows)
        return false;
    m_row = row;
    return true;
}

bool OciResultSet::Prev()
{
    if (!m_scrollable)
        Fail(0, "The result set is not scrollable");
    // From after the end, Prev goes to the recorded last row; from row 1 or from before the first
    // row it parks at 0 and returns false.
    std::int64_t target = m_afterEnd ? m_lastRow : m_row - 1;
    if (target < 1) {
        m_row = 0;
        m_afterEnd = false;
        return false;
    }
    if (!MoveTo(target, true))
        return false;
    m_afterEnd = false;
    return true;
}

bool OciResultSet::Seek(std::int64_t row)
{
    if (!m_scrollable)
        Fail(0, "The result set is not scrollable");
    // A failed Seek keeps the old position and does not move the set after the end.
    const std::int64_t before = m_row;
    if (!MoveTo(row, false)) {
        m_row = before;  // the buffers are reloaded when a value of it is read
        return false;
    }
    m_afterEnd = false;
    m_maxRow = std::max(m_maxRow, m_row);
    return true;
}

OciColumn& OciResultSet::CurrentCell(int col, ub4& index)
{
    CheckColumn(col);
    if (m_row == 0)
        Fail(1002, "fetch out of sequence");
    Session();
    // After a failed Seek the buffer may hold other rows, so the current row is fetched again
    // before anything is read.
    if (m_row < m_bufferStart || m_row >= m_bufferStart + m_bufferRows) {
        const std::int64_t row = m_row;
        if (!MoveTo(row, false))
            Fail(1002, "fetch out of sequence");
    }
    OciColumn& c = *m_columns[col - 1];
    if (c.kind == FetchKind::Unsupported)
        Raise(DriverError(0, wxString::Format("Column %s of type %s cannot be read: object, REF and "
                                              "collection values are not supported",
                                              c.info.name, c.info.typeName),
                          0, m_sql));
    // index is the row's slot in the batch buffers, from 0 to m_bufferRows - 1.
    index = static_cast<ub4>(m_row - m_bufferStart);
    return c;
}

bool OciResultSet::CellIsNull(int col)
{
    ub4 i = 0;
    const OciColumn& c = CurrentCell(col, i);
    return c.ind[i] == -1;
}

Datum OciResultSet::Cell(int col)
{
    ub4 i = 0;
    OciColumn& c = CurrentCell(col, i);
    if (c.kind == FetchKind::Cursor)
        Fail(932, "inconsistent datatypes: a cursor cannot be read as a value");
    if (c.ind[i] == -1)
        return Datum::Null(c.info.type, c.info.subtype);
    // Descriptor and cursor columns have no data buffer, so cell stays null for them and the value
    // is read from handles[i] instead.
    const char* cell = c.data.empty() ? nullptr : c.data.data() + static_cast<size_t>(c.size) * i;
    OciSession& s = *m_session;
    // Starting from a null Datum of the column's type means only the field that matches the kind
    // needs to be filled.
    Datum d = Datum::Null(c.info.type, c.info.subtype);
    d.isNull = false;
    switch (c.kind) {
    case FetchKind::Number:
        if (!VarnumToText(reinterpret_cast<const unsigned char*>(cell), d.text))
            Fail(1722, "invalid number");
        break;
    case FetchKind::BinaryFloat: {
        float v;
        std::memcpy(&v, cell, sizeof v);
        d.text = BinaryText(v);
        break;
    }
    case FetchKind::BinaryDouble: {
        double v;
        std::memcpy(&v, cell, sizeof v);
        d.text = BinaryText(v);
        break;
    }
    // rlen holds the byte length of the value in this slot.
    case FetchKind::Text: d.text = FromUtf8(cell, c.rlen[i]); break;
    case FetchKind::Date: d.date = DateFromOci(reinterpret_cast<const unsigned char*>(cell)); break;
    case FetchKind::Timestamp:
        d.timestamp = ReadTimestamp(s, static_cast<OCIDateTime*>(c.handles[i]), c.info.subtype);
        break;
    case FetchKind::Raw: d.bytes.assign(cell, cell + c.rlen[i]); break;
    case FetchKind::Long:
        // The byte cap in FetchLongPieces allows 4 bytes per character, and Left then cuts the
        // decoded text to m_longMaxSize characters.
        if (c.info.subtype == LongText)
            d.text = FromUtf8(c.longData.data(), c.longData.size()).Left(static_cast<size_t>(m_longMaxSize));
        else
            d.bytes.assign(c.longData.begin(), c.longData.end());
        break;
    case FetchKind::Lob:
        // A LOB cell is returned whole: the locator is copied into a Lob and read in full.
        return OciLob::Copy(m_session, static_cast<OCILobLocator*>(c.handles[i]), c.info.type,
                            c.info.subtype)->ReadAll();
    case FetchKind::Cursor:
    case FetchKind::Unsupported: break;
    }
    return d;
}

std::unique_ptr<Lob> OciResultSet::GetLob(int col)
{
    ub4 i = 0;
    OciColumn& c = CurrentCell(col, i);
    if (c.kind != FetchKind::Lob)
        Fail(932, "inconsistent datatypes: expected LOB");
    if (c.ind[i] == -1)
        return nullptr;
    return OciLob::Copy(m_session, static_cast<OCILobLocator*>(c.handles[i]), c.info.type, c.info.subtype);
}

std::unique_ptr<Statement> OciResultSet::GetCursor(int col)
{
    ub4 i = 0;
    OciColumn& c = CurrentCell(col, i);
    if (c.kind != FetchKind::Cursor)
        Fail(932, "inconsistent datatypes: expected CURSOR");
    if (c.ind[i] == -1)
        return nullptr;
    // The cursor leaves the buffer with its handle; a fresh handle takes its place for the
    // next fetch.
    void* fresh = nullptr;
    if (m_session->Api().OCIHandleAlloc(m_session->Env(), &fresh, OCI_HTYPE_STMT, 0, nullptr) != OCI_SUCCESS)
        Raise(DriverError(0, "OCI could not allocate a statement handle", 0, m_sql));
    auto* cursor = static_cast<OCIStmt*>(c.handles[i]);
    // The slot gets the fresh handle and a null indicator, so a second GetCursor on the same row
    // returns null.
    c.handles[i] = fresh;
    c.ind[i] = -1;
    return OciStatement::FromCursor(m_connection, m_session, cursor);
}

const DateTextFormats& OciResultSet::Formats()
{
    // The three session date formats are read once by query and cached in the session's NlsFormats
    // while valid is set; a parameter the query does not return leaves its format empty.
    NlsFormats& nls = m_session->Nls();
    if (nls.valid)
        return nls;
    // The query runs on a new statement of the same connection, not on this set's statement.
    auto stmt = m_connection.CreateStatement();
    stmt->ExecuteDirect("SELECT parameter, value FROM nls_session_parameters WHERE parameter IN "
                        "('NLS_DATE_FORMAT', 'NLS_TIMESTAMP_FORMAT', 'NLS_TIMESTAMP_TZ_FORMAT')");
    ResultSet* rows = stmt->GetResultSet();
    NlsFormats read;
    while (rows && rows->Next()) {
        const wxString name = rows->GetString(1);
        const wxString value = rows->GetString(2);
        if (name == "NLS_DATE_FORMAT")
            read.date = value;
        else if (name == "NLS_TIMESTAMP_FORMAT")
            read.timestamp = value;
        else if (name == "NLS_TIMESTAMP_TZ_FORMAT")
            read.timestampTz = value;
    }
    read.valid = true;
    nls = read;
    return nls;
}

}  // namespace ociclient
