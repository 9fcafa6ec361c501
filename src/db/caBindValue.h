// The driver value a declared bind variable receives from a caValue.
#pragma once
#include "db/caBindDeclaration.h"
#include "db/caValue.h"
#include "db/driver/Backend.h"
#include "db/driver/Datum.h"
#include <optional>

// The value to bind under the declaration, or nothing when the declaration's type does not
// take such a value (the bind is then left out and the server reports it). A null value
// binds NULL of the declared type. Numbers keep every digit; texts are never cut to the
// declared length. A value of caValue::FromExactDate binds its exact date or timestamp; other
// dates and timestamps are read in the user's formats through the backend, and a text that is
// no date throws caDbException. "clob", "blob", "long" and
// "longraw" take the value's bytes (caValue::AsBinary, which throws for other kinds),
// texts decoded by their byte-order mark, else as UTF-8.
std::optional<dbdriver::Datum> MakeBindDatum(const caBindDeclaration& declaration, const caValue& value,
                                             dbdriver::Backend& backend);
