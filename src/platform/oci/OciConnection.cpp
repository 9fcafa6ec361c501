/*
 * Implements the driver Connection on top of one shared OciSession. The constructor logs on at
 * once, and the server calls here go through Session(), which runs the session's open check first.
 * Statements made here receive both this connection and the shared session pointer. Server version
 * details are read once, on first request, from the banner and the packed release number, then
 * cached. DBMS_OUTPUT lines are pulled in batches by executing GET_LINES with an array bind,
 * queued in m_lines and handed out one at a time; Close, EnableServerOutput and
 * DisableServerOutput all empty that queue.
 */
#include "platform/oci/OciConnection.h"
#include "platform/oci/OciStatement.h"
#include <wx/regex.h>
#include <cstring>

namespace ociclient {

using namespace oci;
using namespace dbdriver;

namespace {

const char* const kEnableOutput = "BEGIN DBMS_OUTPUT.ENABLE(:buffer_size); END;";
const char* const kDisableOutput = "BEGIN DBMS_OUTPUT.DISABLE; END;";
// :lines is bound as an array of strings, and :numlines is in-out: it carries the wanted count in
// and the number of lines actually returned out.
const char* const kGetLines = "BEGIN DBMS_OUTPUT.GET_LINES(:lines, :numlines); END;";

// A character can take up to four bytes in UTF-8, so line buffers are sized by this factor over
// the character limit.
constexpr size_t kUtf8Expansion = 4;

}  // namespace

OciConnection::OciConnection(Backend& backend, std::shared_ptr<OciEnvironment> environment,
                             const ConnectParams& params)
    : m_backend(backend), m_params(params), m_session(std::make_shared<OciSession>(std::move(environment)))
{
    m_session->Logon(params);
}

OciConnection::~OciConnection()
{
    // Close rolls back when the session is open and not lost, so destroying such a connection
    // undoes its uncommitted work.
    Close();
}

OciSession& OciConnection::Session()
{
    // Every server call in this class except Break and Close gets the session here, so the open
    // check always runs before any OCI call.
    m_session->CheckOpen();
    return *m_session;
}

std::unique_ptr<Statement> OciConnection::CreateStatement()
{
    // Called only for its open check; the statement gets the shared session pointer as well as
    // this connection.
    Session();
    return std::make_unique<OciStatement>(*this, m_session);
}

void OciConnection::Commit()
{
    OciSession& s = Session();
    s.Check(s.Call([&] { return s.Api().OCITransCommit(s.Svc(), s.Err(), OCI_DEFAULT); }));
}

void OciConnection::Rollback()
{
    OciSession& s = Session();
    s.Check(s.Call([&] { return s.Api().OCITransRollback(s.Svc(), s.Err(), OCI_DEFAULT); }));
}

void OciConnection::Break()
{
    // Goes to the session directly, without the open check in Session().
    m_session->Break();
}

void OciConnection::Ping()
{
    OciSession& s = Session();
    s.Check(s.Call([&] { return s.Api().OCIPing(s.Svc(), s.Err(), OCI_DEFAULT); }));
}

bool OciConnection::IsConnected() const
{
    // A session that is still open but marked lost counts as disconnected.
    return m_session->IsOpen() && !m_session->IsLost();
}

void OciConnection::Close()
{
    OciSession& s = *m_session;
    // A lost session gets no rollback attempt. The rollback's result is not passed to Check, so a
    // failed rollback cannot stop the session from closing.
    if (s.IsOpen() && !s.IsLost()) {
        // Whatever the client does at the end of a session, uncommitted work is undone.
        s.Call([&] { return s.Api().OCITransRollback(s.Svc(), s.Err(), OCI_DEFAULT); });
    }
    s.Close();
    // Queued output lines belong to this session and are dropped with it.
    m_lines.clear();
}

void OciConnection::ReadVersion()
{
    if (m_versionRead)
        return;
    OciSession& s = Session();
    // The zeroed buffer lets strnlen find the end of the banner even if it fills the buffer.
    char banner[4096] = {0};
    s.Check(s.Call([&] {
        return s.Api().OCIServerVersion(s.Svc(), s.Err(), reinterpret_cast<OraText*>(banner), sizeof banner,
                                        OCI_HTYPE_SVCCTX);
    }));
    char text[1024] = {0};
    ub4 release = 0;
    s.Check(s.Call([&] {
        return s.Api().OCIServerRelease(s.Svc(), s.Err(), reinterpret_cast<OraText*>(text), sizeof text,
                                        OCI_HTYPE_SVCCTX, &release);
    }));
    m_banner = wxString::FromUTF8(banner, strnlen(banner, sizeof banner)).Trim();
    // ReleaseMajor and the two calls after it split the packed release number into its parts.
    m_major = ReleaseMajor(release);
    m_minor = ReleaseMinor(release);
    m_revision = ReleaseUpdate(release);
    wxRegEx numbers("([0-9]+)\\.([0-9]+)\\.([0-9]+)");
    // Fallback: when the release number yields major 0, the first dotted triple in the banner is
    // used. For example, a banner containing "19.3.0" gives 19, 3 and 0.
    if (m_major == 0 && numbers.Matches(m_banner)) {
        long v = 0;
        numbers.GetMatch(m_banner, 1).ToLong(&v);
        m_major = static_cast<int>(v);
        numbers.GetMatch(m_banner, 2).ToLong(&v);
        m_minor = static_cast<int>(v);
        numbers.GetMatch(m_banner, 3).ToLong(&v);
        m_revision = static_cast<int>(v);
    }
    // Set only after both OCI calls succeed; if either one throws, the next accessor tries again.
    m_versionRead = true;
}

wxString OciConnection::ServerBanner()
{
    ReadVersion();
    return m_banner;
}

int OciConnection::ServerMajorVersion()
{
    ReadVersion();
    return m_major;
}

int OciConnection::ServerMinorVersion()
{
    ReadVersion();
    return m_minor;
}

int OciConnection::ServerRevision()
{
    ReadVersion();
    return m_revision;
}

void OciConnection::EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize)
{
    auto stmt = CreateStatement();
    stmt->Prepare(kEnableOutput);
    // No size means no limit (from 10.2 on).
    stmt->Bind("buffer_size", bufferBytes > 0 ? Datum::FromInt(bufferBytes) : Datum::Null(DataType::Number));
    stmt->Execute();
    // Both limits are kept at least 1 so the fetch buffers are never empty; for example, passing 0
    // gives 1.
    m_linesPerFetch = std::max(linesPerFetch, 1);
    m_maxLineSize = std::max(maxLineSize, 1);
    // Lines queued under the earlier settings are discarded.
    m_lines.clear();
}

