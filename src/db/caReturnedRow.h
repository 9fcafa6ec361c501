// The values an anonymous block hands back through OUT declarations, read as the one row
// of a result set, as a RETURNING clause's values are.
#pragma once
#include "db/driver/ResultSet.h"
#include <vector>

class caReturnedRow : public dbdriver::ResultSet {
public:
    // One column per value, named after its bind variable.
    caReturnedRow(std::vector<wxString> names, std::vector<dbdriver::Datum> values);

    int ColumnCount() const override;
    const dbdriver::ColumnInfo& Column(int col) const override;
    bool Next() override;
    bool Prev() override;
    bool Seek(std::int64_t row) override;
    std::int64_t CurrentRow() const override;
    std::int64_t RowCount() const override;
    bool IsNull(int col) override;
    wxString GetString(int col) override;
    std::int64_t GetInt64(int col) override;
    double GetDouble(int col) override;
    dbdriver::DateTime GetDate(int col) override;
    dbdriver::Timestamp GetTimestamp(int col) override;
    std::vector<unsigned char> GetRaw(int col) override;
    std::unique_ptr<dbdriver::Lob> GetLob(int col) override;
    std::unique_ptr<dbdriver::Statement> GetCursor(int col) override;
    dbdriver::Datum GetDatum(int col) override;

private:
    std::vector<dbdriver::ColumnInfo> m_columns;
    std::vector<dbdriver::Datum> m_values;
    int m_position = 0;  // 0 before the row, 1 on it, 2 after it

    const dbdriver::Datum& Value(int col) const;
};
