// SQLite failures turned into the Oracle errors a client expects (ORA-00942, ORA-00904,
// ORA-00001, ORA-01400, ...). The table of message patterns lives in the .cpp file.
#pragma once
#include "platform/localdb/SqlError.h"
#include <string>
#include <vector>

namespace localdb {

// What the mapping may ask about the statement that failed.
class ErrorContext {
public:
    virtual ~ErrorContext() = default;
    enum class Dml { None, Insert, Update, Delete };
    virtual Dml Kind() const { return Dml::None; }
    // "OWNER"."TABLE" of a stored table name; empty when unknown.
    virtual std::string QuotedTableName(const std::string& storageName) { return std::string(); }
    // OWNER.NAME of the unique or primary key constraint (or unique index) over these columns.
    virtual std::string UniqueConstraint(const std::string& storageName, const std::vector<std::string>& columns)
    {
        return std::string();
    }
    // OWNER.NAME of a check constraint named as SQLite reports it.
    virtual std::string CheckConstraint(const std::string& reportedName) { return reportedName; }
    // OWNER.NAME of the foreign key the failed statement most likely broke.
    virtual std::string ForeignKey() { return std::string(); }
};

SqlError MapSqliteError(int rc, const std::string& message, ErrorContext* context = nullptr);

}  // namespace localdb