void OciConnection::DisableServerOutput()
{
    auto stmt = CreateStatement();
    stmt->ExecuteDirect(kDisableOutput);
    m_lines.clear();
}

bool OciConnection::NextServerOutputLine(wxString& line)
{
    // Refills only when the queue is empty; a fetch that returns no lines ends the output.
    if (m_lines.empty())
        FetchServerOutput();
    if (m_lines.empty())
        return false;
    line = m_lines.front();
    m_lines.pop_front();
    return true;
}

void OciConnection::FetchServerOutput()
{
    OciSession& s = Session();
    const Api& api = s.Api();
    OCIStmt* stmt = nullptr;
    s.Check(api.OCIStmtPrepare2(s.Svc(), &stmt, s.Err(), reinterpret_cast<const OraText*>(kGetLines),
                                static_cast<ub4>(strlen(kGetLines)), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT),
            kGetLines);
    // Scope guard that releases the prepared statement on every exit, including when a later Check
    // throws.
    struct Release {
        const Api& api;
        OciSession& s;
        OCIStmt* stmt;
        ~Release() { api.OCIStmtRelease(stmt, s.Err(), nullptr, 0, OCI_DEFAULT); }
    } release{api, s, stmt};

    // The lines come as a PL/SQL table of strings: an array bind.
    const ub4 capacity = static_cast<ub4>(m_linesPerFetch);
    // For example, 255 characters give 255 * 4 + 1 = 1021 bytes per element; the extra byte holds
    // the terminator of SQLT_STR.
    const size_t lineBytes = static_cast<size_t>(m_maxLineSize) * kUtf8Expansion + 1;
    std::vector<char> lines(lineBytes * capacity, 0);
    std::vector<sb2> lineInds(capacity, 0);
    ub4 returned = 0;
    sb4 count = static_cast<sb4>(capacity);
    sb2 countInd = 0;
    OCIBind* linesBind = nullptr;
    OCIBind* countBind = nullptr;
    const char* linesName = ":lines";
    const char* countName = ":numlines";
    // The bind allows at most `capacity` elements, and OCI reports the number of elements filled
    // in `returned`.
    s.Check(api.OCIBindByName(stmt, &linesBind, s.Err(), reinterpret_cast<const OraText*>(linesName),
                              static_cast<sb4>(strlen(linesName)), lines.data(), static_cast<sb4>(lineBytes),
                              SQLT_STR, lineInds.data(), nullptr, nullptr, capacity, &returned, OCI_DEFAULT),
            kGetLines);
    s.Check(api.OCIBindByName(stmt, &countBind, s.Err(), reinterpret_cast<const OraText*>(countName),
                              static_cast<sb4>(strlen(countName)), &count, sizeof count, SQLT_INT, &countInd,
                              nullptr, nullptr, 0, nullptr, OCI_DEFAULT),
            kGetLines);
    s.Check(s.Call([&] { return api.OCIStmtExecute(s.Svc(), stmt, s.Err(), 1, 0, nullptr, nullptr, OCI_DEFAULT); }),
            kGetLines);
    // A NULL count is read as 0, and the count is clamped to 0..capacity. For example, a count of
    // 12 with a capacity of 10 reads 10 lines.
    const ub4 read = std::min<ub4>(countInd == -1 ? 0 : static_cast<ub4>(std::max(count, 0)), capacity);
    for (ub4 i = 0; i < read; ++i) {
        // Element i starts at byte i * lineBytes of the shared buffer.
        const char* text = lines.data() + i * lineBytes;
        // An empty line arrives as NULL.
        m_lines.push_back(lineInds[i] == -1 ? wxString() : wxString::FromUTF8(text, strnlen(text, lineBytes)));
    }
}

}  // namespace ociclient
