/*
 * Routes messages to one globally installed sink, or to the toolkit's log when none is set, and
 * moves calls made off the GUI thread onto it through the application's deferred-call queue.
 */
#include "app/services/OutputMessages.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <atomic>

namespace Output {

namespace {
std::atomic<Sink*> g_sink{nullptr};

void Deliver(int level, const wxString& text, const wxString& page)
{
    if (Sink* sink = g_sink.load()) {
        sink->AddMessage(level, text, page);
        return;
    }
    if (level == Error)
        wxLogWarning("[%s] %s", page, text);
    else
        wxLogMessage("[%s] %s", page, text);
}
}  // namespace

Sink* SetSink(Sink* sink) { return g_sink.exchange(sink); }

void AddMessage(int level, const wxString& text, const wxString& page)
{
    // Without an application object there is no queue to post to, so the message is delivered on
    // the calling thread.
    if (wxIsMainThread() || !wxTheApp) {
        Deliver(level, text, page);
        return;
    }
    // Copies, so nothing of the caller's is shared with the GUI thread.
    const wxString t = text.Clone();
    const wxString p = page.Clone();
    wxTheApp->CallAfter([level, t, p] { Deliver(level, t, p); });
}

}  // namespace Output
