// A LOB or BFILE locator of its own (copied from a row or an out bind), read and written
// through the session it came from.
#pragma once
#include "db/driver/Datum.h"
#include "db/driver/Lob.h"
#include "platform/oci/OciSession.h"

namespace ociclient {

class OciLob : public dbdriver::Lob, public OciSessionChild {
public:
    // Takes ownership of `locator` (a descriptor of `descriptorType`).
    OciLob(std::shared_ptr<OciSession> session, oci::OCILobLocator* locator,
           oci::ub4 descriptorType, dbdriver::DataType type, int subtype);
    ~OciLob() override;

    // A copy of `source` (OCILobLocatorAssign) owned by the new object.
    static std::unique_ptr<OciLob> Copy(const std::shared_ptr<OciSession>& session,
                                        oci::OCILobLocator* source, dbdriver::DataType type,
                                        int subtype);

    dbdriver::DataType Type() const override { return m_type; }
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

    void ReleaseHandles() override;

    // The whole contents as a Datum of this LOB's type (a file with its name).
    dbdriver::Datum ReadAll();

private:
    std::shared_ptr<OciSession> m_session;
    oci::OCILobLocator* m_locator;
    oci::ub4 m_descriptorType;
    dbdriver::DataType m_type;
    int m_subtype;
    bool m_fileOpen = false;

    bool IsText() const { return m_type == dbdriver::DataType::Lob && m_subtype != dbdriver::Blob; }
    bool IsFile() const { return m_type == dbdriver::DataType::File; }
    oci::ub1 CharsetForm() const { return m_subtype == dbdriver::NClob ? oci::SQLCS_NCHAR : oci::SQLCS_IMPLICIT; }
    OciSession& Session();
    void Read(std::int64_t offset, std::int64_t count, std::string& out);
    void Append(const std::string& bytes, std::int64_t chars);
};

}  // namespace ociclient
