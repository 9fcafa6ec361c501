// What every result set of this backend shares: the value getters, written once over the
// cell as a Datum, with the conversions Oracle applies between kinds.
#pragma once
#include "db/driver/ResultSet.h"
#include "platform/oci/OciSession.h"

namespace ociclient {

class OciResultSetBase : public dbdriver::ResultSet {
public:
    explicit OciResultSetBase(wxString sql) : m_sql(std::move(sql)) {}

    bool IsNull(int col) override;
    wxString GetString(int col) override;
    std::int64_t GetInt64(int col) override;
    double GetDouble(int col) override;
    dbdriver::DateTime GetDate(int col) override;
    dbdriver::Timestamp GetTimestamp(int col) override;
    std::vector<unsigned char> GetRaw(int col) override;
    dbdriver::Datum GetDatum(int col) override;

protected:
    const wxString m_sql;

    // The current row's value of a column (1-based, checked); cursors cannot be a Datum.
    virtual dbdriver::Datum Cell(int col) = 0;
    virtual bool CellIsNull(int col) { return Cell(col).isNull; }
    // The session's formats for DATE and TIMESTAMP text; none means ISO text.
    virtual const NlsFormats& Formats();

    void CheckColumn(int col) const;
    [[noreturn]] void Fail(int code, const char* text) const;
};

// Upper-case hex of bytes, as Oracle writes RAW.
wxString HexOf(const std::vector<unsigned char>& bytes);

}  // namespace ociclient
