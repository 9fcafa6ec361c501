// The session commands on scripted sessions: switching, server output, commit and rollback
// errors, password change, reconnect, disconnect, SQL*Plus and the settings applied to
// every session.
#include "MainFrameFixture.h"

#include "app/MessageManager.h"
#include "app/api/TabCtrl.h"
#include "app/services/OutputMessages.h"
#include "app/services/ProcessLauncher.h"
#include "app/services/caOptions.h"
#include "db/caConnection.h"
#include "db/caPasswordDlg.h"
#include "db/caQuery.h"
#include "support/DialogAnswerer.h"
#include "support/FakeDriver.h"
#include "support/WaitFor.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stc/stc.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <thread>

namespace {

using apptest::KindPage;

// Fixture in which each test starts with the main window open and a fake driver that also takes
// calls no test scripted; its helpers log sessions on, pick them in the chooser, read the server
// output display and count driver calls.
class SessionCommandsTest : public apptest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        fake.AllowUnscripted();
        Open();
    }
    // Logs a user on to the scripted database and opens the session in the main window.
    caConnection* Login(const wxString& user)
    {
        // The test never deletes the session; later checks compare this pointer with what the
        // frame reports and call it directly.
        auto* session = new caConnection("fake:db", user, "secret", 0, {}, 100);
        // The display name is also the page title, so later checks compare page texts with
        // Name(session).
        frame->OpenSession(session, session->GetDisplayName());
        return session;
    }
    wxString Name(caConnection* session) { return session->GetDisplayName(); }
    void Choose(caConnection* session)
    {
        wxComboBox* chooser = frame->GetSessionChooser();
        // Exact, case-sensitive match; a name not in the chooser gives wxNOT_FOUND, which clears
        // the selection.
        chooser->SetSelection(chooser->FindString(Name(session), true));
        // SetSelection sends no event in wxWidgets, so the event is sent by hand to run the
        // frame's handler as a user's pick would.
        wxCommandEvent event(wxEVT_COMBOBOX, chooser->GetId());
        event.SetEventObject(chooser);
        chooser->GetEventHandler()->ProcessEvent(event);
    }
    // Assumes a page is selected; with none, GetSelection is wxNOT_FOUND.
    wxString SelectedPage() { return frame->GetMainNotebook()->GetPageText(frame->GetMainNotebook()->GetSelection()); }
    wxToolBar* SessionBar() { return frame->GetToolBarAt(mainFrame::SessionToolBar); }
    // The tool state, the menu check mark and the tool's short help must all agree; for example an
    // ON tool must read "Server Output(ON)".
    bool ServerOutputShown()
    {
        const bool tool = SessionBar()->GetToolState(6044);
        EXPECT_EQ(tool, Item(6044)->IsChecked());
        EXPECT_EQ(tool ? "Server Output(ON)" : "Server Output(OFF)", SessionBar()->GetToolShortHelp(6044));
        return tool;
    }
    // Calls of the scripted database that begin with the text.
    size_t CallCount(const wxString& call)
    {
        // Counts every recorded call since the test began that starts with the text, so a check
        // that follows earlier calls needs a baseline count first.
        const std::vector<wxString> calls = fake.Calls();
        return std::count_if(calls.begin(), calls.end(), [&](const wxString& c) { return c.StartsWith(call); });
    }

    // Keeps the session busy with a slow statement on another thread until it is broken.
    std::thread Occupy(caConnection* session)
    {
        // The delay outlasts any test, so the statement only ends when breakExecution interrupts
        // it.
        fake.On("SELECT slow FROM dual").Delay(std::chrono::seconds(30));
        // Captures the raw pointer; the caller must join the thread before the session can go
        // away.
        return std::thread([session] {
            // The broken query throws; the exception is caught inside the thread because an
            // uncaught one would call std::terminate.
            try {
                caQuery query(session, "SELECT slow FROM dual");
            } catch (const caConnection::exception&) {
            }
        });
    }

    // Built before SetUp runs and kept for the whole test, so scripts and recorded calls span
    // every step.
    testsupport::FakeDriver fake;
};

