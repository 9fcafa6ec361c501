// One logged-on database session.
#pragma once
#include "db/driver/DriverTypes.h"
#include "db/driver/Statement.h"
#include <memory>

namespace dbdriver {

class Backend;

// Created by Backend::Connect, owned by the caller. Destroying it ends the session (as
// Close) and rolls back what is not committed; its statements must be destroyed first.
// There is no auto-commit: changes wait for Commit (DDL commits as on the server).
//
// Threads: one thread at a time uses a connection and everything made from it; the
// session layer's busy guard sees to that. Break is the exception: any thread may call
// it at any time, also while another thread waits in a call on this connection, and
// also when nothing runs (then it does nothing).
// Every failure throws DriverError through Raise.
class Connection {
public:
    virtual ~Connection() = default;

    virtual Backend& GetBackend() = 0;
    virtual const ConnectParams& GetParams() const = 0;  // as given to Connect

    virtual std::unique_ptr<Statement> CreateStatement() = 0;

    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // Interrupts the call running on this session: it fails with ORA-01013
    // (kUserRequestedCancel). Never throws. Any thread.
    virtual void Break() = 0;

    // A round trip to the server; throws the server's error (ORA-03113, ORA-03114, ...)
    // when the session is lost.
    virtual void Ping() = 0;
    // False once Close ran or the session was found lost.
    virtual bool IsConnected() const = 0;
    // Ends the session. Statements made from it then fail; destroying them stays safe.
    // Further Close calls do nothing.
    virtual void Close() = 0;

    // The server's version banner, e.g. "Oracle Database 10g Enterprise Edition Release
    // 10.2.0.1.0 - Production", and its numbers (10, 2, 0 for 10.2.0.x).
    virtual wxString ServerBanner() = 0;
    virtual int ServerMajorVersion() = 0;
    virtual int ServerMinorVersion() = 0;
    virtual int ServerRevision() = 0;

    // DBMS_OUTPUT of this session. Enable with the server buffer size in bytes, lines
    // brought per round trip, and the longest line (255 before 10.2, 32767 after).
    // Disable turns it off. NextServerOutputLine gives the buffered lines one by one in
    // the order they were written and false when none is left.
    virtual void EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize) = 0;
    virtual void DisableServerOutput() = 0;
    virtual bool NextServerOutputLine(wxString& line) = 0;
};

}  // namespace dbdriver
