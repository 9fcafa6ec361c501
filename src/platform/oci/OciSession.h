// One logged-on OCI session: its handles, the error handle of the thread that uses it,
// the break of a running call from another thread, and the objects made from it.
#pragma once
#include "db/driver/DateFormat.h"
#include "db/driver/DriverError.h"
#include "db/driver/DriverTypes.h"
#include "platform/oci/OciEnvironment.h"
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace ociclient {

// A statement or LOB that holds OCI handles of a session: the session releases them when
// it ends before they are destroyed, after which they fail instead of using dead handles.
class OciSessionChild {
public:
    virtual ~OciSessionChild() = default;
    virtual void ReleaseHandles() = 0;
};

// The session's NLS formats for writing DATE and TIMESTAMP values as text.
struct NlsFormats : dbdriver::DateTextFormats {
    bool valid = false;
};

class OciSession {
public:
    explicit OciSession(std::shared_ptr<OciEnvironment> environment);
    ~OciSession();
    OciSession(const OciSession&) = delete;
    OciSession& operator=(const OciSession&) = delete;

    // Attaches to `database` and begins the session. Failures throw the server's error
    // (ORA-28001 for an expired password) and leave nothing open.
    void Logon(const dbdriver::ConnectParams& params);
    // Changes the password of a user whose session is not open (also while expired),
    // through a session of its own that ends at once.
    void ChangePassword(const wxString& database, const wxString& user,
                        const wxString& oldPassword, const wxString& newPassword);
    // Releases every child's handles, ends the session and detaches. Never throws.
    void Close();
    bool IsOpen() const { return m_begun; }
    bool IsLost() const { return m_lost; }

    const oci::Api& Api() const { return m_environment->Api(); }
    oci::OCIEnv* Env() const { return m_environment->Env(); }
    oci::OCIError* Err() const { return m_err; }
    oci::OCISvcCtx* Svc() const { return m_svc; }
    oci::OCISession* User() const { return m_user; }

    // Throws ORA-03114 when the session has ended.
    void CheckOpen(const wxString& sql = wxString()) const;

    // Runs one call to the server so that Break can interrupt it; after a break the
    // protocol is reset (OCIReset) before the next call.
    template <class F>
    oci::sword Call(F&& call)
    {
        Enter();
        const oci::sword rc = call();
        Leave();
        return rc;
    }
    // Interrupts the call running on this session, if any. Any thread; never throws.
    void Break();

    // The error of a failed call, read from the error handle (OCIErrorGet), recorded as
    // the thread's last error. Marks the session lost on the errors of a dead session.
    dbdriver::DriverError ErrorOf(oci::sword rc, const wxString& sql = wxString(), int offset = 0);
    [[noreturn]] void Fail(oci::sword rc, const wxString& sql = wxString(), int offset = 0);
    // Success and success with information pass; anything else throws.
    void Check(oci::sword rc, const wxString& sql = wxString());

    void AddChild(OciSessionChild* child) { m_children.insert(child); }
    void RemoveChild(OciSessionChild* child) { m_children.erase(child); }

    NlsFormats& Nls() { return m_nls; }

private:
    std::shared_ptr<OciEnvironment> m_environment;
    oci::OCIError* m_err = nullptr;
    oci::OCIError* m_breakErr = nullptr;  // used only under m_callMutex
    oci::OCIServer* m_server = nullptr;
    oci::OCISvcCtx* m_svc = nullptr;
    oci::OCISession* m_user = nullptr;
    bool m_attached = false;
    bool m_begun = false;
    bool m_lost = false;
    std::set<OciSessionChild*> m_children;
    NlsFormats m_nls;

    std::mutex m_callMutex;
    bool m_inCall = false;
    bool m_breakSent = false;

    void Enter();
    void Leave();
    void Attach(const wxString& database);
    void FreeHandles();
};

// UTF-8 bytes of a text and back; OCI lengths are in bytes.
std::string Utf8(const wxString& text);
wxString FromUtf8(const char* bytes, size_t length);
// The character offset of a byte offset into UTF-8 text.
int CharOffset(const std::string& utf8, int byteOffset);

}  // namespace ociclient
