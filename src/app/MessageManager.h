// The Output pane: a notebook of named message pages ("General" first, then one per
// session on demand). It is the sink of Output::AddMessage while it exists.
#pragma once
#include "app/services/OutputMessages.h"

#include <wx/notebook.h>

#include <map>

class MessageLog;

class MessageManager : public wxNotebook, public Output::Sink {
public:
    explicit MessageManager(wxWindow* parent);
    ~MessageManager() override;

    // Shows the text on the named page (created at the end when missing), selects that
    // page, and brings the pane up when the level's option says so. Adds no time prefix.
    void AddMessage(int level, const wxString& text, const wxString& page) override;

    // Removes the named page; an unknown name does nothing.
    void RemovePage(const wxString& name);
    using wxNotebook::RemovePage;

    // The page of that name, or null.
    MessageLog* FindLog(const wxString& name) const;

private:
    std::map<wxString, MessageLog*> m_logs;  // the notebook owns the pages
    Output::Sink* m_previousSink = nullptr;
};
