// One select-list item: its description and the buffers it is fetched into.
#pragma once
#include "db/driver/DriverTypes.h"
#include "platform/oci/OciApi.h"
#include <memory>
#include <string>
#include <vector>

namespace ociclient {

class OciSession;

// How a column's values travel from the client library to us.
enum class FetchKind {
    Number,        // VARNUM, read as exact text
    BinaryFloat,
    BinaryDouble,
    Text,          // UTF-8 bytes (also ROWID and INTERVAL, which the server writes as text)
    Date,          // 7 bytes
    Timestamp,     // descriptors
    Raw,
    Lob,           // locators (LOB and file descriptors)
    Long,          // in pieces, one row per fetch
    Cursor,        // statement handles
    Unsupported    // named types: described, not fetched
};

struct OciColumn {
    dbdriver::ColumnInfo info;
    FetchKind kind = FetchKind::Unsupported;
    oci::ub2 dty = 0;             // the external type it is defined with
    oci::sb4 size = 0;            // bytes per row in `data`
    oci::ub4 descriptorType = 0;  // Timestamp and Lob: the descriptor of each row
    std::vector<char> data;
    std::vector<oci::sb2> ind;
    std::vector<oci::ub2> rlen;
    std::vector<oci::ub2> rcode;
    std::vector<void*> handles;   // Timestamp, Lob: descriptors; Cursor: statement handles
    oci::OCIDefine* define = nullptr;
    std::string longData;         // Long: the current row's value (up to the maximum)
};

// Describes item `position` (1-based) of an executed statement and chooses how it is
// fetched. Failures throw with `sql`.
std::unique_ptr<OciColumn> DescribeColumn(OciSession& session, oci::OCIStmt* stmt,
                                          oci::ub4 position, const wxString& sql);

}  // namespace ociclient
