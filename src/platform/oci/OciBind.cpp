/*
 * Holds one bind variable from construction to release. The constructor normalises the name and
 * rejects values with no bind form. Bind then takes one of three routes by Kind: Value builds a
 * typed buffer or descriptor in Prepare, Cursor allocates a statement handle for the server to
 * open, and Returning registers callbacks that fill one slot per returned row. After Execute,
 * ReadBack turns the buffers into Datums, TakeCursor hands out the opened cursor, and Release
 * frees what Bind allocated. The calls are expected in that order: construct, Bind, Execute,
 * ReadBack or TakeCursor, Release.
 */
#include "platform/oci/OciBind.h"
#include "platform/oci/OciDateTime.h"
#include "platform/oci/OciLob.h"
#include "platform/oci/OciNumber.h"
#include <cstring>

namespace ociclient {

using namespace oci;
using namespace dbdriver;

namespace {

// Capacity in characters used when the caller passes a maxChars of zero or less.
constexpr int kDefaultMaxChars = 4000;
// Output text buffers allow four bytes per character, so text in any server character set fits
// once converted to UTF-8.
constexpr sb4 kUtf8Expansion = 4;
constexpr size_t kMaxRawOut = 65535;  // the returned length is a ub2

// These values are bound as binary doubles instead of VARNUM. The match is exact and
// case-sensitive, so "inf" or "NaN" are not treated as special.
bool IsSpecialNumber(const wxString& text)
{
    return text == "Inf" || text == "-Inf" || text == "Nan";
}

int MaxCharsOr(int maxChars)
{
    return maxChars > 0 ? maxChars : kDefaultMaxChars;
}

}  // namespace

// For example, " :emp_id " becomes "EMP_ID". At most one leading colon is removed.
wxString OciBind::KeyOf(const wxString& name)
{
    wxString key = name;
    key.Trim(true).Trim(false);
    if (key.StartsWith(":"))
        key.Remove(0, 1);
    return key.Upper();
}

// m_placeholder is built from m_key, which relies on m_key being declared before m_placeholder in
// the class.
OciBind::OciBind(const wxString& name, Kind kind, const Datum& value, BindDirection direction, int maxChars)
    : m_key(KeyOf(name)), m_placeholder(":" + Utf8(m_key)), m_kind(kind), m_value(value),
      m_direction(direction), m_maxChars(maxChars)
{
    // A name made only of blanks, or only ":", leaves an empty key and is rejected.
    if (m_key.empty())
        Raise(DriverError(1036, OraMessage(1036, "illegal variable name/number")));
    // Cursor and Returning binds carry no value to check.
    if (kind != Kind::Value)
        return;
    switch (value.type) {
    case DataType::Number:
        // A NULL number skips the text check, because its text is never converted.
        if (!value.isNull && !IsDecimalText(value.text) && !IsSpecialNumber(value.text))
            Raise(DriverError(1722, OraMessage(1722, "invalid number")));
        break;
    case DataType::Cursor:
    case DataType::File:
    case DataType::Object:
    case DataType::Collection:
    case DataType::Ref:
        // Rejecting these types here means Prepare never meets them.
        Raise(DriverError(0, wxString::Format("Bind variable %s: values of this type cannot be bound", m_key)));
    default: break;
    }
}

OciBind::~OciBind() = default;

// Chooses the OCI external type m_dty and either fills m_buffer or allocates the descriptor
// m_handle. Bind passes whichever one results. Every typed case returns early; only text-like
// values reach the tail.
void OciBind::Prepare(OciSession& s)
{
    // An indicator of -1 marks NULL on input. For outputs OCI writes the indicator back, and
    // ReadBack reads it.
    m_ind = m_value.isNull ? -1 : 0;
    m_alen = 0;
    const bool out = IsOutput();
    switch (m_value.type) {
    case DataType::Number:
        // Example: "Inf" goes through AsDouble to infinity, and its eight bytes are copied into
        // the buffer as SQLT_BDOUBLE.
        if (!m_value.isNull && IsSpecialNumber(m_value.text)) {
            m_dty = SQLT_BDOUBLE;
            const double v = *m_value.AsDouble();
            m_buffer.assign(sizeof v, 0);
            std::memcpy(m_buffer.data(), &v, sizeof v);
        } else {
            m_dty = SQLT_VNU;
            m_buffer.assign(kVarnumSize, 0);
            // A NULL number binds the zeroed buffer with indicator -1. Text that TextToVarnum
            // cannot encode is reported as an overflow.
            if (!m_value.isNull && !TextToVarnum(m_value.text, reinterpret_cast<unsigned char*>(m_buffer.data())))
                Raise(DriverError(1426, OraMessage(1426, "numeric overflow")));
        }
        return;
    case DataType::Date:
        m_dty = SQLT_DAT;
        m_buffer.assign(kDateSize, 0);
        if (!m_value.isNull)
            DateToOci(m_value.date, reinterpret_cast<unsigned char*>(m_buffer.data()));
        return;
    case DataType::Timestamp: {
        // A NULL timestamp has no timestamp kind of its own, so the Datum's subtype chooses the
        // SQL and descriptor type.
        const int kind = m_value.isNull ? m_value.subtype : m_value.timestamp.kind;
        m_dty = TimestampSqlType(kind);
        m_handleType = TimestampDescriptorType(kind);
        // The descriptor is allocated even for NULL, so an output bind has something for the
        // server to fill. Release frees it.
        if (s.Api().OCIDescriptorAlloc(s.Env(), &m_handle, m_handleType, 0, nullptr) != OCI_SUCCESS)
            Raise(DriverError(0, "OCIDescriptorAlloc failed"));
        if (!m_value.isNull)
            WriteTimestamp(s, static_cast<OCIDateTime*>(m_handle), m_value.timestamp);
        return;
    }
    case DataType::Lob:
        // A NULL input LOB is bound as a one-byte character buffer with indicator -1.
        if (m_value.isNull && !out) {
            m_dty = SQLT_CHR;  // a NULL needs no locator
            m_buffer.assign(1, 0);
            return;
        }
        PrepareLob(s);
        return;
    case DataType::Raw:
    case DataType::Long:
        // LONG text falls through to the text tail. It binds as SQLT_LNG for input and SQLT_STR
        // for output.
        if (m_value.type == DataType::Long && m_value.subtype == LongText)
            break;  // as text
        // Input LONG RAW binds as SQLT_LBI. RAW, and every output binary, binds as SQLT_BIN, which
        // Bind pairs with the m_alen length.
        m_dty = m_value.type == DataType::Long && !out ? SQLT_LBI : SQLT_BIN;
        m_buffer.assign(m_value.bytes.begin(), m_value.bytes.end());
        if (out) {
            // m_alen starts at the input length, capped at 65535 because it is a ub2. Example:
            // maxChars 0 with a 10-byte value gives m_alen 10 and a 4000-byte buffer.
            m_alen = static_cast<ub2>(std::min(m_buffer.size(), kMaxRawOut));
            m_buffer.resize(std::max(m_buffer.size(), std::min<size_t>(MaxCharsOr(m_maxChars), kMaxRawOut)));
        }
        // The buffer size is the length passed to OCIBindByName, so an empty value is bound as one
        // zero byte.
        if (m_buffer.empty())
            m_buffer.assign(1, 0);
        return;
    default: break;
    }
    // Text and everything the server reads as text.
    const std::string text = Utf8(m_value.text);
    // Output text uses null-terminated SQLT_STR, so ReadBack finds its end with strnlen. Example:
    // maxChars 100 gives 401 bytes, or more if the current UTF-8 text plus its terminator is
    // longer.
    if (out) {
        m_dty = SQLT_STR;
        const size_t capacity = static_cast<size_t>(MaxCharsOr(m_maxChars)) * kUtf8Expansion + 1;
        m_buffer.assign(std::max(capacity, text.size() + 1), 0);
        std::memcpy(m_buffer.data(), text.data(), text.size());
    } else {
        // Input text is not terminated: the buffer size is its length. Empty text binds one zero
        // byte.
        m_dty = m_value.type == DataType::Long ? SQLT_LNG : SQLT_CHR;
        m_buffer.assign(text.begin(), text.end());
        if (m_buffer.empty())
            m_buffer.assign(1, 0);
    }
}

// Allocates a LOB locator. For a non-NULL value it creates a session-duration temporary LOB and
// writes the whole content in one piece. m_temporaryLob tells Release to free that LOB.
void OciBind::PrepareLob(OciSession& s)
{
    const Api& api = s.Api();
    const bool binary = m_value.subtype == Blob;
    m_dty = binary ? SQLT_BLOB : SQLT_CLOB;
    m_handleType = OCI_DTYPE_LOB;
    if (api.OCIDescriptorAlloc(s.Env(), &m_handle, m_handleType, 0, nullptr) != OCI_SUCCESS)
        Raise(DriverError(0, "OCIDescriptorAlloc failed"));
    if (m_value.isNull)
        return;  // an output locator for the server to fill
    auto* locator = static_cast<OCILobLocator*>(m_handle);
    // NCLOB uses the national character set form, in both the create call and the write call.
    const ub1 form = m_value.subtype == NClob ? SQLCS_NCHAR : SQLCS_IMPLICIT;
    s.Check(s.Call([&] {
        return api.OCILobCreateTemporary(s.Svc(), s.Err(), locator, 0, form,
                                         binary ? OCI_TEMP_BLOB : OCI_TEMP_CLOB, 1,
                                         OCI_DURATION_SESSION);
    }));
    m_temporaryLob = true;
    // CLOB content is written as UTF-8 text, and BLOB content as raw bytes.
    std::string bytes = binary ? std::string(m_value.bytes.begin(), m_value.bytes.end()) : Utf8(m_value.text);
    // An empty value leaves the temporary LOB empty without calling the write.
    if (bytes.empty())
        return;
    // The amount is given in bytes. The character amount is 0, so the byte count governs.
    oraub8 byteAmount = bytes.size();
    oraub8 charAmount = 0;
    s.Check(s.Call([&] {
        return api.OCILobWriteAppend2(s.Svc(), s.Err(), locator, &byteAmount, &charAmount, bytes.data(),
                                      bytes.size(), OCI_ONE_PIECE, nullptr, nullptr, 0, form);
    }));
}

// Binds by the ":NAME" placeholder. Each Kind sets rc, and any result other than success or
// success with info goes to s.Fail with the statement text.
void OciBind::Bind(OciSession& s, OCIStmt* stmt, const wxString& sql)
{
    const Api& api = s.Api();
    OCIBind* bind = nullptr;
    const auto* placeholder = reinterpret_cast<const OraText*>(m_placeholder.data());
    const sb4 placeholderLength = static_cast<sb4>(m_placeholder.size());
    sword rc = OCI_SUCCESS;
    switch (m_kind) {
    case Kind::Cursor:
        // Every Bind allocates a new statement handle and clears m_cursorTaken, so TakeCursor can
        // hand the cursor out once. Binding &m_handle lets the server open the cursor into that
        // handle.
        m_handleType = OCI_HTYPE_STMT;
        m_cursorTaken = false;
        if (api.OCIHandleAlloc(s.Env(), &m_handle, OCI_HTYPE_STMT, 0, nullptr) != OCI_SUCCESS)
            Raise(DriverError(0, "OCIHandleAlloc failed", 0, sql));
        rc = api.OCIBindByName(stmt, &bind, s.Err(), placeholder, placeholderLength, &m_handle, 0,
                               SQLT_RSET, nullptr, nullptr, nullptr, 0, nullptr, OCI_DEFAULT);
        break;
    case Kind::Returning:
        // The callbacks have no session, so they use their own error handle, created once and
        // reused by later Binds, together with m_api. Example: maxChars 0 gives 16000 bytes per
        // row slot.
        if (!m_callbackErr &&
            api.OCIHandleAlloc(s.Env(), reinterpret_cast<void**>(&m_callbackErr), OCI_HTYPE_ERROR, 0,
                               nullptr) != OCI_SUCCESS)
            Raise(DriverError(0, "OCIHandleAlloc failed", 0, sql));
        m_api = &api;
        m_rowBytes = static_cast<size_t>(MaxCharsOr(m_maxChars)) * kUtf8Expansion;
        m_rowCount = 0;
        m_rows.clear();
        m_returned.clear();
        // OCI_DATA_AT_EXEC with no buffer means the values pass through the callbacks during
        // Execute. OCIBindDynamic registers this object as the context of both.
        rc = api.OCIBindByName(stmt, &bind, s.Err(), placeholder, placeholderLength, nullptr,
                               static_cast<sb4>(m_rowBytes), SQLT_CHR, nullptr, nullptr, nullptr, 0,
                               nullptr, OCI_DATA_AT_EXEC);
        if (rc == OCI_SUCCESS)
            rc = api.OCIBindDynamic(bind, s.Err(), this, &OciBind::InCallback, this, &OciBind::OutCallback);
        break;
    case Kind::Value: {
        Prepare(s);
        // Descriptor binds pass the address of the handle with pointer size. All others pass the
        // buffer and its size.
        void* value = m_handle ? static_cast<void*>(&m_handle) : m_buffer.data();
        const sb4 size = m_handle ? static_cast<sb4>(sizeof(void*)) : static_cast<sb4>(m_buffer.size());
        // Only output SQLT_BIN gets a length slot, giving ReadBack the returned byte count. Output
        // text relies on its terminator instead.
        ub2* length = m_dty == SQLT_BIN && IsOutput() ? &m_alen : nullptr;
        rc = api.OCIBindByName(stmt, &bind, s.Err(), placeholder, placeholderLength, value, size, m_dty,
                               &m_ind, length, IsOutput() ? &m_rcode : nullptr, 0, nullptr, OCI_DEFAULT);
        break;
    }
    }
    if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
        s.Fail(rc, sql);
}

// RETURNING sends nothing to the server: a null buffer of length 0 with indicator m_nullInd, which
// stays -1.
sb4 OciBind::InCallback(void* context, OCIBind*, ub4, ub4, void** buffer, ub4* length, ub1* piece,
                        void** indicator)
{
    auto* self = static_cast<OciBind*>(context);
    *buffer = nullptr;
    *length = 0;
    *piece = OCI_ONE_PIECE;
    *indicator = &self->m_nullInd;
    return OCI_CONTINUE;
}

// Called once per returned row. On index 0 it reads the row count and sizes every slot array,
// keeping at least one slot when the count is zero. Each call gives OCI a slot of full m_rowBytes
// capacity, and OCI writes the actual length back.
sb4 OciBind::OutCallback(void* context, OCIBind* bind, ub4, ub4 index, void** buffer, ub4** length,
                         ub1* piece, void** indicator, ub2** code)
{
    auto* self = static_cast<OciBind*>(context);
    if (index == 0) {
        ub4 rows = 0;
        self->m_api->OCIAttrGet(bind, OCI_HTYPE_BIND, &rows, nullptr, OCI_ATTR_ROWS_RETURNED,
                                self->m_callbackErr);
        self->m_rowCount = rows;
        const size_t slots = std::max<ub4>(rows, 1);
        self->m_rows.assign(slots * self->m_rowBytes, 0);
        self->m_rowLengths.assign(slots, 0);
        self->m_rowInds.assign(slots, -1);
        self->m_rowCodes.assign(slots, 0);
    }
    if (index >= self->m_rowLengths.size())
        return OCI_ERROR;  // more rows than the server announced
    self->m_rowLengths[index] = static_cast<ub4>(self->m_rowBytes);
    *buffer = self->m_rows.data() + index * self->m_rowBytes;
    *length = &self->m_rowLengths[index];
    *indicator = &self->m_rowInds[index];
    *code = &self->m_rowCodes[index];
    *piece = OCI_ONE_PIECE;
    return OCI_CONTINUE;
}

// For Returning, converts each filled slot to a Datum. For Value outputs, converts the buffer
// according to m_dty. In binds and cursor binds are left unchanged.
void OciBind::ReadBack(const std::shared_ptr<OciSession>& session)
{
    OciSession& s = *session;
    if (m_kind == Kind::Returning) {
        m_returned.clear();
        // Bounded by both the announced row count and the slot count. Example: row 1 is read from
        // offset m_rowBytes, for its returned length, capped at m_rowBytes.
        for (ub4 i = 0; i < m_rowCount && i < m_rowLengths.size(); ++i) {
            if (m_rowInds[i] == -1)
                m_returned.push_back(Datum::Null(DataType::Text));
            else
                m_returned.push_back(Datum::FromText(
                    FromUtf8(m_rows.data() + i * m_rowBytes, std::min<size_t>(m_rowLengths[i], m_rowBytes))));
        }
        return;
    }
    if (m_kind != Kind::Value || !IsOutput())
        return;
    const DataType type = m_value.type;
    const int subtype = m_value.subtype;
    // A NULL output keeps the bound type and subtype.
    if (m_ind == -1) {
        m_value = Datum::Null(type, subtype);
        return;
    }
    // Starts from a typed null with isNull cleared, so the fields that are not set still carry the
    // original type and subtype.
    Datum d = Datum::Null(type, subtype);
    d.isNull = false;
    switch (m_dty) {
    case SQLT_VNU:
        if (!VarnumToText(reinterpret_cast<const unsigned char*>(m_buffer.data()), d.text))
            Raise(DriverError(1722, OraMessage(1722, "invalid number")));
        break;
    case SQLT_BDOUBLE: {
        double v;
        std::memcpy(&v, m_buffer.data(), sizeof v);
        // FromDouble replaces the whole Datum, so its type and subtype are whatever FromDouble
        // sets.
        d = Datum::FromDouble(v);
        break;
    }
    // Reads up to the first zero byte, or up to the buffer end if none is found.
    case SQLT_STR: d.text = wxString::FromUTF8(m_buffer.data(), strnlen(m_buffer.data(), m_buffer.size())); break;
    case SQLT_DAT: d.date = DateFromOci(reinterpret_cast<const unsigned char*>(m_buffer.data())); break;
    // m_alen holds the byte count OCI returned, capped by the buffer size.
    case SQLT_BIN: d.bytes.assign(m_buffer.begin(), m_buffer.begin() + std::min<size_t>(m_alen, m_buffer.size())); break;
    case SQLT_CLOB:
    case SQLT_BLOB:
        // OciLob::Copy yields an OciLob over the locator and this session, and ReadAll returns its
        // whole content as the Datum.
        d = OciLob::Copy(session, static_cast<OCILobLocator*>(m_handle), DataType::Lob, subtype)->ReadAll();
        break;
    default:
        // Timestamp types vary by kind and are not matched by m_dty here, so they are recognised
        // by their descriptor type.
        if (m_handleType == OCI_DTYPE_TIMESTAMP || m_handleType == OCI_DTYPE_TIMESTAMP_TZ ||
            m_handleType == OCI_DTYPE_TIMESTAMP_LTZ)
            d.timestamp = ReadTimestamp(s, static_cast<OCIDateTime*>(m_handle), m_value.isNull ? subtype : m_value.timestamp.kind);
        break;
    }
    m_value = d;
}

// Returns null for non-cursor binds, on a second call, or when there is no handle. Clearing
// m_handle keeps Release from freeing the cursor, which then belongs to the caller.
OCIStmt* OciBind::TakeCursor()
{
    if (m_kind != Kind::Cursor || m_cursorTaken || !m_handle)
        return nullptr;
    m_cursorTaken = true;
    auto* cursor = static_cast<OCIStmt*>(m_handle);
    m_handle = nullptr;
    return cursor;
}

// Statement handles are freed directly. Descriptors are freed after their temporary LOB, and the
// LOB only while the session is open. A second call finds nothing left to free, because the fields
// are reset.
void OciBind::Release(OciSession& s)
{
    const Api& api = s.Api();
    if (m_handle) {
        if (m_handleType == OCI_HTYPE_STMT) {
            api.OCIHandleFree(m_handle, OCI_HTYPE_STMT);
        } else {
            if (m_temporaryLob && s.IsOpen())
                s.Call([&] { return api.OCILobFreeTemporary(s.Svc(), s.Err(), static_cast<OCILobLocator*>(m_handle)); });
            api.OCIDescriptorFree(m_handle, m_handleType);
        }
    }
    m_handle = nullptr;
    m_temporaryLob = false;
    // Frees the callbacks' error handle. The next Returning Bind creates a new one.
    if (m_callbackErr)
        api.OCIHandleFree(m_callbackErr, OCI_HTYPE_ERROR);
    m_callbackErr = nullptr;
}

}  // namespace ociclient
