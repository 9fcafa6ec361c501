/*
 * Shared fixture for main window tests: it replaces the login runner, the worksheet factory and
 * the schema browser factory with fakes, points prefs at a test config and the resource folder,
 * and gives helpers to open and close the frame, send update and command events, move the focus
 * and read Output pages. SetUp saves each replaced hook, and TearDown destroys the frame first and
 * only then puts them back. FakeDbTree reports a class info named caDbTree and KindPage holds a
 * chain of named class infos, so code that tells windows apart by class name sees them as those
 * kinds.
 */
#include "MainFrameFixture.h"

#include "app/MessageManager.h"
#include "app/SimpleListLog.h"
#include "app/api/TabCtrl.h"
#include "app/services/Prefs.h"
#include "app/services/SettingsFile.h"
#include "db/caConnection.h"
#include "support/WaitFor.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stc/stc.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <map>
#include <string>

namespace apptest {

wxString ResourceFolder()
{
    // When the environment variable is set it names the source root whose resources folder is
    // used; otherwise the folder two levels above this source file's directory is taken.
    if (const char* source = std::getenv("BREVOLT_TEST_SOURCE"))
        return wxFileName(wxString::FromUTF8(source), "resources").GetFullPath();
    wxFileName here(__FILE__);
    here.MakeAbsolute();
    // With an empty file name, GetPath gives the folder path itself.
    return wxFileName(here.GetPath() + "/../../resources", "").GetPath();
}

wxClassInfo* KindInfo(const char* className, const wxClassInfo* base)
{
    // Made once per name and kept for the run, as the toolkit keeps its own.
    static std::map<std::string, std::pair<std::wstring, wxClassInfo*>> made;
    const wxString name(className);
    // A name already registered returns that class info with its own base; the base argument is
    // then unused.
    if (wxClassInfo* linked = wxClassInfo::FindClass(name))
        return linked;
    auto& entry = made[className];
    // entry.first owns the wide name because wxClassInfo keeps only a pointer to its characters;
    // the static map keeps both alive for the whole run.
    entry.first = name.ToStdWstring();
    entry.second = new wxClassInfo(entry.first.c_str(), base, nullptr, 0, nullptr);
    return entry.second;
}

namespace {
wxClassInfo* ChainInfo(const std::vector<const char*>& kinds, const wxClassInfo* root)
{
    const wxClassInfo* base = root;
    // Walks kinds from last to first, so the last kind sits directly on root and the first is the
    // most derived. Example, when neither is registered: {"caViewPanel", "caObjectPanel"} gives
    // caViewPanel based on caObjectPanel based on caPanelBase.
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        base = KindInfo(*it, base);
    return const_cast<wxClassInfo*>(base);
}
}  // namespace

KindPage::KindPage(wxWindow* parent, std::vector<const char*> kinds, bool withEditor)
    : caPanelBase(parent, wxID_ANY, caObjectId()), m_info(ChainInfo(kinds, CLASSINFO(caPanelBase)))
{
    if (withEditor)
        CreateControls();
    // Bound on the page and never skipped, so 6999 and 6001 stop here, recorded in ownCommands,
    // and do not travel on to the frame.
    for (int id : {6999, 6001})
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ownCommands.push_back(event.GetId()); }, id);
}

void KindPage::CreateControls()
{
    m_editor = new wxStyledTextCtrl(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_editor, 1, wxEXPAND);
    SetSizer(sizer);
}

FakeDbTree::FakeDbTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
}

// Reports a class named caDbTree derived from wxTreeCtrl, whatever the fake's C++ type.
wxClassInfo* FakeDbTree::GetClassInfo() const { return KindInfo("caDbTree", CLASSINFO(wxTreeCtrl)); }