TEST_F(SessionCommandsTest, ChooserPagesAndBrowserPanesFollowEachOther)
{
    caConnection* a = Login("SCOTT");
    caConnection* b = Login("HR");
    // The newest login becomes current, both in the frame and for the fixture's active connection.
    EXPECT_EQ(b, frame->GetCurrentConnection());
    EXPECT_EQ(b, GetActiveConnection());

    Choose(a);
    EXPECT_EQ(Name(a), SelectedPage());
    EXPECT_EQ(a, GetActiveConnection());

    // Pages are added in login order, so page 1 is B's.
    frame->GetMainNotebook()->SetSelection(1);  // the user picks B's page
    EXPECT_EQ(b, frame->GetCurrentConnection());

    Focus(Tree(Name(a)));  // a click into A's schema browser
    EXPECT_EQ(a, frame->GetCurrentConnection());
    EXPECT_EQ(Name(a), SelectedPage());

    // A known name switches the session; an unknown one leaves the current session as it was.
    frame->SelectSessionPage(Name(b));
    EXPECT_EQ(b, frame->GetCurrentConnection());
    frame->SelectSessionPage("nobody@nowhere(9)");
    EXPECT_EQ(b, frame->GetCurrentConnection());

    // FillSessionList lists sessions in login order with each connection as client data; it
    // selects the first entry although B is current.
    wxChoice list(frame, wxID_ANY);
    frame->FillSessionList(&list);
    ASSERT_EQ(2u, list.GetCount());
    EXPECT_EQ(Name(a), list.GetString(0));
    EXPECT_EQ(Name(b), list.GetString(1));
    EXPECT_EQ(0, list.GetSelection());
    EXPECT_EQ(a, list.GetClientData(0));
}

TEST_F(SessionCommandsTest, ServerOutputIsSwitchedPerSessionAndShownOnSwitching)
{
    caConnection* a = Login("SCOTT");
    caConnection* b = Login("HR");
    Choose(a);
    EXPECT_FALSE(ServerOutputShown());

    // The item is ticked before the command is sent, as a real menu click would do, and the
    // command turns output on for the current session A only.
    Item(6044)->Check(true);  // the user ticks the menu item
    Command(6044);
    EXPECT_TRUE(a->IsServerOutputOn());
    EXPECT_FALSE(b->IsServerOutputOn());
    EXPECT_TRUE(ServerOutputShown());
    EXPECT_EQ(1u, CallCount("enable output"));

    // Each switch refreshes the display from the chosen session: B shows off, A shows on again.
    Choose(b);
    EXPECT_FALSE(ServerOutputShown());
    Choose(a);
    EXPECT_TRUE(ServerOutputShown());

    // From the tool: its new state decides.
    const size_t disables = CallCount("disable output");
    // The tool is flipped before the event is sent, the way a click leaves it.
    SessionBar()->ToggleTool(6044, false);
    wxCommandEvent fromTool(wxEVT_TOOL, 6044);
    fromTool.SetEventObject(SessionBar());
    frame->GetEventHandler()->ProcessEvent(fromTool);
    EXPECT_FALSE(a->IsServerOutputOn());
    EXPECT_FALSE(ServerOutputShown());
    EXPECT_EQ(disables + 1, CallCount("disable output"));

    // The update-UI pass shows the session's state whatever was clicked.
    SessionBar()->ToggleTool(6044, true);
    // Only the update-UI pass runs, and it puts back A's off state.
    Update(6044);
    EXPECT_FALSE(ServerOutputShown());
}

TEST_F(SessionCommandsTest, ANewSessionStartsWithServerOutputAsTheOptionsSay)
{
    caConnection* a = Login("SCOTT");
    // With the option at its default, a new session sends no enable call.
    EXPECT_FALSE(a->IsServerOutputOn());
    EXPECT_EQ(0u, CallCount("enable output"));
    // After a login, status bar field 0 shows the client version.
    EXPECT_EQ(wxString::Format("Client version: %i", a->GetClientVersion()), frame->GetStatusBar()->GetStatusText(0));

    caOptions* options = caOptions::Instance();
    // No OK press follows: the value in the grid alone is what the next login reads.
    ASSERT_TRUE(
        options->GetPropertyGrid()->ChangePropertyValue(options->GetProperty(OptionId::DbmsOutputOnByDefault), true));
    caConnection* b = Login("HR");
    // Only the new session B gets output on, with a single enable call; A stays off, and the
    // display follows the current session B.
    EXPECT_TRUE(b->IsServerOutputOn());
    EXPECT_FALSE(a->IsServerOutputOn());
    EXPECT_TRUE(ServerOutputShown());
    EXPECT_EQ(1u, CallCount("enable output"));
}

