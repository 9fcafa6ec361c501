#include "platform/localdb/TranslatedTables.h"
#include <regex>

namespace localdb {

std::map<std::string, ObjectInfo> TranslatedTables(const Catalog& catalog, const std::string& sql)
{
    static const std::regex pair(R"re("((?:[^"]|"")+)" AS "((?:[^"]|"")+)")re");
    static const std::regex doubled("\"\"");
    std::map<std::string, ObjectInfo> out;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), pair); it != std::sregex_iterator(); ++it)
        // Column aliases match the pattern too; only stored names find an object.
        if (auto o = catalog.FindByStorage(std::regex_replace((*it)[1].str(), doubled, "\"")))
            out[std::regex_replace((*it)[2].str(), doubled, "\"")] = *o;
    return out;
}

}  // namespace localdb
