// A result set whose current row is read cell by cell as Datum values: the value getters
// written once, with the conversions Oracle applies between kinds.
#pragma once
#include "db/driver/DateFormat.h"
#include "db/driver/ResultSet.h"

namespace dbdriver {

class DatumRow : public ResultSet {
public:
    // `sql` goes with every error raised, as the statement text.
    explicit DatumRow(wxString sql = wxString()) : m_sql(std::move(sql)) {}

    bool IsNull(int col) override;
    wxString GetString(int col) override;
    std::int64_t GetInt64(int col) override;
    double GetDouble(int col) override;
    DateTime GetDate(int col) override;
    Timestamp GetTimestamp(int col) override;
    std::vector<unsigned char> GetRaw(int col) override;
    Datum GetDatum(int col) override;

protected:
    const wxString m_sql;

    // The current row's value of a column (1-based); raises when there is no such column
    // or no current row.
    virtual Datum Cell(int col) = 0;
    virtual bool CellIsNull(int col) { return Cell(col).isNull; }
    // How DATE and TIMESTAMP cells read as text; an empty or invalid model gives ISO text.
    virtual const DateTextFormats& Formats();

    void CheckColumn(int col) const;
    [[noreturn]] void Fail(int code, const char* text) const;
};

// Upper-case hex of bytes, as Oracle writes RAW.
wxString HexOf(const std::vector<unsigned char>& bytes);

}  // namespace dbdriver