TEST_F(SessionCommandsTest, AFailedCommitIsReportedOnTheCurrentSessionsPage)
{
    Login("SCOTT");
    caConnection* b = Login("HR");
    // Commit and rollback each reach the driver once, and success writes nothing to the session's
    // output.
    Command(6047);
    Command(6048);
    EXPECT_EQ(1u, CallCount("commit"));
    EXPECT_EQ(1u, CallCount("rollback"));
    EXPECT_TRUE(OutputLines(Name(b)).empty());

    // Once the sessions are dropped, the next commit fails.
    fake.DropSessions();
    Command(6047);
    const std::vector<wxString> lines = OutputLines(Name(b));
    ASSERT_EQ(1u, lines.size());
    // In the pattern each ? stands for one character of the time stamp before the error text.
    EXPECT_TRUE(lines[0].Matches("??:??:?? ORA-03113*")) << lines[0];
    // The error goes only to the session's own output.
    EXPECT_TRUE(OutputLines().empty());
}

TEST_F(SessionCommandsTest, ABusySessionSaysSoInsteadOfCommitting)
{
    caConnection* a = Login("SCOTT");
    std::thread worker = Occupy(a);
    // Waits until the slow statement is really being held; otherwise the commit could run before
    // the session is busy.
    ASSERT_TRUE(fake.WaitUntilDelayed());
    Command(6047);
    // Breaking the statement lets the worker end, and it is joined before anything is checked.
    a->breakExecution();
    worker.join();
    // The commit never reached the driver; the busy notice took its place.
    EXPECT_EQ(0u, CallCount("commit"));
    const std::vector<wxString> lines = OutputLines(Name(a));
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].EndsWith(" Task is running. Please Wait")) << lines[0];
}

TEST_F(SessionCommandsTest, ThePasswordIsChangedThroughTheDriver)
{
    // Registers the logon, so the driver can check the old password it is given.
    fake.Logon("SCOTT", "secret");
    caConnection* a = Login("SCOTT");
    testsupport::DialogAnswerer answers;
    // Builds one dialog answer that fills the old password and puts the new one in both the new
    // and the verification fields.
    auto answer = [](const wxString& oldPassword, const wxString& newPassword) {
        return [=](wxDialog* dialog) {
            EXPECT_TRUE(dialog->GetTitle().StartsWith("Change Logon password for SCOTT@fake:db("));
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(caPasswordDlg::ID_OLD_PASSWORD))->SetValue(oldPassword);
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(caPasswordDlg::ID_NEW_PASSWORD))->SetValue(newPassword);
            dynamic_cast<wxTextCtrl*>(dialog->FindWindow(caPasswordDlg::ID_VERIFICATION))->SetValue(newPassword);
            return int(wxID_OK);
        };
    };
    // Each command uses one answer: a wrong old password first, then the right one, then Cancel.
    answers.Queue(answer("wrong", "tiger 2"));
    answers.Queue(answer("secret", "tiger 2"));
    answers.QueueResult(wxID_CANCEL);
    Command(6049);
    const std::vector<wxString> lines = OutputLines(Name(a));
    ASSERT_EQ(1u, lines.size());
    // The driver refuses the wrong old password, and the refusal is reported on the session's
    // output.
    EXPECT_TRUE(lines[0].Contains("ORA-01017")) << lines[0];
    EXPECT_EQ("secret", fake.PasswordOf("SCOTT"));

    // A blank in the new password is no problem: nothing goes into a statement text.
    Command(6049);
    EXPECT_EQ("tiger 2", fake.PasswordOf("SCOTT"));
    // The session keeps the new password, so the reconnect below logs on with it.
    EXPECT_EQ("tiger 2", a->GetPassword());
    // Success adds no line to the output.
    EXPECT_EQ(1u, OutputLines(Name(a)).size());
    a->reconnect();  // with the new password
    for (const auto& statement : fake.Executed())
        EXPECT_FALSE(statement.sql.Upper().Contains("ALTER USER")) << statement.sql;

    Command(6049);
    // The wrong and the right attempt both reach the driver; the cancelled dialog sends nothing.
    EXPECT_EQ(2u, CallCount("change password SCOTT"));
    EXPECT_EQ(0u, answers.Pending());
}

