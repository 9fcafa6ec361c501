// Inside of the scripted fake backend: the state its FakeDriver and its backend objects
// share, and the backend classes. Tests include FakeDriver.h only.
#pragma once
#include "support/FakeDriver.h"
#include "db/driver/Backend.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

namespace testsupport {

// What one Execute is to answer, copied out of its script under the lock.
struct FakeAnswer {
    bool found = false;
    bool bindsDiffer = false;
    wxString bindDifference;
    FakeReply reply;  // of the answering script
};

struct FakeState {
    mutable std::mutex mutex;
    mutable std::condition_variable delayChanged;
    int delayedCount = 0;

    std::vector<std::unique_ptr<FakeScript>> scripts;
    bool allowUnscripted = false;

    bool logonsGiven = false;
    std::map<wxString, wxString> passwords;  // by upper-case user
    std::set<wxString> expired;              // upper-case users
    bool rejectLogon = false;
    int rejectCode = 0;
    wxString rejectMessage;
    bool failInitialize = false;
    bool initialized = false;

    wxString banner = "Oracle Database 10g Enterprise Edition Release 10.2.0.1.0 - Production";
    int major = 10, minor = 2, revision = 0;
    int clientVersion = 100200;
    std::deque<wxString> serverOutput;
    int generation = 0;  // DropSessions moves it on; older connections are lost

    std::vector<RecordedStatement> executed;
    std::vector<wxString> calls;
    int connections = 0;

    void Call(const wxString& what);
    // Finds the answer for a statement and records it; returns the record's index.
    size_t Answer(const RecordedStatement& received, FakeAnswer& answer);
    void MarkBroken(size_t record);
};

// "ORA-%05d: text" unless the text already carries an "XXX-nnnnn:" head.
wxString FakeErrorText(int code, const wxString& message);
// Equality of a scripted bind and a received one, as FakeScript::ExpectBind describes.
bool FakeDatumEqual(const dbdriver::Datum& expected, const dbdriver::Datum& actual);
wxString FakeDatumText(const dbdriver::Datum& d);
// Bind names are kept in upper case without the colon.
wxString FakeBindKey(const wxString& name);

class FakeBackend;

class FakeConnection : public dbdriver::Connection {
public:
    FakeConnection(FakeBackend& backend, std::shared_ptr<FakeState> state,
                   const dbdriver::ConnectParams& params, int id);

    dbdriver::Backend& GetBackend() override;
    const dbdriver::ConnectParams& GetParams() const override { return m_params; }
    std::unique_ptr<dbdriver::Statement> CreateStatement() override;
    void Commit() override;
    void Rollback() override;
    void Break() override;
    void Ping() override;
    bool IsConnected() const override;
    void Close() override;
    wxString ServerBanner() override;
    int ServerMajorVersion() override;
    int ServerMinorVersion() override;
    int ServerRevision() override;
    void EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize) override;
    void DisableServerOutput() override;
    bool NextServerOutputLine(wxString& line) override;

    // For statements.
    FakeState& State() { return *m_state; }
    int Id() const { return m_id; }
    // Throws ORA-03114 after Close and ORA-03113 after DropSessions.
    void CheckAlive(const wxString& sql = wxString()) const;
    // Waits up to delay; false when Break ended the wait.
    bool WaitOut(std::chrono::milliseconds delay);

private:
    FakeBackend& m_backend;
    std::shared_ptr<FakeState> m_state;
    dbdriver::ConnectParams m_params;
    int m_id;
    int m_generation;
    bool m_closed = false;
    bool m_outputOn = false;
    std::mutex m_runMutex;
    std::condition_variable m_runChanged;
    bool m_running = false;
    bool m_breakRequested = false;
};

class FakeBackend : public dbdriver::Backend {
public:
    explicit FakeBackend(std::shared_ptr<FakeState> state) : m_state(std::move(state)) {}

    void Initialize(const wxString& clientLibraryDir) override;
    bool IsInitialized() const override;
    void Cleanup() override;
    int ClientVersion() const override;
    std::unique_ptr<dbdriver::Connection> Connect(const dbdriver::ConnectParams& params) override;
    void ChangePassword(const wxString& database, const wxString& user,
                        const wxString& oldPassword, const wxString& newPassword) override;
    bool DateFromText(const wxString& text, const wxString& format, dbdriver::DateTime& out) override;
    bool DateToText(const dbdriver::DateTime& value, const wxString& format, wxString& out) override;
    bool TimestampFromText(const wxString& text, const wxString& format,
                           dbdriver::Timestamp& out) override;
    bool TimestampToText(const dbdriver::Timestamp& value, const wxString& format,
                         int fractionDigits, wxString& out) override;

private:
    std::shared_ptr<FakeState> m_state;
};

// A statement over a connection; also the executed statement of a cursor.
std::unique_ptr<dbdriver::Statement> MakeFakeStatement(FakeConnection& connection);
std::unique_ptr<dbdriver::Statement> MakeFakeCursor(FakeConnection& connection,
                                                     std::shared_ptr<const FakeResult> rows);

}  // namespace testsupport
