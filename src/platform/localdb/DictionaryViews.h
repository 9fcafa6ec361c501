// The definition table of the dictionary views (DictionaryViews.cpp), read by
// Dictionary.cpp.
#pragma once
#include <cstddef>

namespace localdb {

struct ViewFamily {
    const char* name;      // base name of the family, or the whole name when forms is empty
    const char* forms;     // which of ALL_, DBA_, USER_ exist ("A", "D", "U"); empty: one view
    const char* owner;     // the owner column the ALL_ and USER_ forms filter on, or null
    const char* columns;   // "NAME TYPE = expression" per line; without "= ..." NULL
    const char* from;      // "FROM ... WHERE condition"
    const char* userHide;  // columns USER_ leaves out, comma-separated; null: the owner column
};

const ViewFamily* ViewFamilies(std::size_t& count);

}  // namespace localdb