TEST_F(SessionCommandsTest, ReconnectAsksForTheSessionThatWasLost)
{
    caConnection* a = Login("SCOTT");
    Login("HR");
    testsupport::DialogAnswerer answers;
    // The first question is refused and the second confirmed.
    answers.QueueResult(wxID_NO);
    answers.QueueResult(wxID_YES);
    const int connects = fake.ConnectionCount();
    frame->ConfirmReconnect(a);
    // After No, no connection is made; after Yes, exactly one is.
    EXPECT_EQ(connects, fake.ConnectionCount());
    frame->ConfirmReconnect(a);
    EXPECT_EQ(connects + 1, fake.ConnectionCount());
    ASSERT_EQ(2u, answers.Shown().size());
    // The question names the session passed in (A), not the current one (B).
    EXPECT_EQ(wxString::Format("Not connected to %s, Reconnect ?", Name(a)), answers.Shown()[0].message);
    EXPECT_EQ("Confirmation", answers.Shown()[0].title);
}

TEST_F(SessionCommandsTest, DisconnectStopsWorkersAndClosesEverythingOfTheSession)
{
    caConnection* a = Login("SCOTT");
    caConnection* b = Login("HR");
    const wxString nameB = Name(b);
    // B is current, so these are B's pages.
    TabCtrl* pagesB = frame->GetCurrentTabCtrl();
    // Gives B an output log, so the check that it is removed means something.
    Output::AddMessage(Output::Information, "a line", nameB);
    auto* sheet = dynamic_cast<KindPage*>(pagesB->GetPage(0));
    std::vector<wxString> order;
    // The hooks record the order of stopping: the page's workers stop first, while the page still
    // exists, then the tree's.
    sheet->onStopWorkers = [&] {
        order.push_back("page");
        EXPECT_EQ(1u, pagesB->GetPageCount());  // still there when its workers stop
    };
    Tree(nameB)->onStopWorkers = [&] { order.push_back("tree"); };

    // Disconnects the current session, B.
    Command(6051);
    // Afterwards A's page is selected and current, and B's pane, schema tree and output log are
    // all gone, with one close call to the driver.
    EXPECT_EQ((std::vector<wxString>{"page", "tree"}), order);
    EXPECT_EQ(1u, frame->GetMainNotebook()->GetPageCount());
    EXPECT_EQ(Name(a), SelectedPage());
    EXPECT_EQ(1u, frame->GetSessionChooser()->GetCount());
    EXPECT_EQ(a, frame->GetCurrentConnection());
    EXPECT_FALSE(Pane(nameB).IsOk());
    EXPECT_EQ(nullptr, frame->GetDbTree(nameB));
    EXPECT_EQ(nullptr, frame->GetOutput()->FindLog(nameB));
    EXPECT_EQ(1u, CallCount("close"));

    // The last one: nothing is left, and the session commands go off.
    Command(6051);
    EXPECT_EQ(0u, frame->GetMainNotebook()->GetPageCount());
    EXPECT_EQ(0u, frame->GetSessionChooser()->GetCount());
    EXPECT_EQ(nullptr, frame->GetCurrentConnection());
    // With no session left, the update-UI pass disables each of these commands.
    for (int id : {6043, 6044, 6047, 6048, 6049, 6050, 6051}) {
        Update(id);
        EXPECT_FALSE(Item(id)->IsEnabled()) << id;
    }
    EXPECT_EQ(2u, CallCount("close"));
}

TEST_F(SessionCommandsTest, DisconnectWithUnsavedChangesAsksFirst)
{
    caConnection* a = Login("SCOTT");
    TabCtrl* pages = frame->GetCurrentTabCtrl();
    // Typed text makes the worksheet a changed page.
    dynamic_cast<KindPage*>(pages->GetPage(0))->Editor()->AddText("select 1 from dual");
    // An existing, unchanged object page must not be part of the question.
    auto* table = new KindPage(pages, {"caTablePanel", "caObjectPanel"});
    table->SetObjectState(caOS_EXISTING);
    pages->AddPage(table, "Table - EMP");

    testsupport::DialogAnswerer answers;
    // Cancel answers the first disconnect and No the second.
    answers.QueueResult(wxID_CANCEL);
    answers.QueueResult(wxID_NO);  // drops the changes
    Command(6051);
    // Two pages, but only the changed one is named in the single question.
    ASSERT_EQ(1u, answers.Shown().size());
    EXPECT_TRUE(answers.Shown()[0].message.Contains(pages->GetPageText(0)));
    EXPECT_FALSE(answers.Shown()[0].message.Contains("Table - EMP"));  // unchanged object
    // Cancel keeps the session, both pages and the driver connection.
    EXPECT_EQ(a, frame->GetCurrentConnection());
    EXPECT_EQ(2u, pages->GetPageCount());
    EXPECT_EQ(0u, CallCount("close"));

    // No drops the changes, and the disconnect goes ahead.
    Command(6051);
    EXPECT_EQ(0u, frame->GetSessionChooser()->GetCount());
    EXPECT_EQ(1u, CallCount("close"));
}

