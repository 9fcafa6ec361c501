// The catalog tables and views a translated statement reads, by the alias the
// translation gives each ("STORAGE" AS "ALIAS", as Translator writes every source).
#pragma once
#include "platform/localdb/Catalog.h"
#include <map>
#include <string>

namespace localdb {

std::map<std::string, ObjectInfo> TranslatedTables(const Catalog& catalog, const std::string& translatedSql);

}  // namespace localdb
