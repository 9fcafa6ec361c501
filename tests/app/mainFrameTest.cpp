/*
 * Exercises the main frame through the apptest fixture. Its Open, Close and Destroy calls drive
 * the life of one frame, and Pane, Setting and OutputLines read back the pane manager, the General
 * settings and the lines of an Output page. Each test opens a frame, acts on it through public
 * methods or synthesised events, then checks panes, notebooks, the status bar or what was written
 * out. Order matters in the layout tests: what Close writes is what the next Open reads, and
 * WriteSetting only has an effect if it runs before Open.
 */
#include "MainFrameFixture.h"

#include "app/MessageManager.h"
#include "app/api/TabCtrl.h"
#include "app/api/caPageKinds.h"
#include "app/services/Prefs.h"
#include "app/services/SettingsFile.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/html/helpctrl.h>
#include <wx/stc/stc.h>

namespace {

// A schema-object page without an editor.
class AppTestObjectPanel : public wxPanel, public caDocumentPage {
public:
    explicit AppTestObjectPanel(wxWindow* parent) : wxPanel(parent) {}
    // An empty id is enough here. The tests only add this page and then look at the page count,
    // its tab text and the active editor.
    caObjectId GetObject() const override { return caObjectId(); }
};

class mainFrameTest : public apptest::MainFrameTest {
protected:
    // Seeds a value under /General before Open. The wxFileConfig is flushed when the unique_ptr
    // deletes it at the end of the call, so the next Open reads the value.
    void WriteSetting(const wxString& key, const wxString& value)
    {
        std::unique_ptr<wxFileConfig> file(OpenSettingsFile());
        file->Write("/General/" + key, value);
    }
    // Returns the lines on the Output pane's General page. Tests count them to prove that exactly
    // one message was written.
    std::vector<wxString> GeneralLines() { return OutputLines("General"); }
};

TEST_F(mainFrameTest, FirstStartShowsTheWindowWithItsPanesAndNoSession)
{
    Open();
    EXPECT_EQ("Brevolt Daderadir - v2.40", frame->GetTitle());
    EXPECT_EQ("frame", frame->GetName());
    EXPECT_EQ(frame, GetMainServices());
    EXPECT_TRUE(frame->GetIcon().IsOk());

    ASSERT_TRUE(Pane("notebook_content").IsOk());
    // The session notebook stays hidden until a session adds a page to it, as the two-session test
    // shows.
    EXPECT_FALSE(Pane("notebook_content").IsShown());
    EXPECT_EQ(frame->GetMainNotebook(), Pane("notebook_content").window);
    EXPECT_EQ(mainFrame::ID_MAIN_NOTEBOOK, frame->GetMainNotebook()->GetId());
    ASSERT_TRUE(Pane("Output").IsOk());
    EXPECT_FALSE(Pane("Output").IsShown());
    EXPECT_EQ(wxAUI_DOCK_BOTTOM, Pane("Output").dock_direction);
    EXPECT_EQ("General", frame->GetOutput()->GetPageText(0));
    ASSERT_TRUE(Pane("sessionToolBar").IsOk());
    EXPECT_TRUE(Pane("sessionToolBar").IsShown());

    auto* chooser = dynamic_cast<wxComboBox*>(frame->FindWindow(mainFrame::ID_SESSION_CHOOSER));
    ASSERT_TRUE(chooser);
    EXPECT_EQ("comboBox", chooser->GetName());
    // No session is open yet, so the chooser is empty and every current-object getter below
    // returns nullptr.
    EXPECT_EQ(0u, chooser->GetCount());

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_TRUE(status);
    EXPECT_EQ(3, status->GetFieldsCount());
    EXPECT_EQ("Ready", status->GetStatusText(0));
    // With no session open, the date and time fields show these fixed texts.
    EXPECT_EQ("DD-MM-RR", status->GetStatusText(1));
    EXPECT_EQ("HH12:MI PM", status->GetStatusText(2));

    EXPECT_EQ(nullptr, frame->GetCurrentConnection());
    EXPECT_EQ(nullptr, frame->GetCurrentTabCtrl());
    EXPECT_EQ(nullptr, frame->GetCurrentPanel());
    EXPECT_EQ(nullptr, frame->GetActiveEditor());

    // The start-up timer runs once the loop runs; without a login nothing opens.
    testsupport::WaitFor([] { return false; }, std::chrono::milliseconds(50));
    // The predicate above never holds, so WaitFor runs events for the full 50 ms. This gives the
    // start-up timer its chance to fire before the page count is checked.
    EXPECT_EQ(0u, frame->GetMainNotebook()->GetPageCount());
}

TEST_F(mainFrameTest, PaneLayoutIsSavedOnCloseAndRestoredOnTheNextStart)
{
    Open();
    frame->ShowOutputPane(true);
    // Moves Output from its built-in bottom dock to the left, on layer 2, with a best width of
    // 321. UpdateLayout commits the change so that Close saves it.
    Pane("Output").Left().Layer(2).BestSize(321, 200);
    frame->UpdateLayout();
    Close();

    // Each pane is stored under its own key. DbExplore is absent because no session, and so no
    // schema browser, was open.
    EXPECT_EQ("1", Setting("ShowOutput"));
    EXPECT_TRUE(Setting("AuiLayout").StartsWith("name=Output;")) << Setting("AuiLayout");
    EXPECT_TRUE(Setting("notebook_content").StartsWith("name=notebook_content;"));
    EXPECT_TRUE(Setting("SessionToolBar").StartsWith("name=sessionToolBar;"));
    EXPECT_EQ("<missing>", Setting("DbExplore"));

    Open();
    EXPECT_TRUE(Pane("Output").IsShown());
    EXPECT_EQ(wxAUI_DOCK_LEFT, Pane("Output").dock_direction);
    EXPECT_EQ(2, Pane("Output").dock_layer);
    EXPECT_EQ(321, Pane("Output").best_size.x);
    EXPECT_EQ(frame->GetOutput(), Pane("Output").window);
    // Hiding the pane before Close must store "0", so the third Open starts with the pane hidden.
    frame->ShowOutputPane(false);
    Close();
    EXPECT_EQ("0", Setting("ShowOutput"));

    Open();
    EXPECT_FALSE(Pane("Output").IsShown());
}

TEST_F(mainFrameTest, ADamagedSavedLayoutKeepsTheBuiltInPlace)
{
    // The unknown colour key makes this text fail the check, so dir=4 is never applied. The pane
    // keeps its bottom dock, while ShowOutput=1 still shows it.
    WriteSetting("AuiLayout", "name=Output;dir=4;colour=red");
    WriteSetting("ShowOutput", "1");
    Open();
    EXPECT_TRUE(Pane("Output").IsShown());
    EXPECT_EQ(wxAUI_DOCK_BOTTOM, Pane("Output").dock_direction);
    // Exactly one General line reports the rejected setting, naming it by its key.
    const std::vector<wxString> lines = GeneralLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].Contains("AuiLayout")) << lines[0];
}

