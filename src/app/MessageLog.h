// One named page of the Output pane.
#pragma once
#include <wx/panel.h>

class MessageManager;

class MessageLog : public wxPanel {
public:
    // Created as a child of the Output pane's notebook.
    explicit MessageLog(MessageManager* notebook);

    // Adds this page as the notebook's last page with that tab text, not selected.
    virtual void Attach(const wxString& name);
    // Shows the text on the page at the message level.
    virtual void AddLine(int level, const wxString& text) = 0;
    // Takes the page of that tab text out of the notebook and destroys it.
    virtual void Detach(const wxString& name) = 0;

protected:
    MessageManager* m_notebook;
};
