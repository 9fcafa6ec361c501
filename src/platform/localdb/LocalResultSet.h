// The rows of a local database statement, as the driver interface's ResultSet. Values
// are read from the current SQLite row (or its buffered copy) and converted on request.
#pragma once
#include "db/driver/ResultSet.h"
#include "platform/localdb/Rows.h"
#include "platform/localdb/Session.h"
#include <vector>

namespace localdb {

class Session;

class LocalResultSet : public dbdriver::ResultSet {
public:
    // columnMap[i]: the Rows column of result column i+1; maxChars[i] > 0 cuts text
    // (RETURNING registrations). Empty vectors: every column as it stands.
    LocalResultSet(Session& session, Rows& rows, int longMaxSize, std::vector<int> columnMap = {},
                   std::vector<int> maxChars = {});

    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    const dbdriver::ColumnInfo& Column(int col) const override;
    bool Next() override;
    bool Prev() override;
    bool Seek(std::int64_t row) override;
    std::int64_t CurrentRow() const override { return m_rows.CurrentRow(); }
    std::int64_t RowCount() const override { return m_rows.RowCount(); }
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
    // How a column's values turn into text, worked out once.
    enum class TextKind { Plain, Date, Timestamp, Binary, Long };
    struct Reading {
        TextKind kind = TextKind::Plain;
        int fraction = 6;
        std::size_t maxChars = 0;  // 0: no limit
    };

    // The value of result column col (1-based) of the current row; raises when none.
    CellView At(int col, const OraType** type = nullptr);
    std::string Text(const CellView& v, const Reading& r);

    Session& m_session;
    NlsSettings m_nls;  // as when the statement ran
    Rows& m_rows;
    int m_longMaxSize;
    std::vector<int> m_map;
    std::vector<int> m_maxChars;
    std::vector<dbdriver::ColumnInfo> m_columns;
    std::vector<OraType> m_types;
    std::vector<Reading> m_reading;
    bool m_scrollable = false;

public:
    void SetScrollable(bool on) { m_scrollable = on; }
};

}  // namespace localdb
