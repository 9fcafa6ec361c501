// A main window for the tests of its commands, with stand-ins for the pages, schema browser
// trees and debugger of the subsystems the shell reaches only through their class names
// and its interfaces.
#pragma once
#include "app/api/caPageKinds.h"
#include "app/api/caPanelBase.h"
#include "app/api/caShellTargets.h"
#include "app/mainFrame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <vector>

class wxStyledTextCtrl;

namespace apptest {

// A page whose class record carries the given names, most derived first (for example
// {"caTablePanel", "caObjectPanel"}), so that the shell takes it for a page of that kind.
// It records what the shell asks of it.
class KindPage : public caPanelBase, public caRunnablePage, public caApplicablePage, public caWorkerOwner {
public:
    KindPage(wxWindow* parent, std::vector<const char*> kinds, bool withEditor = true);

    wxClassInfo* GetClassInfo() const override { return m_info; }
    void CreateControls() override;
    wxWindow* GetEditor() override { return m_editorShown ? m_editor : nullptr; }
    wxStyledTextCtrl* Editor() const { return m_editor; }
    // An object panel showing a page without its editor (a view's second page).
    void ShowEditor(bool shown) { m_editorShown = shown; }
    void SetObjectState(int state) { m_object.state = state; }

    void RunPage() override { ++runs; }
    bool ApplyChanges() override { return ++applies, true; }
    void StopWorkers() override
    {
        ++workerStops;
        if (onStopWorkers)
            onStopWorkers();
    }

    int runs = 0;
    int applies = 0;
    int workerStops = 0;
    std::vector<int> ownCommands;  // commands processed by the page itself
    std::function<void()> onStopWorkers;

private:
    wxClassInfo* m_info;
    wxStyledTextCtrl* m_editor = nullptr;
    bool m_editorShown = true;
};

// A schema browser tree: commands it enables and commands it was asked to execute.
class FakeDbTree : public wxTreeCtrl, public caObjectCommandTarget, public caWorkerOwner {
public:
    FakeDbTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    wxClassInfo* GetClassInfo() const override;
    void ExecuteCommand(int id) override { executed.push_back(id); }
    bool IsCommandEnabled(int id) override { return std::find(enabled.begin(), enabled.end(), id) != enabled.end(); }
    void StopWorkers() override
    {
        ++workerStops;
        if (onStopWorkers)
            onStopWorkers();
    }

    std::vector<int> enabled;
    std::vector<int> executed;
    int workerStops = 0;
    std::function<void()> onStopWorkers;
};

class FakeDebugger : public caDebuggerState {
public:
    bool IsActive() const override { return active; }
    wxString GetConnectionName() const override { return session; }
    bool active = false;
    wxString session;
};

// The program's own files (help book, icons): resources/ of the source tree.
wxString ResourceFolder();

// The class record named className (made on first use unless the real class is linked in).
wxClassInfo* KindInfo(const char* className, const wxClassInfo* base);

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    mainFrame* Open();
    // Closes the window as the user does and waits until it is gone.
    void Close();
    void Destroy();
    // A session page with a null session and its first page (a worksheet stand-in).
    TabCtrl* OpenSession(const wxString& name);
    // Lines of an Output page.
    std::vector<wxString> OutputLines(const wxString& page = "General");

    wxString Setting(const wxString& key);
    wxAuiPaneInfo& Pane(const wxString& name) { return frame->GetPaneManager().GetPane(name); }
    wxMenuItem* Item(int id) { return frame->GetMenuBar()->FindItem(id); }
    // Sends the update-UI event of a command as the toolkit does during idle time.
    void Update(int id);
    // Sends a command as a menu item does (the item's check already toggled).
    void Command(int id);
    // Gives the focus to a window and waits until it has it.
    void Focus(wxWindow* window);
    FakeDbTree* Tree(const wxString& session);

    testsupport::TempDir config;
    mainFrame* frame = nullptr;
    int logins = 0;  // login dialogs the window asked for

private:
    mainFrame::LoginRunner m_login;
    caPageKinds::WorksheetFactory m_sheet;
    caPageKinds::DbTreeFactory m_tree;
};

}  // namespace apptest