TEST_F(SessionCommandsTest, SqlPlusGetsTheLogonOnItsInputNeverOnItsCommandLine)
{
    Login("SCOTT");
    std::vector<ProcessLauncher::Arguments> started;
    std::vector<wxString> inputs;
    bool starts = true;
    ProcessLauncher::Backend previous = ProcessLauncher::SetBackend(
        {[&](const ProcessLauncher::Arguments& arguments, const std::optional<wxString>& input) {
             started.push_back(arguments);
             // Marks a start that was given no input.
             inputs.push_back(input.value_or("<none>"));
             return starts;
         },
         {}});
    Command(6100);
    ASSERT_EQ(1u, started.size());
    // The command line carries only the program and /nolog; the logon, with the password quoted,
    // goes through the input.
    EXPECT_EQ((ProcessLauncher::Arguments{"sqlplus", "/nolog"}), started[0]);
    EXPECT_EQ("CONNECT SCOTT/\"secret\"@fake:db\n", inputs[0]);

    // The program of the option; a program that does not start is reported.
    wxPGProperty* option = caOptions::Instance()->GetProperty(OptionId::SqlPlus);
    ASSERT_TRUE(option);
    // Now the program named by the option is started in place of plain sqlplus.
    caOptions::Instance()->GetPropertyGrid()->ChangePropertyValue(option, wxVariant("/opt/oracle/bin/sqlplus"));
    starts = false;
    struct Recorder : wxLog {
        wxString text;
        void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { text += message + "\n"; }
    } log;
    // Collects wxLog output; FlushActive makes pending messages arrive before the text is read and
    // the old target comes back.
    wxLog* old = wxLog::SetActiveTarget(&log);
    Command(6100);
    wxLog::FlushActive();
    const wxString logged = log.text;
    wxLog::SetActiveTarget(old);
    ProcessLauncher::SetBackend(previous);
    ASSERT_EQ(2u, started.size());
    EXPECT_EQ("/opt/oracle/bin/sqlplus", started[1][0]);
    // The failure message shows the command line but never the logon input with the password.
    EXPECT_TRUE(logged.Contains("Execution of '/opt/oracle/bin/sqlplus /nolog' failed.")) << logged;
    EXPECT_FALSE(logged.Contains("secret"));
}

TEST_F(SessionCommandsTest, ChangedOptionsReachEverySession)
{
    // OE logs on last, so it is the current session.
    caConnection* sessions[] = {Login("SCOTT"), Login("HR"), Login("OE")};
    // The date format sits in a string literal, so its quotes are doubled.
    const wxString block = "BEGIN\nEXECUTE IMMEDIATE 'ALTER SESSION SET NLS_DATE_FORMAT=''DD-MM-RR HH12:MI PM''';\nEND;";
    // The first run of the block succeeds and the next fails with 942; any further run is
    // unscripted.
    fake.On(block).Times(1);
    fake.On(block).Fail(942, "table or view does not exist").Times(1);
    // Clears what was recorded before, so only the runs of the block below are counted.
    fake.ClearRecords();
    frame->ApplyNlsDateFormatAll();
    std::vector<int> ran;
    for (const auto& statement : fake.Executed())
        if (statement.sql == block)
            ran.push_back(statement.connection);
    // The block runs once on each of the three sessions.
    EXPECT_EQ(3u, ran.size());
    const std::vector<wxString> lines = OutputLines(Name(sessions[2]));  // the current one
    ASSERT_EQ(1u, lines.size());
    // The one refused run is reported once, on the current session's output.
    EXPECT_TRUE(lines[0].Contains("ORA-00942")) << lines[0];

    // The fetch size reaches each session.
    frame->SetFetchSizeAll(55);
    for (caConnection* session : sessions)
        EXPECT_EQ(55, session->GetFetchSize());
}