TEST(mainFramePaneText, SavedPaneDescriptionsAreCheckedBeforeUse)
{
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"name=Output;caption=Output;state=2044;dir=3;layer=1;row=0;pos=1;prop=100000;bestw=150;besth=50;"
         "minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1",
         true},
        {"name=Output;caption=Out\\;put;dir=4", true},
        {"NAME = Output ; Dir=4", true},
        {"name=Output;;colour=red", true},  // the pane manager stops at an empty part
        {"name=Output;colour=red", false},
        {"garbage", false},
        {"", false},
    };
    // The accepted rows show that a full saved description passes, that an escaped semicolon
    // inside a value is fine, that keys match without regard to case or surrounding spaces, and
    // that nothing after an empty part is checked. The rejected rows show that an unknown key, a
    // part without '=' and empty text all fail.
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, mainFrame::IsPaneInfoText(c.text)) << c.text;
}

TEST_F(mainFrameTest, TwoSessionsGetTheirPagesTreesAndFirstWorksheets)
{
    Open();
    TabCtrl* first = frame->OpenSession(nullptr, "SCOTT@local:demo(1)");
    TabCtrl* second = frame->OpenSession(nullptr, "SYSTEM@local:demo(2)");

    wxComboBox* chooser = frame->GetSessionChooser();
    ASSERT_EQ(2u, chooser->GetCount());
    EXPECT_EQ("SCOTT@local:demo(1)", chooser->GetString(0));
    EXPECT_EQ("SYSTEM@local:demo(2)", chooser->GetString(1));
    // The newest session is the selected one, both in the chooser and in the notebook.
    EXPECT_EQ(1, chooser->GetSelection());

    wxAuiNotebook* sessions = frame->GetMainNotebook();
    ASSERT_EQ(2u, sessions->GetPageCount());
    EXPECT_EQ("SCOTT@local:demo(1)", sessions->GetPageText(0));
    EXPECT_EQ("SYSTEM@local:demo(2)", sessions->GetPageText(1));
    EXPECT_EQ(1, sessions->GetSelection());
    EXPECT_TRUE(Pane("notebook_content").IsShown());

    // Each session gets its own schema-browser pane, named and captioned with the session label
    // and docked left.
    for (const char* name : {"SCOTT@local:demo(1)", "SYSTEM@local:demo(2)"}) {
        ASSERT_TRUE(Pane(name).IsOk()) << name;
        EXPECT_EQ(frame->GetDbTree(name), Pane(name).window);
        EXPECT_EQ(name, Pane(name).caption);
        EXPECT_EQ(wxAUI_DOCK_LEFT, Pane(name).dock_direction);
    }

    ASSERT_EQ(1u, first->GetPageCount());
    ASSERT_EQ(1u, second->GetPageCount());
    long n1 = 0, n2 = 0;
    // Pulls the number out of the worksheet title. For "SQL Editor: Untitled3.sql", AfterLast('d')
    // gives "3.sql" and BeforeFirst('.') gives "3".
    ASSERT_TRUE(first->GetPageText(0).AfterLast('d').BeforeFirst('.').ToLong(&n1)) << first->GetPageText(0);
    ASSERT_TRUE(second->GetPageText(0).AfterLast('d').BeforeFirst('.').ToLong(&n2));
    EXPECT_EQ(wxString::Format("SQL Editor: Untitled%ld.sql", n1), first->GetPageText(0));
    // Worksheet numbers run across sessions, so the second session's first sheet is numbered one
    // higher than the first session's.
    EXPECT_EQ(n1 + 1, n2);
    EXPECT_EQ(mainFrame::ID_SESSION_NOTEBOOK, second->GetId());
    // The 0xFFFF mask keeps only the low bits, where these notebook flags lie, so window style
    // bits set elsewhere do not affect the comparison.
    EXPECT_EQ(long(wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                   wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB),
              second->GetWindowStyleFlag() & 0xFFFF);

    // The current tab control, panel and editor all follow the last opened session and its one
    // worksheet.
    EXPECT_EQ(second, frame->GetCurrentTabCtrl());
    EXPECT_EQ(second->GetPage(0), frame->GetCurrentPanel());
    auto* sheet = dynamic_cast<apptest::KindPage*>(second->GetPage(0));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetEditor(), frame->GetActiveEditor());

    // The added page becomes the current one. It has no editor, so GetActiveEditor returns
    // nullptr.
    frame->AddObjectPanel(new AppTestObjectPanel(second));
    EXPECT_EQ(2u, second->GetPageCount());
    EXPECT_EQ(nullptr, frame->GetActiveEditor());

    // Marking twice still leaves a single "*" on the empty tab text, so the mark does not stack.
    frame->MarkActiveTabModified();
    frame->MarkActiveTabModified();
    EXPECT_EQ("*", second->GetPageText(1));
}

