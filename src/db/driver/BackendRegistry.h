// Which backend serves a database text. The program registers its backends at start-up
// (static libraries cannot register themselves); tests register their own.
#pragma once
#include "db/driver/Backend.h"
#include <functional>
#include <memory>

namespace dbdriver {

using BackendFactory = std::function<std::unique_ptr<Backend>()>;

// Prefix of the local database ("local:demo"); the empty prefix is the Oracle client,
// which serves every text no other prefix matches.
extern const char* const kLocalPrefix;    // "local:"
extern const char* const kDefaultPrefix;  // ""

// Registers (or replaces) the factory for a prefix. A replaced backend instance is
// destroyed when no Connection of it may remain: callers replace only with none open.
// Prefixes are compared without regard to case; the longest matching prefix wins.
void RegisterBackend(const wxString& prefix, BackendFactory factory);
void UnregisterBackend(const wxString& prefix);
bool IsBackendRegistered(const wxString& prefix);

// The prefix that serves `database`.
wxString PrefixFor(const wxString& database);

// The backend instance that serves `database`, made on first use. Throws
// DriverError(0, kInitializeFailedMessage) when no registered prefix serves it.
// The reference stays valid until UnregisterBackend of its prefix or ShutdownBackends.
Backend& BackendFor(const wxString& database);

// Cleanup of every instance made so far, then drops them (program exit). The
// registrations stay.
void ShutdownBackends();

// Shortcut: BackendFor(params.database).Connect(params).
std::unique_ptr<Connection> Connect(const ConnectParams& params);

}  // namespace dbdriver
