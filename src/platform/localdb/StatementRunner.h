// One statement of a session, from Oracle text to result: reads the text, tells its
// type, translates and runs queries and DML on SQLite, hands DDL, transaction control,
// ALTER SESSION and PL/SQL blocks to their executors, and describes result columns.
#pragma once
#include "db/driver/Datum.h"
#include "db/driver/DriverTypes.h"
#include "platform/localdb/Rows.h"
#include "platform/localdb/SqlAst.h"
#include "platform/localdb/SqlToken.h"
#include "platform/localdb/Translator.h"
#include <sqlite3.h>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace localdb {

class Session;

using BindMap = std::map<std::string, dbdriver::Datum>;  // key: upper-case name without colon

class StatementRunner {
public:
    explicit StatementRunner(Session& session);
    ~StatementRunner();
    StatementRunner(const StatementRunner&) = delete;
    StatementRunner& operator=(const StatementRunner&) = delete;

    // Reads the text; syntax errors raise SqlError with the byte offset.
    void Prepare(const std::string& sql);
    // Runs with the binds. Out-bind values (RETURNING INTO) go to outValues.
    void Execute(const BindMap& binds, bool scrollable, BindMap* outValues);

    dbdriver::StatementType Type() const { return m_type; }
    const std::set<std::string>& Placeholders() const { return m_placeholders; }
    const std::string& Sql() const { return m_sql; }
    std::int64_t AffectedRows() const { return m_affected; }
    Rows* GetRows() { return m_rows.get(); }
    bool Prepared() const { return m_prepared; }

    enum class Kind { Query, Dml, Ddl, Transaction, AlterSession, Plsql, Explain, Unsupported };
    Kind GetKind() const { return m_kind; }

private:
    void Translate();
    void BindAll(const BindMap& binds);
    void RunQuery(const BindMap& binds, bool scrollable);
    void RunDml(const BindMap& binds, BindMap* outValues);
    void RunTransaction();
    void RunAlterSession();
    void Describe(bool firstRow, std::vector<std::string>& names, std::vector<OraType>& types,
                  std::vector<bool>& nullable);
    [[noreturn]] void RaiseStep(int rc);
    void ResetCounters();

    Session& m_session;
    std::string m_sql;
    std::vector<Token> m_tokens;
    Kind m_kind = Kind::Unsupported;
    dbdriver::StatementType m_type = dbdriver::StatementType::Unknown;
    std::set<std::string> m_placeholders;
    ast::SelectPtr m_query;
    std::unique_ptr<ast::Dml> m_dml;
    std::unique_ptr<Translation> m_translation;
    std::int64_t m_translatedVersion = -1;
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<Rows> m_rows;
    std::int64_t m_affected = 0;
    bool m_prepared = false;
};

// Runs one statement without binds or results (scripts, EXECUTE IMMEDIATE).
void RunStatement(Session& session, const std::string& sql);

}  // namespace localdb
