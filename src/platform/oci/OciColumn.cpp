/*
 * Describes one select-list column and decides how to fetch it. DescribeColumn reads attributes
 * from the column's parameter descriptor and maps the reported type code through kTypes to a
 * driver type, subtype, fetch kind and SQL name. It then adjusts the name for the national
 * character set and FLOAT, and the size for character length. ChooseBuffer then sets the external
 * fetch type, the buffer size and any descriptor type. The parameter descriptor is freed whether
 * the describe succeeds or throws.
 */
#include "platform/oci/OciColumn.h"
#include "platform/oci/OciSession.h"

namespace ociclient {

using namespace oci;
using dbdriver::DataType;

namespace {

// One row per type code the describe can report. Internal and external codes are both listed, so
// either maps.
struct TypeRow {
    ub2 code;        // as the describe reports it
    DataType type;
    int subtype;
    FetchKind kind;
    const char* sqlType;
};

// Searched linearly, and the first match wins. Codes not listed become Unknown. Object, Ref and
// Collection codes map to Unsupported.
const TypeRow kTypes[] = {
    {SQLT_CHR, DataType::Text, 0, FetchKind::Text, "VARCHAR2"},
    {SQLT_AFC, DataType::Text, 0, FetchKind::Text, "CHAR"},
    {SQLT_NUM, DataType::Number, 0, FetchKind::Number, "NUMBER"},
    {SQLT_IBFLOAT, DataType::Number, 0, FetchKind::BinaryFloat, "BINARY_FLOAT"},
    {SQLT_BFLOAT, DataType::Number, 0, FetchKind::BinaryFloat, "BINARY_FLOAT"},
    {SQLT_IBDOUBLE, DataType::Number, 0, FetchKind::BinaryDouble, "BINARY_DOUBLE"},
    {SQLT_BDOUBLE, DataType::Number, 0, FetchKind::BinaryDouble, "BINARY_DOUBLE"},
    {SQLT_DAT, DataType::Date, 0, FetchKind::Date, "DATE"},
    {SQLT_ITIMESTAMP, DataType::Timestamp, dbdriver::PlainTimestamp, FetchKind::Timestamp, "TIMESTAMP"},
    {SQLT_TIMESTAMP, DataType::Timestamp, dbdriver::PlainTimestamp, FetchKind::Timestamp, "TIMESTAMP"},
    {SQLT_ITIMESTAMP_TZ, DataType::Timestamp, dbdriver::TimestampTz, FetchKind::Timestamp, "TIMESTAMP WITH TIME ZONE"},
    {SQLT_TIMESTAMP_TZ, DataType::Timestamp, dbdriver::TimestampTz, FetchKind::Timestamp, "TIMESTAMP WITH TIME ZONE"},
    {SQLT_ITIMESTAMP_LTZ, DataType::Timestamp, dbdriver::TimestampLtz, FetchKind::Timestamp, "TIMESTAMP WITH LOCAL TIME ZONE"},
    {SQLT_TIMESTAMP_LTZ, DataType::Timestamp, dbdriver::TimestampLtz, FetchKind::Timestamp, "TIMESTAMP WITH LOCAL TIME ZONE"},
    {SQLT_IINTERVAL_YM, DataType::Interval, 0, FetchKind::Text, "INTERVAL YEAR TO MONTH"},
    {SQLT_INTERVAL_YM, DataType::Interval, 0, FetchKind::Text, "INTERVAL YEAR TO MONTH"},
    {SQLT_IINTERVAL_DS, DataType::Interval, 0, FetchKind::Text, "INTERVAL DAY TO SECOND"},
    {SQLT_INTERVAL_DS, DataType::Interval, 0, FetchKind::Text, "INTERVAL DAY TO SECOND"},
    {SQLT_BIN, DataType::Raw, 0, FetchKind::Raw, "RAW"},
    {SQLT_LNG, DataType::Long, dbdriver::LongText, FetchKind::Long, "LONG"},
    {SQLT_LBI, DataType::Long, dbdriver::LongRaw, FetchKind::Long, "LONG RAW"},
    {SQLT_CLOB, DataType::Lob, dbdriver::Clob, FetchKind::Lob, "CLOB"},
    {SQLT_BLOB, DataType::Lob, dbdriver::Blob, FetchKind::Lob, "BLOB"},
    {SQLT_BFILEE, DataType::File, dbdriver::BFile, FetchKind::Lob, "BFILE"},
    {SQLT_CFILEE, DataType::File, dbdriver::CFile, FetchKind::Lob, "CFILE"},
    {SQLT_RID, DataType::Text, 0, FetchKind::Text, "ROWID"},
    {SQLT_IROWID, DataType::Text, 0, FetchKind::Text, "ROWID"},
    {SQLT_RDD, DataType::Text, 0, FetchKind::Text, "ROWID"},
    {SQLT_UROWID, DataType::Text, 0, FetchKind::Text, "UROWID"},
    {SQLT_CUR, DataType::Cursor, 0, FetchKind::Cursor, "REF CURSOR"},
    {SQLT_RSET, DataType::Cursor, 0, FetchKind::Cursor, "REF CURSOR"},
    {SQLT_NTY, DataType::Object, 0, FetchKind::Unsupported, "OBJECT"},
    {SQLT_REF, DataType::Ref, 0, FetchKind::Unsupported, "REF"},
    {SQLT_IREF, DataType::Ref, 0, FetchKind::Unsupported, "REF"},
    {SQLT_NCO, DataType::Collection, 0, FetchKind::Unsupported, "COLLECTION"},
};

// UTF-8 needs at most four bytes for a character of any server character set.
constexpr sb4 kUtf8Expansion = 4;
// Caps text buffers. Example: a describe size of 20000 bytes times 4 is 80000, so the buffer is
// capped at 65535.
constexpr sb4 kMaxTextBytes = 65535;  // the returned length is a ub2
// ROWID, UROWID and interval columns are fetched as text in buffers of fixed size, whatever size
// the describe reports.
constexpr sb4 kRowidBytes = 128;
constexpr sb4 kUrowidBytes = 8000;
constexpr sb4 kIntervalBytes = 128;

// OCIAttrGet writes the attribute's own width into `value`, so T must match it exactly. A failing
// call goes through s.Check with the statement text.
template <class T>
T Attribute(OciSession& s, void* param, ub4 attribute, const wxString& sql)
{
    T value{};
    s.Check(s.Api().OCIAttrGet(param, OCI_DTYPE_PARAM, &value, nullptr, attribute, s.Err()), sql);
    return value;
}

// Text attributes come back as a pointer and a length with no terminator, so the length is used. A
// null pointer gives an empty string.
wxString TextAttribute(OciSession& s, void* param, ub4 attribute, const wxString& sql)
{
    OraText* text = nullptr;
    ub4 length = 0;
    s.Check(s.Api().OCIAttrGet(param, OCI_DTYPE_PARAM, &text, &length, attribute, s.Err()), sql);
    return text ? FromUtf8(reinterpret_cast<const char*>(text), length) : wxString();
}

// Sets dty, size and, for descriptor kinds, descriptorType from the fetch kind. `code` is the
// describe type, reused by kinds fetched in their native form.
void ChooseBuffer(OciColumn& c, ub2 code, ub2 dataSize)
{
    switch (c.kind) {
    // Numbers are fetched as VARNUM in 22-byte buffers.
    case FetchKind::Number: c.dty = SQLT_VNU; c.size = 22; break;
    case FetchKind::BinaryFloat: c.dty = SQLT_BFLOAT; c.size = sizeof(float); break;
    case FetchKind::BinaryDouble: c.dty = SQLT_BDOUBLE; c.size = sizeof(double); break;
    case FetchKind::Date: c.dty = SQLT_DAT; c.size = 7; break;
    // RAW is fetched at its describe size, with at least one byte.
    case FetchKind::Raw: c.dty = SQLT_BIN; c.size = std::max<sb4>(dataSize, 1); break;
    case FetchKind::Text:
        c.dty = SQLT_CHR;
        // Uses the byte size from the describe, not info.size. Example: a column whose describe
        // size is 10 bytes gets 40 bytes.
        if (c.info.sqlType == "ROWID")
            c.size = kRowidBytes;
        else if (c.info.sqlType == "UROWID")
            c.size = kUrowidBytes;
        else if (c.info.type == DataType::Interval)
            c.size = kIntervalBytes;
        else
            c.size = std::min(std::max<sb4>(dataSize, 1) * kUtf8Expansion, kMaxTextBytes);
        break;
    case FetchKind::Timestamp:
        // Internal and external codes collapse to one external timestamp type, with the matching
        // descriptor type.
        c.dty = code == SQLT_ITIMESTAMP_TZ || code == SQLT_TIMESTAMP_TZ ? SQLT_TIMESTAMP_TZ
                : code == SQLT_ITIMESTAMP_LTZ || code == SQLT_TIMESTAMP_LTZ ? SQLT_TIMESTAMP_LTZ
                                                                           : SQLT_TIMESTAMP;
        c.descriptorType = c.dty == SQLT_TIMESTAMP_TZ    ? OCI_DTYPE_TIMESTAMP_TZ
                           : c.dty == SQLT_TIMESTAMP_LTZ ? OCI_DTYPE_TIMESTAMP_LTZ
                                                         : OCI_DTYPE_TIMESTAMP;
        c.size = sizeof(void*);
        break;
    case FetchKind::Lob:
        // LOBs and files are fetched under their own code through locators. Only File types get a
        // file descriptor.
        c.dty = code;
        c.descriptorType = c.info.type == DataType::File ? OCI_DTYPE_FILE : OCI_DTYPE_LOB;
        c.size = sizeof(void*);
        break;
    case FetchKind::Long: c.dty = code; c.size = 0; break;
    case FetchKind::Cursor: c.dty = SQLT_RSET; c.size = sizeof(void*); break;
    // Unsupported columns keep the default dty and size.
    case FetchKind::Unsupported: break;
    }
}

}  // namespace

// `position` is the 1-based select-list position, as OCIParamGet counts it.
std::unique_ptr<OciColumn> DescribeColumn(OciSession& s, OCIStmt* stmt, ub4 position, const wxString& sql)
{
    void* param = nullptr;
    s.Check(s.Api().OCIParamGet(stmt, OCI_HTYPE_STMT, s.Err(), &param, position), sql);
    auto c = std::make_unique<OciColumn>();
    // If any attribute read throws, the parameter descriptor is freed before the exception is
    // rethrown.
    try {
        const ub2 code = Attribute<ub2>(s, param, OCI_ATTR_DATA_TYPE, sql);
        const ub2 dataSize = Attribute<ub2>(s, param, OCI_ATTR_DATA_SIZE, sql);
        dbdriver::ColumnInfo& info = c->info;
        info.name = TextAttribute(s, param, OCI_ATTR_NAME, sql);
        info.precision = Attribute<sb2>(s, param, OCI_ATTR_PRECISION, sql);
        info.scale = Attribute<sb1>(s, param, OCI_ATTR_SCALE, sql);
        info.nullable = Attribute<ub1>(s, param, OCI_ATTR_IS_NULL, sql) != 0;
        const auto row = std::find_if(std::begin(kTypes), std::end(kTypes),
                                      [code](const TypeRow& r) { return r.code == code; });
        if (row != std::end(kTypes)) {
            info.type = row->type;
            info.subtype = row->subtype;
            info.sqlType = row->sqlType;
            c->kind = row->kind;
        } else {
            info.type = DataType::Unknown;
            // Example: code 999 is reported as "TYPE 999".
            info.sqlType = wxString::Format("TYPE %u", code);
        }
        if (info.type == DataType::Text || info.type == DataType::Lob) {
            // The national character set form turns VARCHAR2 into "NVARCHAR2" and CHAR into
            // "NCHAR", and a CLOB into an NCLOB.
            const bool national = Attribute<ub1>(s, param, OCI_ATTR_CHARSET_FORM, sql) == SQLCS_NCHAR;
            if (national && info.type == DataType::Lob) {
                info.subtype = dbdriver::NClob;
                info.sqlType = "NCLOB";
            } else if (national) {
                info.sqlType = "N" + info.sqlType;
            }
        }
        // A NUMBER with scale -127 and a positive precision is labelled FLOAT.
        if (info.type == DataType::Number && code == SQLT_NUM && info.scale == -127 && info.precision > 0)
            info.sqlType = "FLOAT";
        info.size = dataSize;
        // For text other than ROWIDs, info.size becomes the character length when the describe
        // reports one. Otherwise it stays the byte size. ChooseBuffer still uses the byte size.
        if (info.type == DataType::Text && info.sqlType.find("ROWID") == wxString::npos) {
            const ub2 chars = Attribute<ub2>(s, param, OCI_ATTR_CHAR_SIZE, sql);
            if (chars > 0)
                info.size = chars;
        }
        // Unsupported but known types record their type name, qualified by schema as "SCHEMA.TYPE"
        // when a schema is reported.
        if (c->kind == FetchKind::Unsupported && info.type != DataType::Unknown) {
            const wxString schema = TextAttribute(s, param, OCI_ATTR_SCHEMA_NAME, sql);
            const wxString type = TextAttribute(s, param, OCI_ATTR_TYPE_NAME, sql);
            info.typeName = schema.empty() ? type : schema + "." + type;
            info.typeKind = dbdriver::TypeKindType;
        }
        ChooseBuffer(*c, code, dataSize);
    } catch (...) {
        s.Api().OCIDescriptorFree(param, OCI_DTYPE_PARAM);
        throw;
    }
    // On success the descriptor is freed only after ChooseBuffer has run.
    s.Api().OCIDescriptorFree(param, OCI_DTYPE_PARAM);
    return c;
}

}  // namespace ociclient
