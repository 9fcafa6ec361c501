// A LOB value read from a local database row: a copy of its content.
#pragma once
#include "db/driver/Lob.h"
#include <wx/string.h>
#include <vector>

namespace localdb {

// Holds its content by value, so it stays readable after the result set moves on.
class LocalLob : public dbdriver::Lob {
public:
    // subtype chooses the member in use: bytes for dbdriver::Blob, text otherwise; the result set
    // passes the other one empty.
    LocalLob(int subtype, wxString text, std::vector<unsigned char> bytes);

    dbdriver::DataType Type() const override { return dbdriver::DataType::Lob; }
    int Subtype() const override { return m_subtype; }
    std::int64_t Length() override;
    wxString ReadText(std::int64_t offset, std::int64_t count) override;
    std::vector<unsigned char> ReadBytes(std::int64_t offset, std::int64_t count) override;
    void AppendText(const wxString& text) override;
    void AppendBytes(const std::vector<unsigned char>& bytes) override;
    void Truncate(std::int64_t length) override;
    void OpenFile() override;
    void CloseFile() override;
    wxString FileName() override;

private:
    // Fixed at construction; Subtype returns it.
    int m_subtype;
    wxString m_text;
    std::vector<unsigned char> m_bytes;
};

}  // namespace localdb
