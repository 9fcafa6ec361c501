/*
 * Wraps one owned LOB or BFILE locator that is tied to a shared OciSession. Construction registers
 * the object as a child of the session. ReleaseHandles closes a file opened here, frees a
 * temporary LOB, frees the descriptor and unregisters the object. Every server operation first
 * passes through Session(), which rejects a released locator and a closed session, then calls OCI
 * through Call and Check. Character LOBs move UTF-8 bytes and other types move raw bytes, and
 * requests of the wrong type fail with Oracle-style errors before any server call.
 */
#include "platform/oci/OciLob.h"

namespace ociclient {

using namespace oci;
using dbdriver::DataType;
using dbdriver::Datum;
using dbdriver::DriverError;

namespace {

[[noreturn]] void Refuse(int code, const char* text)
{
    // Raises a DriverError with the code and a message built by OraMessage.
    dbdriver::Raise(DriverError(code, dbdriver::OraMessage(code, text)));
}

// Bytes of up to `chars` characters in UTF-8.
constexpr oraub8 kMaxUtf8Bytes = 4;

}  // namespace

OciLob::OciLob(std::shared_ptr<OciSession> session, OCILobLocator* locator, ub4 descriptorType,
               DataType type, int subtype)
    : m_session(std::move(session)), m_locator(locator), m_descriptorType(descriptorType),
      m_type(type), m_subtype(subtype)
{
    // Registered with the session; ReleaseHandles removes it again.
    m_session->AddChild(this);
}

OciLob::~OciLob()
{
    ReleaseHandles();
}

std::unique_ptr<OciLob> OciLob::Copy(const std::shared_ptr<OciSession>& session,
                                     OCILobLocator* source, DataType type, int subtype)
{
    session->CheckOpen();
    const Api& api = session->Api();
    // A BFILE needs an OCI_DTYPE_FILE descriptor; every other type uses an ordinary LOB
    // descriptor.
    const ub4 descriptorType = type == DataType::File ? OCI_DTYPE_FILE : OCI_DTYPE_LOB;
    void* copy = nullptr;
    if (api.OCIDescriptorAlloc(session->Env(), &copy, descriptorType, 0, nullptr) != OCI_SUCCESS)
        dbdriver::Raise(DriverError(0, "OCIDescriptorAlloc failed"));
    // From here `lob` owns the new descriptor, so if the assignment below throws, its destructor
    // frees it.
    auto lob = std::make_unique<OciLob>(session, static_cast<OCILobLocator*>(copy), descriptorType,
                                        type, subtype);
    OCILobLocator* target = lob->m_locator;
    // OCILobLocatorAssign takes the target by address, so whatever it leaves there is written back
    // into `lob`.
    session->Check(session->Call(
        [&] { return api.OCILobLocatorAssign(session->Svc(), session->Err(), source, &target); }));
    lob->m_locator = target;
    return lob;
}

void OciLob::ReleaseHandles()
{
    // Returns at once when the locator has already been released, so a second call does nothing.
    if (!m_locator)
        return;
    OciSession& s = *m_session;
    const Api& api = s.Api();
    // Server-side cleanup happens only while the session is open, but the descriptor is freed
    // locally either way.
    if (s.IsOpen()) {
        if (m_fileOpen)
            s.Call([&] { return api.OCILobFileClose(s.Svc(), s.Err(), m_locator); });
        boolean temporary = 0;
        if (!IsFile() && api.OCILobIsTemporary(s.Env(), s.Err(), m_locator, &temporary) == OCI_SUCCESS &&
            temporary)
            s.Call([&] { return api.OCILobFreeTemporary(s.Svc(), s.Err(), m_locator); });
    }
    api.OCIDescriptorFree(m_locator, m_descriptorType);
    m_locator = nullptr;
    m_fileOpen = false;
    s.RemoveChild(this);
}

OciSession& OciLob::Session()
{
    if (!m_locator)
        Refuse(22275, "invalid LOB locator specified");
    m_session->CheckOpen();
    return *m_session;
}

std::int64_t OciLob::Length()
{
    OciSession& s = Session();
    oraub8 length = 0;
    s.Check(s.Call([&] { return s.Api().OCILobGetLength2(s.Svc(), s.Err(), m_locator, &length); }));
    return static_cast<std::int64_t>(length);
}

void OciLob::Read(std::int64_t offset, std::int64_t count, std::string& out)
{
    OciSession& s = Session();
    if (count <= 0 || offset < 0)
        return;
    const bool text = IsText();
    // For text LOBs `count` is in characters, otherwise in bytes. For example, 100 characters need
    // a 400-byte buffer.
    const oraub8 capacity = static_cast<oraub8>(count) * (text ? kMaxUtf8Bytes : 1);
    std::vector<char> buffer(capacity);
    // For text the amount is given in characters, otherwise in bytes; the other amount is 0.
    oraub8 bytes = text ? 0 : static_cast<oraub8>(count);
    oraub8 chars = text ? static_cast<oraub8>(count) : 0;
    ub1 piece = OCI_ONE_PIECE;
    for (;;) {
        const sword rc = s.Call([&] {
            // OCI offsets start at 1, hence the + 1, so an offset of 0 reads from the first
            // character or byte.
            return s.Api().OCILobRead2(s.Svc(), s.Err(), m_locator, &bytes, &chars,
                                       static_cast<oraub8>(offset) + 1, buffer.data(), capacity,
                                       piece, nullptr, nullptr, 0, CharsetForm());
        });
        // Returns with `out` unchanged.
        if (rc == OCI_NO_DATA)
            return;  // the offset lies beyond the end
        if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO && rc != OCI_NEED_DATA)
            s.Fail(rc);
        // Appends what this piece delivered, capped at the buffer size.
        out.append(buffer.data(), static_cast<size_t>(std::min(bytes, capacity)));
        // OCI_NEED_DATA means more pieces follow, so the loop asks for the next piece.
        if (rc != OCI_NEED_DATA)
            return;
        piece = OCI_NEXT_PIECE;
    }
}

