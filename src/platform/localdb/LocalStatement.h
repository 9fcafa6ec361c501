// A statement of a local database session, as the driver interface's Statement.
#pragma once
#include "db/driver/Statement.h"
#include "platform/localdb/LocalResultSet.h"
#include "platform/localdb/StatementRunner.h"
#include <map>
#include <memory>
#include <vector>

namespace localdb {

class LocalConnection;

class LocalStatement : public dbdriver::Statement {
public:
    explicit LocalStatement(LocalConnection& connection);
    ~LocalStatement() override;

    dbdriver::Connection& GetConnection() override;
    void SetFetchSize(int rows) override { m_fetchSize = rows; }
    // Passed to the LocalResultSet built by each Execute, so a change takes effect at the next
    // Execute.
    void SetLongMaxSize(int size) override { m_longMaxSize = size; }
    // Passed both to the runner's Execute and to the result set built from its rows.
    void SetScrollable(bool on) override { m_scrollable = on; }
    void Prepare(const wxString& sql) override;
    void Execute() override;
    void ExecuteDirect(const wxString& sql) override;
    void Bind(const wxString& name, const dbdriver::Datum& value, dbdriver::BindDirection direction,
              int maxChars) override;
    void BindCursor(const wxString& name) override;
    dbdriver::Datum GetBindValue(const wxString& name) override;
    std::unique_ptr<dbdriver::Statement> TakeBoundCursor(const wxString& name) override;
    void RegisterReturning(const wxString& name, int maxChars) override;
    wxString GetSql() const override { return m_sql; }
    dbdriver::StatementType GetStatementType() const override;
    std::int64_t GetAffectedRows() const override;
    // Null before any Execute and after an execution without rows. The statement owns the object,
    // and the next Prepare or Execute destroys it.
    dbdriver::ResultSet* GetResultSet() override { return m_resultSet.get(); }

private:
    // Per-name bind state. maxChars bounds text out values read back through GetBindValue.
    struct BindSlot {
        dbdriver::Datum value;
        dbdriver::BindDirection direction = dbdriver::BindDirection::In;
        int maxChars = 0;
    };

    LocalConnection& m_connection;
    StatementRunner m_runner;
    wxString m_sql;
    std::string m_sqlUtf8;
    // Keyed by BindKey, i.e. upper-case without a leading colon.
    std::map<std::string, BindSlot> m_binds;
    // Pairs of bind key and maxChars, in registration order, which is the column order of a DML
    // result set.
    std::vector<std::pair<std::string, int>> m_returning;
    // Filled by the runner during Execute and cleared by both Prepare and Execute.
    BindMap m_outValues;
    std::unique_ptr<LocalResultSet> m_resultSet;
    int m_fetchSize = 20;
    // Default LONG limit handed to each result set unless SetLongMaxSize changes it.
    int m_longMaxSize = 1000000;
    bool m_scrollable = false;
    // Becomes true only at the end of a completed Execute and is reset by Prepare and at the start
    // of Execute.
    bool m_executed = false;
};

}  // namespace localdb
