// Result cells as the result grid shows them: one new caValue per cell, in which object and
// REF cells carry their attributes and collection cells their elements as child values, a
// BFILE its name, and a cursor cell a placeholder the grid opens with caCursorCells.
#pragma once
#include "db/caColumnInfo.h"
#include "db/caValue.h"
#include "db/driver/Datum.h"
#include "db/driver/ResultSet.h"
#include <memory>
#include <optional>

// A result cell as the result table keeps it. The text of a DATE or TIMESTAMP value is in the
// user's display formats, which may drop the century, the seconds or the fractions; `exact` is
// the value as the driver gave it (a DATE with no fraction), for what must not lose any of it.
struct caResultCell {
    std::unique_ptr<caValue> value;
    std::optional<dbdriver::Timestamp> exact;
};

// The cell of column col (1-based) of the current row; column is its description.
// Throws caConnection::exception for a failing driver call (a BFILE that cannot be opened).
std::unique_ptr<caValue> MakeResultCell(dbdriver::ResultSet& rows, int col, const caColumnInfo& column);
// The same cell with its exact DATE or TIMESTAMP value.
caResultCell MakeExactResultCell(dbdriver::ResultSet& rows, int col, const caColumnInfo& column);

// One child value: an attribute of an object (description: the attribute's) or an element
// of a collection (description: the collection's one attribute record).
std::unique_ptr<caValue> MakeChildCell(const dbdriver::Datum& value, const caColumnInfo& description);
