/*
 * Owns the OCI handles of one database session and turns every failing call status into a
 * DriverError. Attach allocates the error, server, service-context and session handles and
 * attaches to the server; Logon or ChangePassword then begins a session, and Close makes each
 * registered child release its handles before ending the session, detaching and freeing. m_begun
 * and m_attached record how far setup got, and m_lost records whether an error code means the
 * session is gone. Enter, Leave and Break share m_callMutex so that a break from another thread
 * reaches only a call in progress, through its own error handle.
 */
#include "platform/oci/OciSession.h"

namespace ociclient {

using namespace oci;
using dbdriver::DriverError;

namespace {

// Errors after which the session is gone.
bool IsLostSessionCode(int code)
{
    // ErrorOf marks the session lost when an error carries any code in this list.
    static const int kCodes[] = {28, 1012, 2396, 3113, 3114, 3135, 12152, 12571};
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

ub4 SessionModeFlags(dbdriver::SessionMode mode)
{
    switch (mode) {
    case dbdriver::SessionMode::SysDba: return OCI_SYSDBA;
    case dbdriver::SessionMode::SysOper: return OCI_SYSOPER;
    default: return OCI_DEFAULT;
    }
}

}  // namespace

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer buf = text.utf8_str();
    return std::string(buf.data(), buf.length());
}

wxString FromUtf8(const char* bytes, size_t length)
{
    return wxString::FromUTF8(bytes, length);
}

int CharOffset(const std::string& utf8, int byteOffset)
{
    // Counts characters in the first byteOffset bytes by skipping UTF-8 continuation bytes; "é" is
    // two bytes, so offset 2 gives 1. A negative offset counts as 0, and an offset past the end
    // stops at the end of the string.
    const size_t end = std::min(utf8.size(), static_cast<size_t>(std::max(byteOffset, 0)));
    int chars = 0;
    for (size_t i = 0; i < end; ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            ++chars;
    return chars;
}

OciSession::OciSession(std::shared_ptr<OciEnvironment> environment)
    : m_environment(std::move(environment))
{
}

OciSession::~OciSession()
{
    Close();
}

void OciSession::Attach(const wxString& database)
{
    const oci::Api& api = Api();
    OCIEnv* env = Env();
    auto alloc = [&](auto*& handle, ub4 type) {
        // Allocation failures raise without going through the error handle, which may not exist
        // yet.
        if (api.OCIHandleAlloc(env, reinterpret_cast<void**>(&handle), type, 0, nullptr) != OCI_SUCCESS)
            dbdriver::Raise(DriverError(0, "OCIHandleAlloc failed"));
    };
    alloc(m_err, OCI_HTYPE_ERROR);
    alloc(m_breakErr, OCI_HTYPE_ERROR);
    alloc(m_server, OCI_HTYPE_SERVER);
    alloc(m_svc, OCI_HTYPE_SVCCTX);
    alloc(m_user, OCI_HTYPE_SESSION);
    const std::string db = Utf8(database);
    Check(Call([&] {
        return api.OCIServerAttach(m_server, m_err, reinterpret_cast<const OraText*>(db.data()),
                                   static_cast<sb4>(db.size()), OCI_DEFAULT);
    }));
    // m_attached is set only after the attach succeeds, so Close detaches only a server that was
    // attached.
    m_attached = true;
    Check(api.OCIAttrSet(m_svc, OCI_HTYPE_SVCCTX, m_server, 0, OCI_ATTR_SERVER, m_err));
}

void OciSession::Logon(const dbdriver::ConnectParams& params)
{
    const oci::Api& api = Api();
    try {
        Attach(params.database);
        std::string user = Utf8(params.user);
        std::string password = Utf8(params.password);
        Check(api.OCIAttrSet(m_user, OCI_HTYPE_SESSION, user.data(), static_cast<ub4>(user.size()),
                             OCI_ATTR_USERNAME, m_err));
        // The password copy is zeroed before the status is checked, so a failing call does not
        // leave it behind in this string.
        const sword rc = api.OCIAttrSet(m_user, OCI_HTYPE_SESSION, password.data(),
                                        static_cast<ub4>(password.size()), OCI_ATTR_PASSWORD, m_err);
        std::fill(password.begin(), password.end(), '\0');
        Check(rc);
        Check(Call([&] {
            return api.OCISessionBegin(m_svc, m_err, m_user, OCI_CRED_RDBMS,
                                       SessionModeFlags(params.mode) | OCI_STMT_CACHE);
        }));
        // m_begun is set as soon as the session begins, so a later failure in this block still
        // ends the session in Close.
        m_begun = true;
        Check(api.OCIAttrSet(m_svc, OCI_HTYPE_SVCCTX, m_user, 0, OCI_ATTR_SESSION, m_err));
        ub4 cacheSize = 20;
        Check(api.OCIAttrSet(m_svc, OCI_HTYPE_SVCCTX, &cacheSize, 0, OCI_ATTR_STMTCACHESIZE, m_err));
        m_lost = false;
    } catch (...) {
        // The session handle holds the password: it goes with the rest.
        Close();
        throw;
    }
}

void OciSession::ChangePassword(const wxString& database, const wxString& user,
                                const wxString& oldPassword, const wxString& newPassword)
{
    const oci::Api& api = Api();
    try {
        Attach(database);
        // The session handle is put on the service context before OCIPasswordChange uses it.
        Check(api.OCIAttrSet(m_svc, OCI_HTYPE_SVCCTX, m_user, 0, OCI_ATTR_SESSION, m_err));
        const std::string u = Utf8(user);
        std::string o = Utf8(oldPassword);
        std::string n = Utf8(newPassword);
        // OCI_AUTH begins a session with the new password, which works while the old one
        // is expired; it is ended again at once.
        const sword rc = Call([&] {
            return api.OCIPasswordChange(m_svc, m_err, reinterpret_cast<const OraText*>(u.data()),
                                         static_cast<ub4>(u.size()),
                                         reinterpret_cast<const OraText*>(o.data()),
                                         static_cast<ub4>(o.size()),
                                         reinterpret_cast<const OraText*>(n.data()),
                                         static_cast<ub4>(n.size()), OCI_AUTH);
        });
        std::fill(o.begin(), o.end(), '\0');
        std::fill(n.begin(), n.end(), '\0');
        Check(rc);
        // The session begun by OCI_AUTH is marked begun so that Close ends it; Close runs on both
        // success and failure.
        m_begun = true;
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void OciSession::Close()
{
    // Children unregister themselves while they release.
    while (!m_children.empty())
        (*m_children.begin())->ReleaseHandles();
    // The statuses of session end and detach are not checked, so Close always goes on to free the
    // handles.
    const oci::Api& api = Api();
    if (m_begun)
        Call([&] { return api.OCISessionEnd(m_svc, m_err, m_user, OCI_DEFAULT); });
    if (m_attached)
        Call([&] { return api.OCIServerDetach(m_server, m_err, OCI_DEFAULT); });
    m_begun = m_attached = false;
    FreeHandles();
}

void OciSession::FreeHandles()
{
    // The lock keeps Break from using m_svc or m_breakErr while they are being freed.
    std::lock_guard<std::mutex> lock(m_callMutex);
    const oci::Api& api = Api();
    auto free = [&](auto*& handle, ub4 type) {
        if (handle)
            api.OCIHandleFree(handle, type);
        handle = nullptr;
    };
    free(m_user, OCI_HTYPE_SESSION);
    free(m_svc, OCI_HTYPE_SVCCTX);
    free(m_server, OCI_HTYPE_SERVER);
    free(m_breakErr, OCI_HTYPE_ERROR);
    free(m_err, OCI_HTYPE_ERROR);
    // Cached NLS formats are cleared along with the handles, so a later session reads them again.
    m_nls = NlsFormats();
}

void OciSession::CheckOpen(const wxString& sql) const
{
    if (!m_begun)
        dbdriver::Raise(DriverError(3114, dbdriver::OraMessage(3114, "not connected to ORACLE"), 0, sql));
}

void OciSession::Enter()
{
    // Enter and Leave bracket a blocking call so that Break acts only while a call is running.
    std::lock_guard<std::mutex> lock(m_callMutex);
    m_inCall = true;
}

void OciSession::Leave()
{
    std::lock_guard<std::mutex> lock(m_callMutex);
    m_inCall = false;
    if (m_breakSent) {
        // A break that arrived while the call was ending must not hit the next call.
        m_breakSent = false;
        if (m_server && m_breakErr)
            Api().OCIReset(m_server, m_breakErr);
    }
}

void OciSession::Break()
{
    std::lock_guard<std::mutex> lock(m_callMutex);
    // Break uses its own error handle and leaves m_err alone, since the call it interrupts is
    // using m_err.
    if (!m_inCall || !m_svc || !m_breakErr)
        return;
    Api().OCIBreak(m_svc, m_breakErr);
    m_breakSent = true;
}

DriverError OciSession::ErrorOf(sword rc, const wxString& sql, int offset)
{
    int code = 0;
    wxString message;
    // Without an error handle only the status can be reported, and code stays 0.
    if (rc == OCI_INVALID_HANDLE || !m_err) {
        message = "OCI_INVALID_HANDLE";
    } else {
        sb4 errcode = 0;
        char buf[3072] = {0};
        if (Api().OCIErrorGet(m_err, 1, nullptr, &errcode, reinterpret_cast<OraText*>(buf),
                              sizeof buf, OCI_HTYPE_ERROR) == OCI_SUCCESS) {
            code = errcode;
            message = wxString::FromUTF8(buf).Trim();
        } else {
            message = wxString::Format("OCI call failed with status %d", rc);
        }
    }
    if (IsLostSessionCode(code))
        m_lost = true;
    DriverError error(code, message, offset, sql);
    // Every error built here is also recorded as the last error before it is returned or thrown.
    dbdriver::SetLastError(error);
    return error;
}

void OciSession::Fail(sword rc, const wxString& sql, int offset)
{
    throw ErrorOf(rc, sql, offset);
}

void OciSession::Check(sword rc, const wxString& sql)
{
    // Success with info counts as success, and its message is not read.
    if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO)
        Fail(rc, sql);
}

}  // namespace ociclient
