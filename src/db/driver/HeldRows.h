// Rows held in memory as Datum values: the values a RETURNING ... INTO clause or a block's
// OUT declarations brought back, or rows made up whole.
#pragma once
#include "db/driver/DatumRow.h"

namespace dbdriver {

class HeldRows : public DatumRow {
public:
    // A row shorter than the columns reads NULL in the columns it lacks.
    HeldRows(const wxString& sql, std::vector<ColumnInfo> columns, std::vector<std::vector<Datum>> rows,
             bool scrollable);

    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    const ColumnInfo& Column(int col) const override;
    bool Next() override;
    bool Prev() override;
    bool Seek(std::int64_t row) override;
    std::int64_t CurrentRow() const override;
    std::int64_t RowCount() const override { return m_reached; }
    // Values held cannot be locators or cursors.
    std::unique_ptr<Lob> GetLob(int col) override;
    std::unique_ptr<Statement> GetCursor(int col) override;

protected:
    Datum Cell(int col) override;
    // 0 before the first row, the row count + 1 after the last.
    std::int64_t Position() const { return m_position; }

private:
    std::vector<ColumnInfo> m_columns;
    std::vector<std::vector<Datum>> m_rows;
    bool m_scrollable;
    std::int64_t m_position = 0;
    std::int64_t m_reached = 0;

    std::int64_t Size() const { return static_cast<std::int64_t>(m_rows.size()); }
    void CheckScrollable() const;
};

}  // namespace dbdriver