void MainFrameTest::SetUp()
{
    // The start-up timer asks for a login as soon as the loop runs: here nobody logs on.
    m_login = mainFrame::SetLoginRunner([this](wxWindow*) {
        // Each login request is counted in logins and answered with no connection.
        ++logins;
        return std::unique_ptr<caConnection>();
    });
    // Prefs are cleared before the paths are set, so nothing from an earlier test carries over.
    Prefs::ResetForTesting();
    Prefs::Set("ConfigPath", config.Path());
    Prefs::Set("SharePath", ResourceFolder());
    // Every worksheet becomes a KindPage of kind caSqlWindow, whatever connection and other
    // arguments are given.
    m_sheet = caPageKinds::SetWorksheet([](wxWindow* parent, caConnection*, const wxString&, bool) -> caPanelBase* {
        return new KindPage(parent, {"caSqlWindow"});
    });
    m_tree = caPageKinds::SetDbTree([](caConnection*, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style) -> wxWindow* {
        return new FakeDbTree(parent, id, pos, size, style);
    });
}

void MainFrameTest::TearDown()
{
    Destroy();
    caPageKinds::SetWorksheet(m_sheet);
    caPageKinds::SetDbTree(m_tree);
    mainFrame::SetLoginRunner(m_login);
}

mainFrame* MainFrameTest::Open()
{
    frame = new mainFrame(nullptr, wxID_ANY, "Brevolt Daderadir - v2.40", wxDefaultPosition, wxSize(1200, 800));
    frame->Show();
    return frame;
}

void MainFrameTest::Close()
{
    // The weak reference turns null only once the frame is really deleted, later in the event
    // loop, which is what the wait polls for.
    wxWeakRef<mainFrame> ref(frame);
    frame->Close();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ref; }));
    frame = nullptr;
}

void MainFrameTest::Destroy()
{
    // Does nothing when no frame is open or a test has already closed it.
    if (!frame)
        return;
    wxWeakRef<mainFrame> ref(frame);
    frame->Destroy();
    testsupport::WaitFor([&] { return !ref; });
    frame = nullptr;
}

TabCtrl* MainFrameTest::OpenSession(const wxString& name) { return frame->OpenSession(nullptr, name); }

std::vector<wxString> MainFrameTest::OutputLines(const wxString& page)
{
    std::vector<wxString> lines;
    // Returns no lines when the page has no log or its log is not a SimpleListLog.
    auto* log = dynamic_cast<SimpleListLog*>(frame->GetOutput()->FindLog(page));
    if (!log)
        return lines;
    wxTreeCtrl* tree = log->GetTree();
    wxTreeItemIdValue cookie;
    // Reads only the root's direct children, one line each, in tree order.
    for (auto item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        lines.push_back(tree->GetItemText(item));
    return lines;
}

wxString MainFrameTest::Setting(const wxString& key)
{
    std::unique_ptr<wxFileConfig> file(OpenSettingsFile());
    // An absent key reads as "<missing>", so it stays distinct from a stored empty value.
    return file->Read("/General/" + key, "<missing>");
}

void MainFrameTest::Update(int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

void MainFrameTest::Command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    // Like a click, the event carries the item's menu as its object and, for a checkable item, its
    // current check state; an id with no menu item goes out with no object.
    wxMenuItem* item = Item(id);
    event.SetEventObject(item ? item->GetMenu() : nullptr);
    if (item && item->IsCheckable())
        event.SetInt(item->IsChecked());
    frame->GetEventHandler()->ProcessEvent(event);
}

void MainFrameTest::Focus(wxWindow* window)
{
    // Returns at once when the window already has the focus, since no focus event would come to
    // wait for.
    if (wxWindow::FindFocus() == window)
        return;
    // The toolkit names a window focused before it has told its parents; wait for that.
    bool arrived = false;
    auto mark = [&](wxFocusEvent& event) {
        arrived = true;
        // Skip lets the window's own focus handling run as well.
        event.Skip();
    };
    window->Bind(wxEVT_SET_FOCUS, mark);
    window->SetFocus();
    EXPECT_TRUE(testsupport::WaitFor([&] { return arrived; }, std::chrono::seconds(5)))
        << "focus did not arrive; it is on "
        << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"nothing");
    // The handler refers to a local flag, so it is unbound before returning.
    window->Unbind(wxEVT_SET_FOCUS, mark);
}

// Null when the session has no tree or its tree is not a FakeDbTree.
FakeDbTree* MainFrameTest::Tree(const wxString& session) { return dynamic_cast<FakeDbTree*>(frame->GetDbTree(session)); }

}  // namespace apptest
