// Rows held in memory: the values a RETURNING ... INTO clause brought back, one row per
// affected row, one text column per registration.
#pragma once
#include "platform/oci/OciResultSetBase.h"

namespace ociclient {

class OciReturnedRows : public OciResultSetBase {
public:
    OciReturnedRows(const wxString& sql, std::vector<dbdriver::ColumnInfo> columns,
                    std::vector<std::vector<dbdriver::Datum>> rows, bool scrollable);

    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    const dbdriver::ColumnInfo& Column(int col) const override;
    bool Next() override;
    bool Prev() override;
    bool Seek(std::int64_t row) override;
    std::int64_t CurrentRow() const override;
    std::int64_t RowCount() const override { return m_reached; }
    std::unique_ptr<dbdriver::Lob> GetLob(int col) override;
    std::unique_ptr<dbdriver::Statement> GetCursor(int col) override;

protected:
    dbdriver::Datum Cell(int col) override;

private:
    std::vector<dbdriver::ColumnInfo> m_columns;
    std::vector<std::vector<dbdriver::Datum>> m_rows;
    bool m_scrollable;
    std::int64_t m_position = 0;  // 0 before the first row, size + 1 after the last
    std::int64_t m_reached = 0;

    std::int64_t Size() const { return static_cast<std::int64_t>(m_rows.size()); }
    void CheckScrollable() const;
};

}  // namespace ociclient
