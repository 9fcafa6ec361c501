// One statement on an OCI session: prepared through the session's statement cache,
// bound by name at Execute, its rows read through OciResultSet.
#pragma once
#include "db/driver/Statement.h"
#include "platform/oci/OciSession.h"
#include <memory>
#include <vector>

namespace dbdriver {
class HeldRows;
}

namespace ociclient {

class OciBind;
class OciResultSet;

class OciStatement : public dbdriver::Statement, public OciSessionChild {
public:
    OciStatement(dbdriver::Connection& connection, std::shared_ptr<OciSession> session);
    ~OciStatement() override;

    // An executed REF CURSOR (a cursor column or out bind), owning `cursor`. Null when the
    // cursor was never opened or is closed.
    static std::unique_ptr<dbdriver::Statement> FromCursor(dbdriver::Connection& connection,
                                                           std::shared_ptr<OciSession> session,
                                                           oci::OCIStmt* cursor);

    dbdriver::Connection& GetConnection() override { return m_connection; }
    void SetFetchSize(int rows) override { m_fetchSize = std::max(rows, 1); }
    void SetLongMaxSize(int size) override { m_longMaxSize = std::max(size, 0); }
    void SetScrollable(bool on) override { m_scrollable = on; }

    void Prepare(const wxString& sql) override;
    void Execute() override;
    void ExecuteDirect(const wxString& sql) override;

    void Bind(const wxString& name, const dbdriver::Datum& value,
              dbdriver::BindDirection direction, int maxChars) override;
    void BindCursor(const wxString& name) override;
    dbdriver::Datum GetBindValue(const wxString& name) override;
    std::unique_ptr<dbdriver::Statement> TakeBoundCursor(const wxString& name) override;
    void RegisterReturning(const wxString& name, int maxChars) override;

    wxString GetSql() const override { return m_sql; }
    dbdriver::StatementType GetStatementType() const override { return m_type; }
    std::int64_t GetAffectedRows() const override { return m_affectedRows; }
    dbdriver::ResultSet* GetResultSet() override;

    void ReleaseHandles() override;

private:
    dbdriver::Connection& m_connection;
    std::shared_ptr<OciSession> m_session;
    oci::OCIStmt* m_stmt = nullptr;
    bool m_fromCache = false;  // OCIStmtPrepare2 (released), else an allocated cursor handle (freed)
    bool m_executed = false;
    wxString m_sql;
    dbdriver::StatementType m_type = dbdriver::StatementType::Unknown;
    oci::ub2 m_rawType = 0;  // OCI_ATTR_STMT_TYPE, also for kinds the driver does not name
    int m_fetchSize = 20;
    int m_longMaxSize = 1000000;
    bool m_scrollable = false;
    std::int64_t m_affectedRows = 0;
    std::vector<std::unique_ptr<OciBind>> m_binds;
    std::unique_ptr<OciResultSet> m_rows;
    std::unique_ptr<dbdriver::HeldRows> m_returned;

    OciSession& Session();
    void FreeStatement();
    void DropResults();
    void ReleaseBinds();
    OciBind* FindBind(const wxString& key) const;
    void AddBind(std::unique_ptr<OciBind> bind);
};

}  // namespace ociclient
