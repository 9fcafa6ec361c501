// The Output pane's message page: one line of the tree per message line, with the level's
// icon and colour, and Clear All, Copy and Select All.
#pragma once
#include "app/MessageLog.h"

#include <vector>

class wxTreeCtrl;
class wxTreeEvent;

class SimpleListLog : public MessageLog {
public:
    // Builds the page and attaches it to the notebook under name.
    SimpleListLog(MessageManager* notebook, const wxString& name);

    void AddLine(int level, const wxString& text) override;
    void Detach(const wxString& name) override;

    // The items a message text becomes: one per line (empty lines dropped); lines longer
    // than 255 characters are cut into pieces of 250.
    static std::vector<wxString> SplitLines(const wxString& text);

    wxTreeCtrl* GetTree() const { return m_tree; }

    enum { ID_CLEAR_ALL = 6000, ID_COPY = 6001, ID_SELECT_ALL = 6002 };

private:
    void CreateControls();
    void OnClearAll(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemActivated(wxTreeEvent& event);

    wxTreeCtrl* m_tree = nullptr;

    wxDECLARE_EVENT_TABLE();
};
