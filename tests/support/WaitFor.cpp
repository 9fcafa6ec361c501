#include "support/WaitFor.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace testsupport {

namespace {
// One loop for the whole test run; tests run on the GUI thread.
wxGUIEventLoop& Loop()
{
    static wxGUIEventLoop* loop = new wxGUIEventLoop;
    return *loop;
}
}  // namespace

void ProcessPending()
{
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!active)
        activate = std::make_unique<wxEventLoopActivator>(&Loop());
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 1000 && loop->Pending(); ++i)
        loop->Dispatch();
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    while (loop->ProcessIdle()) {
    }
}

bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!wxEventLoopBase::GetActive())
        activate = std::make_unique<wxEventLoopActivator>(&Loop());
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (;;) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (cond())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Waits for the next event (a worker's post wakes it), at most 10 ms.
        if (loop->DispatchTimeout(10) == 0)
            loop->ProcessIdle();
    }
}

}  // namespace testsupport
