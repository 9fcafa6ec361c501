/*
 * Routes each message to a named page, creating a list page for an unknown name, selecting it and
 * raising the pane when the level's option is set. It installs itself as the message sink when
 * constructed and hands the previous sink back when destroyed.
 */
#include "app/MessageManager.h"

#include "app/ShellOptions.h"
#include "app/SimpleListLog.h"
#include "app/api/caMainServices.h"

namespace {
const char* const kGeneral = "General";

// The option that brings the pane up for a message level.
int PopUpOption(int level)
{
    switch (level) {
    case Output::Error:
        return ShellOptions::ShowOutputOnError;
    case Output::ServerOutput:
        return ShellOptions::ShowOutputOnServerOutput;
    default:
        return ShellOptions::ShowOutputOnInformation;
    }
}
}  // namespace

MessageManager::MessageManager(wxWindow* parent)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM | wxCLIP_CHILDREN)
{
    m_logs[kGeneral] = new SimpleListLog(this, kGeneral);
    m_previousSink = Output::SetSink(this);
}

MessageManager::~MessageManager()
{
    // Puts the earlier sink back only while this one is current; if another sink replaced it, that
    // one is set again.
    Output::Sink* current = Output::SetSink(m_previousSink);
    if (current != this)
        Output::SetSink(current);
}

void MessageManager::AddMessage(int level, const wxString& text, const wxString& page)
{
    // Levels other than the three known ones have no icon: they show as information.
    if (level != Output::Error && level != Output::ServerOutput)
        level = Output::Information;
    // operator[] inserts a null entry for a new name, which the next line fills.
    MessageLog*& log = m_logs[page];
    if (!log)
        log = new SimpleListLog(this, page);
    const int index = FindPage(log);
    if (index != wxNOT_FOUND && index != GetSelection())
        SetSelection(index);
    log->AddLine(level, text);
    if (ShellOptions::GetBool(PopUpOption(level)))
        if (caMainServices* services = GetMainServices())
            services->ShowOutputPane(true);
}

void MessageManager::RemovePage(const wxString& name)
{
    auto it = m_logs.find(name);
    // The General page always stays. The entry is erased before Detach destroys the page, so the
    // map keeps no pointer to it.
    if (it == m_logs.end() || name == kGeneral)
        return;
    MessageLog* log = it->second;
    m_logs.erase(it);
    log->Detach(name);
}

MessageLog* MessageManager::FindLog(const wxString& name) const
{
    auto it = m_logs.find(name);
    return it == m_logs.end() ? nullptr : it->second;
}