TEST_F(SessionCommandsTest, DbaViewsAreUsedWhenOptionAndGrantAllowIt)
{
    caConnection* a = Login("SCOTT");
    caConnection* b = Login("SYSTEM");
    const wxString probe = "SELECT 'x' from dba_source where 1=2";
    // The first probe is refused and later ones succeed.
    fake.On(probe).Fail(942, "table or view does not exist").Times(1);  // SCOTT may not
    fake.On(probe);

    // With the option off, no session runs the probe at all.
    frame->ProbeDbaViewsAll();  // the option is off: no probe
    EXPECT_FALSE(a->IsDbaViews() || b->IsDbaViews());
    for (const auto& statement : fake.Executed())
        EXPECT_NE(probe, statement.sql);

    // Switched on in the options dialog and confirmed.
    caOptions* options = caOptions::Instance();
    // The probes run only once OK is pressed in the options dialog.
    ASSERT_TRUE(options->GetPropertyGrid()->ChangePropertyValue(options->GetProperty(OptionId::UseDbaViews), true));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(options);
    options->GetEventHandler()->ProcessEvent(ok);
    // SCOTT's refused probe leaves it off; SYSTEM's successful probe turns it on.
    EXPECT_FALSE(a->IsDbaViews());
    EXPECT_TRUE(b->IsDbaViews());
    EXPECT_TRUE(OutputLines(Name(b)).empty());  // a refused probe is no error
}

}  // namespace

namespace {

TEST_F(SessionCommandsTest, ABusySessionKeepsItsDbaViewSwitchAndSaysSo)
{
    caConnection* a = Login("SYSTEM");
    // Turned on before the session becomes busy, so the check below shows the switch was kept.
    a->SetDbaViews(true);
    std::thread worker = Occupy(a);
    // The OK press below must find the session already busy.
    ASSERT_TRUE(fake.WaitUntilDelayed());
    caOptions* options = caOptions::Instance();
    ASSERT_TRUE(options->GetPropertyGrid()->ChangePropertyValue(options->GetProperty(OptionId::UseDbaViews), true));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(options);
    options->GetEventHandler()->ProcessEvent(ok);
    a->breakExecution();
    worker.join();

    EXPECT_TRUE(a->IsDbaViews());  // the probe never ran: nothing was learnt of the grants
    const std::vector<wxString> lines = OutputLines(Name(a));
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(lines[0].EndsWith(" Task is running. Please Wait")) << lines[0];
}

// No SetUp override here: each test prepares its login runner or driver first and then calls Open
// itself.
class StartupLoginTest : public apptest::MainFrameTest {
protected:
    testsupport::FakeDriver fake;
};

TEST_F(StartupLoginTest, TheFirstLoginComesOnceTheLoopRunsAndNewSessionAsksAgain)
{
    fake.AllowUnscripted();
    Open();
    // The start-up login runs only once the event loop runs, so the test polls for it.
    EXPECT_TRUE(testsupport::WaitFor([&] { return logins == 1; }));
    EXPECT_EQ(0u, frame->GetSessionChooser()->GetCount());  // cancelled: nothing opens

    mainFrame::LoginRunner previous = mainFrame::SetLoginRunner([](wxWindow* parent) {
        EXPECT_TRUE(parent);
        return std::make_unique<caConnection>("fake:db", "SCOTT", "secret", 0, caConnection::DirectLogin{}, 100);
    });
    Command(6042);
    // The runner is put back right after its only use.
    mainFrame::SetLoginRunner(previous);
    ASSERT_EQ(1u, frame->GetSessionChooser()->GetCount());
    caConnection* session = frame->GetCurrentConnection();
    ASSERT_TRUE(session);
    // The new session's display name appears both in the chooser and as the page title.
    EXPECT_EQ(session->GetDisplayName(), frame->GetSessionChooser()->GetString(0));
    EXPECT_EQ(session->GetDisplayName(), frame->GetMainNotebook()->GetPageText(0));
}

TEST_F(StartupLoginTest, ClosingWhileTheLoginShowsCancelsItAndThenCloses)
{
    int result = 0;
    mainFrame::SetLoginRunner([&](wxWindow* parent) {
        wxDialog login(parent, wxID_ANY, "Login");
        // The desktop session ends while the dialog waits for the user.
        wxTheApp->CallAfter([this] { frame->Close(); });
        // Closing the frame ends the modal dialog, which returns wxID_CANCEL; the runner then
        // returns no session.
        result = login.ShowModal();
        return std::unique_ptr<caConnection>();
    });
    Open();
    // The weak reference becomes null once the frame is destroyed; frame is then cleared so
    // nothing later touches the destroyed window.
    wxWeakRef<mainFrame> ref(frame);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ref; }));
    frame = nullptr;
    EXPECT_EQ(wxID_CANCEL, result);
    // The layout is still saved, as after a normal close.
    EXPECT_TRUE(Setting("SessionToolBar").StartsWith("name=sessionToolBar;"));  // closed as usual
}

}  // namespace