TEST_F(mainFrameTest, WithoutASchemaBrowserTheSessionStillOpens)
{
    // SetDbTree returns the factory it replaces. The old factory is put back right after
    // OpenSession, so a failed ASSERT below cannot leave later tests without a schema browser.
    caPageKinds::DbTreeFactory tree = caPageKinds::SetDbTree({});
    Open();
    TabCtrl* notebook = frame->OpenSession(nullptr, "SCOTT@local:demo(1)");
    caPageKinds::SetDbTree(tree);
    EXPECT_EQ(1u, notebook->GetPageCount());
    // The session still gets its worksheet but no browser pane, and one General line explains why.
    EXPECT_FALSE(Pane("SCOTT@local:demo(1)").IsOk());
    const std::vector<wxString> lines = GeneralLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].EndsWith("The schema browser is not available.")) << lines[0];
    // An error brings the Output pane up.
    EXPECT_TRUE(Pane("Output").IsShown());
}

TEST_F(mainFrameTest, TheCurrentSessionsBrowserPlaceIsKept)
{
    Open();
    frame->OpenSession(nullptr, "SCOTT@local:demo(1)");
    // Places the browser on the right, on layer 3. Close saves this place under the fixed key
    // DbExplore, not under the session label.
    Pane("SCOTT@local:demo(1)").Right().Layer(3);
    frame->UpdateLayout();
    Close();
    const wxString saved = Setting("DbExplore");
    EXPECT_TRUE(saved.StartsWith("name=DbExplore;caption=DbExplore;")) << saved;

    Open();
    // A session with a different label still takes the saved place, and the caption is replaced by
    // that session's own label.
    frame->OpenSession(nullptr, "SCOTT@local:demo(7)");
    wxAuiPaneInfo& browser = Pane("SCOTT@local:demo(7)");
    ASSERT_TRUE(browser.IsOk());
    EXPECT_EQ("SCOTT@local:demo(7)", browser.caption);
    EXPECT_EQ(wxAUI_DOCK_RIGHT, browser.dock_direction);
    EXPECT_EQ(3, browser.dock_layer);
}

