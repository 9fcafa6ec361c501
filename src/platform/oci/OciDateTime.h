// DATE values in their 7-byte external form and TIMESTAMP descriptors, to and from the
// driver's DateTime and Timestamp.
#pragma once
#include "db/driver/DriverTypes.h"
#include "platform/oci/OciApi.h"

namespace ociclient {

class OciSession;

constexpr int kDateSize = 7;

// Bytes: century + 100, year of the century + 100, month, day, hour + 1, minute + 1,
// second + 1 (years before Christ below 100 in the first two bytes).
dbdriver::DateTime DateFromOci(const unsigned char* bytes);
void DateToOci(const dbdriver::DateTime& value, unsigned char* bytes);

// The descriptor type of a timestamp kind (TimestampSubtype), and the SQLT code to bind
// or define it with.
oci::ub4 TimestampDescriptorType(int kind);
oci::ub2 TimestampSqlType(int kind);

// Throws the OCI error when a descriptor cannot be read or written.
dbdriver::Timestamp ReadTimestamp(OciSession& session, oci::OCIDateTime* value, int kind);
void WriteTimestamp(OciSession& session, oci::OCIDateTime* target, const dbdriver::Timestamp& value);

}  // namespace ociclient