wxString OciLob::ReadText(std::int64_t offset, std::int64_t count)
{
    if (!IsText())
        Refuse(932, "inconsistent datatypes: expected CLOB got BLOB");
    std::string bytes;
    Read(offset, count, bytes);
    return FromUtf8(bytes.data(), bytes.size());
}

std::vector<unsigned char> OciLob::ReadBytes(std::int64_t offset, std::int64_t count)
{
    if (IsText())
        Refuse(932, "inconsistent datatypes: expected BLOB got CLOB");
    std::string bytes;
    Read(offset, count, bytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void OciLob::Append(const std::string& bytes, std::int64_t)
{
    // BFILEs are read-only, so writes are refused before any server call.
    if (IsFile())
        Refuse(22286, "insufficient privileges on file or directory to perform FILEWRITE operation");
    OciSession& s = Session();
    // An empty append stops after the open check, with no server call.
    if (bytes.empty())
        return;
    std::vector<char> buffer(bytes.begin(), bytes.end());
    // Only a byte amount is given; the character amount stays 0.
    oraub8 byteAmount = buffer.size();
    oraub8 charAmount = 0;
    s.Check(s.Call([&] {
        return s.Api().OCILobWriteAppend2(s.Svc(), s.Err(), m_locator, &byteAmount, &charAmount,
                                          buffer.data(), buffer.size(), OCI_ONE_PIECE, nullptr,
                                          nullptr, 0, CharsetForm());
    }));
}

void OciLob::AppendText(const wxString& text)
{
    // A BFILE passes this test, but Append then refuses it with error 22286.
    if (!IsText() && !IsFile())
        Refuse(932, "inconsistent datatypes: expected BLOB got CLOB");
    Append(Utf8(text), static_cast<std::int64_t>(text.length()));
}

void OciLob::AppendBytes(const std::vector<unsigned char>& bytes)
{
    if (IsText())
        Refuse(932, "inconsistent datatypes: expected CLOB got BLOB");
    Append(std::string(bytes.begin(), bytes.end()), static_cast<std::int64_t>(bytes.size()));
}

void OciLob::Truncate(std::int64_t length)
{
    if (IsFile())
        Refuse(22286, "insufficient privileges on file or directory to perform FILEWRITE operation");
    OciSession& s = Session();
    s.Check(s.Call([&] {
        // A negative length is clamped to 0, which empties the LOB.
        return s.Api().OCILobTrim2(s.Svc(), s.Err(), m_locator,
                                   static_cast<oraub8>(std::max<std::int64_t>(length, 0)));
    }));
}

void OciLob::OpenFile()
{
    if (!IsFile())
        Refuse(22275, "invalid LOB locator specified");
    OciSession& s = Session();
    s.Check(s.Call([&] { return s.Api().OCILobFileOpen(s.Svc(), s.Err(), m_locator, OCI_FILE_READONLY); }));
    // Set only after the open succeeds; ReleaseHandles closes the file when this is set.
    m_fileOpen = true;
}

void OciLob::CloseFile()
{
    if (!IsFile())
        Refuse(22275, "invalid LOB locator specified");
    OciSession& s = Session();
    s.Check(s.Call([&] { return s.Api().OCILobFileClose(s.Svc(), s.Err(), m_locator); }));
    m_fileOpen = false;
}

wxString OciLob::FileName()
{
    if (!IsFile())
        Refuse(22275, "invalid LOB locator specified");
    OciSession& s = Session();
    char directory[512] = {0};
    char name[2048] = {0};
    // The lengths go in as buffer sizes and come back as the actual name lengths.
    ub2 directoryLength = sizeof directory;
    ub2 nameLength = sizeof name;
    s.Check(s.Api().OCILobFileGetName(s.Env(), s.Err(), m_locator,
                                      reinterpret_cast<OraText*>(directory), &directoryLength,
                                      reinterpret_cast<OraText*>(name), &nameLength));
    // Result is the directory and the file name joined by "/".
    return FromUtf8(directory, directoryLength) + "/" + FromUtf8(name, nameLength);
}

Datum OciLob::ReadAll()
{
    Datum d = Datum::Null(m_type, m_subtype);
    // A Datum of this type and subtype, marked non-null, whose value is filled in below.
    d.isNull = false;
    if (IsFile()) {
        // A file the caller already opened stays open; one opened here is closed again after
        // reading.
        const bool wasOpen = m_fileOpen;
        d.fileName = FileName();
        if (!wasOpen)
            OpenFile();
        d.bytes = ReadBytes(0, Length());
        if (!wasOpen)
            CloseFile();
    } else if (IsText()) {
        d.text = ReadText(0, Length());
    } else {
        d.bytes = ReadBytes(0, Length());
    }
    return d;
}

}  // namespace ociclient