TEST_F(mainFrameTest, TheHelpBookHasEveryPageTheWindowsAskFor)
{
    Open();
    // On failure, the resource folder is printed to show where the help book was looked for.
    ASSERT_TRUE(frame->IsHelpLoaded()) << apptest::ResourceFolder();
    wxHtmlHelpData* book = frame->GetHelp()->GetHelpData();
    // Each name stands for the page brevolt_<name>.htm. An empty result from FindPageByName means
    // that page is missing from the book.
    for (const char* page : {"table", "cluster", "view", "sequence", "trigger", "synonym", "database_link",
                             "materialized_view", "session", "explain", "searchcode", "sqleditor", "jobmanager",
                             "profiler", "execute_console", "connect", "difference"})
        EXPECT_FALSE(book->FindPageByName(wxString::Format("brevolt_%s.htm", page)).empty()) << page;
}

TEST_F(mainFrameTest, HelpShowsTheContentsOrSaysTheBookIsMissing)
{
    Open();
    frame->OpenSession(nullptr, "SCOTT@local:demo(1)");
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    // With the book loaded, the help command opens the help frame.
    frame->GetEventHandler()->ProcessEvent(help);
    EXPECT_TRUE(frame->GetHelp()->GetFrame());
    // Destroy ends this frame, so the next Open builds a new one that reads the changed SharePath.
    Destroy();

    testsupport::TempDir empty;
    // An empty share folder holds no help project. The same help command then only writes one
    // General line naming the missing file.
    Prefs::Set("SharePath", empty.Path());
    Open();
    EXPECT_FALSE(frame->IsHelpLoaded());
    frame->GetEventHandler()->ProcessEvent(help);
    const std::vector<wxString> lines = GeneralLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].Contains("BrevoltHelp.hhp cannot be found")) << lines[0];
}

}  // namespace
