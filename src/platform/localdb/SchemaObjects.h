// DDL of the schema objects the catalog records beyond tables and views: stored PL/SQL
// units (PROCEDURE, FUNCTION, PACKAGE [BODY], TYPE [BODY]) and triggers, kept with their
// source as written and status VALID and never compiled or run; ALTER ... COMPILE and
// DROP of them; and GRANT and REVOKE of object privileges, system privileges and roles,
// recorded for the dictionary (the local database does not enforce them).
//
// The parser is positioned after the word that names the statement's object kind (the
// caller has read CREATE [OR REPLACE], ALTER or DROP and that word); each call reads to
// the end of the statement. The caller runs them inside its DDL transaction.
#pragma once
#include "platform/localdb/SqlParser.h"
#include "platform/localdb/SqlToken.h"
#include <cstdint>
#include <string>
#include <vector>

namespace localdb {

class Session;

// PROCEDURE, FUNCTION, PACKAGE, TYPE, TRIGGER.
bool IsStoredUnitWord(const Token& word);
// True for CREATE [OR REPLACE] of a stored unit or trigger, whose ":name" tokens are
// PL/SQL (trigger correlation names), not binds.
bool CreatesStoredUnit(const std::vector<Token>& tokens);

void CreateStoredUnit(Session& session, Parser& p, const std::string& sql, const Token& kind, bool replace);
void AlterStoredUnit(Session& session, Parser& p, const Token& kind);
void DropStoredUnit(Session& session, Parser& p, const Token& kind);

// Records (anew) the tables and views a translated statement reads as what the object
// depends on (views).
void RecordDependencies(Session& session, std::int64_t id, const std::string& translatedSql);

// A tablespace name that exists (ORA-00959 otherwise).
std::string ReadTablespace(Session& session, Parser& p);
// After QUOTA: {n [K|M|G|T] | UNLIMITED} ON tablespace, recorded for the user.
void RecordQuota(Session& session, Parser& p, const std::string& user);

// The parser is positioned after GRANT or REVOKE.
void Grant(Session& session, Parser& p);
void Revoke(Session& session, Parser& p);

}  // namespace localdb
