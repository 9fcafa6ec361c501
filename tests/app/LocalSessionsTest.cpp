// Two sessions on the local database: the session commands act on the current session, and
// what each session does shows on its own Output page.
#include "MainFrameFixture.h"

#include "app/MessageManager.h"
#include "app/SimpleListLog.h"
#include "app/api/TabCtrl.h"
#include "db/caConnection.h"
#include "db/caQuery.h"
#include "platform/localdb/LocalBackend.h"

#include <wx/combobox.h>
#include <wx/menu.h>

namespace {

// Each test has the local backend registered, the frame open and two sessions of the same user on
// the local database, a opened first and b last.
class LocalSessionsTest : public apptest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        localdb::RegisterLocalBackend();
        Open();
        a = Login();
        b = Login();
    }
    caConnection* Login()
    {
        // The connection goes to the frame under its own display name, which also names its page
        // and Output pane.
        auto* session = new caConnection("local:demo", "SCOTT", "tiger", 0, {}, 100);
        frame->OpenSession(session, session->GetDisplayName());
        return session;
    }
    void Choose(caConnection* session)
    {
        wxComboBox* chooser = frame->GetSessionChooser();
        // Finds the entry by exact, case-sensitive display name, then sends the combo box event by
        // hand, as SetSelection raises none.
        chooser->SetSelection(chooser->FindString(session->GetDisplayName(), true));
        wxCommandEvent event(wxEVT_COMBOBOX, chooser->GetId());
        event.SetEventObject(chooser);
        chooser->GetEventHandler()->ProcessEvent(event);
        // A failed ASSERT here returns from this helper only; the test goes on.
        ASSERT_EQ(session, frame->GetCurrentConnection());
    }
    int Departments(caConnection* session, int deptno)
    {
        caQuery query(session, wxString::Format("SELECT COUNT(*) FROM dept WHERE deptno = %d", deptno));
        // Returns -1 when the query yields no row, so a failed count stays distinct from 0.
        return query.eof() ? -1 : query.next().AsInt();
    }

    caConnection* a = nullptr;
    caConnection* b = nullptr;
};

TEST_F(LocalSessionsTest, CommitAndRollbackActOnTheCurrentSession)
{
    // The insert is not committed, so only a sees the row.
    a->execute("INSERT INTO dept (deptno, dname, loc) VALUES (50, 'TESTING', 'HERE')");
    EXPECT_EQ(1, Departments(a, 50));
    EXPECT_EQ(0, Departments(b, 50));

    Choose(b);
    Command(6047);  // B has nothing to commit; A's row stays its own
    EXPECT_EQ(0, Departments(b, 50));
    Choose(a);
    Command(6047);
    // Once a has committed, b sees the row too.
    EXPECT_EQ(1, Departments(b, 50));

    a->execute("INSERT INTO dept (deptno, dname, loc) VALUES (60, 'UNDONE', 'THERE')");
    Choose(b);
    // Rolling back b leaves a's uncommitted row in place.
    Command(6048);
    EXPECT_EQ(1, Departments(a, 60));
    Choose(a);
    Command(6048);
    EXPECT_EQ(0, Departments(a, 60));
    EXPECT_EQ(0, Departments(b, 60));
    // Neither commit nor rollback wrote a line to a's Output page.
    EXPECT_TRUE(OutputLines(a->GetDisplayName()).empty());
}

TEST_F(LocalSessionsTest, ServerOutputLinesReachTheSessionsOutputPage)
{
    Choose(a);
    // Checked first because Command sends the item's check state with the event.
    Item(6044)->Check(true);
    Command(6044);
    ASSERT_TRUE(a->IsServerOutputOn());
    EXPECT_FALSE(b->IsServerOutputOn());

    const wxString block = "BEGIN DBMS_OUTPUT.PUT_LINE('hello from %s'); END;";
    a->execute(wxString::Format(block, "A"));
    // Each session flushes its own output; only a, with server output on, is expected to get a
    // line on its page.
    a->FlushServerOutput();
    b->execute(wxString::Format(block, "B"));
    b->FlushServerOutput();

    EXPECT_EQ((std::vector<wxString>{"hello from A"}), OutputLines(a->GetDisplayName()));
    EXPECT_TRUE(OutputLines(b->GetDisplayName()).empty());
    EXPECT_TRUE(Pane("Output").IsShown());

    // Switching shows each session's own state on the tool and the menu.
    Choose(b);
    // The check follows the current session, and b never turned server output on.
    EXPECT_FALSE(Item(6044)->IsChecked());
    Choose(a);
    EXPECT_TRUE(Item(6044)->IsChecked());
}

TEST_F(LocalSessionsTest, DisconnectClosesTheSessionsPage)
{
    const wxString nameA = a->GetDisplayName();
    Choose(a);
    Command(6051);
    // Only b's page is left in the main notebook, and b becomes current.
    ASSERT_EQ(1u, frame->GetMainNotebook()->GetPageCount());
    EXPECT_EQ(b->GetDisplayName(), frame->GetMainNotebook()->GetPageText(0));
    EXPECT_EQ(b, frame->GetCurrentConnection());
    // a's Output pane is gone along with its page.
    EXPECT_FALSE(Pane(nameA).IsOk());
    // The other session works on.
    EXPECT_EQ(1, Departments(b, 10));
}

}  // namespace
