// A large object: BLOB, CLOB, NCLOB or BFILE, read and written in pieces.
#pragma once
#include "db/driver/DriverTypes.h"
#include <cstdint>
#include <vector>

namespace dbdriver {

// Owned by the caller through std::unique_ptr. It stays usable as long as the Connection
// it came from is open, independent of the result set row it was read from. Used by the
// thread that uses its connection. Every failure throws DriverError (via Raise).
class Lob {
public:
    virtual ~Lob() = default;

    // DataType::Lob with LobSubtype, or DataType::File with FileSubtype.
    virtual DataType Type() const = 0;
    virtual int Subtype() const = 0;

    // Length in characters for CLOB/NCLOB, in bytes for BLOB and files.
    // A file must be open.
    virtual std::int64_t Length() = 0;

    // Reads up to `count` characters (CLOB/NCLOB) starting at 0-based `offset`; returns
    // fewer (or none) at the end. Throws for BLOB and files.
    virtual wxString ReadText(std::int64_t offset, std::int64_t count) = 0;
    // Reads up to `count` bytes (BLOB, files) starting at 0-based `offset`; fewer at the
    // end. Throws for CLOB/NCLOB.
    virtual std::vector<unsigned char> ReadBytes(std::int64_t offset, std::int64_t count) = 0;

    // Append at the end. A file is read-only and throws. Writing needs a LOB selected
    // FOR UPDATE or a temporary one (what binding a Lob Datum creates internally).
    virtual void AppendText(const wxString& text) = 0;
    virtual void AppendBytes(const std::vector<unsigned char>& bytes) = 0;
    // Cuts the LOB to `length` characters or bytes.
    virtual void Truncate(std::int64_t length) = 0;

    // Files only: open for reading, close, and the "DIRECTORY/NAME" it points at.
    // Open of a missing file throws the server's error (ORA-22288 and the like).
    virtual void OpenFile() = 0;
    virtual void CloseFile() = 0;
    virtual wxString FileName() = 0;
};

}  // namespace dbdriver
