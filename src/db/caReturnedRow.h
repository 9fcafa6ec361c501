// The values an anonymous block hands back through OUT declarations, read as the one row
// of a result set, as a RETURNING clause's values are.
#pragma once
#include "db/driver/HeldRows.h"
#include <vector>

class caReturnedRow : public dbdriver::HeldRows {
public:
    // One column per value, named after its bind variable.
    caReturnedRow(const std::vector<wxString>& names, const std::vector<dbdriver::Datum>& values);
};
