/*
 * Serves reads from a LOB copied out of a row: the Blob subtype uses the byte vector, and every
 * other subtype uses the text. Reads return a slice, or an empty result when the offset is
 * negative or past the end. Writing raises error 3001, and the file operations raise error 932.
 */
#include "platform/localdb/LocalLob.h"
#include "platform/localdb/DriverBridge.h"
#include <algorithm>

namespace localdb {

namespace {

[[noreturn]] void Refuse(const std::string& what)
{
    RaiseDriverError(SqlError(3001, OraText(3001, what + " is not supported by the local database")));
}

}  // namespace

LocalLob::LocalLob(int subtype, wxString text, std::vector<unsigned char> bytes)
    : m_subtype(subtype), m_text(std::move(text)), m_bytes(std::move(bytes))
{
}

std::int64_t LocalLob::Length()
{
    // BLOB length counts bytes; every other subtype counts wxString characters.
    return m_subtype == dbdriver::Blob ? static_cast<std::int64_t>(m_bytes.size())
                                       : static_cast<std::int64_t>(m_text.length());
}

wxString LocalLob::ReadText(std::int64_t offset, std::int64_t count)
{
    if (m_subtype == dbdriver::Blob)
        RaiseDriverError(SqlError(932, OraText(932, "expected CLOB got BLOB")));
    if (offset < 0 || count < 0 || offset >= static_cast<std::int64_t>(m_text.length()))
        return wxString();
    // Offsets are 0-based and Mid clips the count: "abcdef" with offset 4 and count 10 gives "ef".
    return m_text.Mid(static_cast<size_t>(offset), static_cast<size_t>(count));
}

std::vector<unsigned char> LocalLob::ReadBytes(std::int64_t offset, std::int64_t count)
{
    if (m_subtype != dbdriver::Blob)
        RaiseDriverError(SqlError(932, OraText(932, "expected BLOB got CLOB")));
    if (offset < 0 || count < 0 || offset >= static_cast<std::int64_t>(m_bytes.size()))
        return {};
    const auto begin = m_bytes.begin() + offset;
    // The count is clipped to the bytes left: 5 bytes, offset 3 and count 10 give 2 bytes.
    const auto end = begin + std::min<std::int64_t>(count, static_cast<std::int64_t>(m_bytes.end() - begin));
    return std::vector<unsigned char>(begin, end);
}

// A LOB read from a row is a copy here; changes go through an UPDATE with a bound value.
void LocalLob::AppendText(const wxString&) { Refuse("writing through a LOB locator"); }
void LocalLob::AppendBytes(const std::vector<unsigned char>&) { Refuse("writing through a LOB locator"); }
void LocalLob::Truncate(std::int64_t) { Refuse("writing through a LOB locator"); }
// A LocalLob is never a BFILE, so each file operation raises.
void LocalLob::OpenFile() { RaiseDriverError(SqlError(932, OraText(932, "expected BFILE got LOB"))); }
void LocalLob::CloseFile() { RaiseDriverError(SqlError(932, OraText(932, "expected BFILE got LOB"))); }
wxString LocalLob::FileName() { RaiseDriverError(SqlError(932, OraText(932, "expected BFILE got LOB"))); }

}  // namespace localdb
