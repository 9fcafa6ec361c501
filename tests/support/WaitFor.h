// Waiting in tests: run the event loop until a condition holds or a time-out passes.
#pragma once
#include <chrono>
#include <functional>

namespace testsupport {

// Dispatches events (posted by worker threads, timers, idle) until cond() is true.
// Returns false on time-out. Never sleeps blindly: it waits for events.
bool WaitFor(const std::function<bool()>& cond,
             std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Processes whatever is pending now (events, idle handlers) without waiting.
void ProcessPending();

}  // namespace testsupport
