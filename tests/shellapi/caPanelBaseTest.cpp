/*
 * Tests caPanelBase::GetObjectId and the record a panel keeps. SetUp installs a SessionQuery: its
 * dbaViews answers true only for dbaSession, and its run records the session, SQL and binds. run
 * then throws if failure is set, or else returns answer, and TearDown restores the earlier query.
 * The tests check which session and which view the lookup uses and how a package body is looked
 * up. They also check that a missing object, a failing query or a panel without a session yields
 * -1 and one logged error.
 */
#include "ShellFakes.h"

#include "app/api/caPanelBase.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace shellfakes;

namespace {

// Answers the object-id lookup as a session would, and records what it was asked.
class caPanelBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        caPanelBase::SessionQuery query;
        query.dbaViews = [this](caConnection* session) { return session == dbaSession; };
        query.run = [this](caConnection* session, const wxString& sql,
                           const std::vector<wxString>& binds) -> std::optional<long> {
            asked.push_back({session, sql, binds});
            // A non-empty failure makes run throw std::runtime_error; GetObjectId turns this into
            // -1 and an "ERROR : " log line.
            if (!failure.empty())
                throw std::runtime_error(failure.ToStdString());
            // answer starts empty, which the NOT FOUND case relies on.
            return answer;
        };
        m_previous = caPanelBase::SetSessionQuery(query);
    }
    void TearDown() override { caPanelBase::SetSessionQuery(m_previous); }

    struct Asked {
        caConnection* session;
        wxString sql;
        std::vector<wxString> binds;
    };
    int tags[2] = {};
    caConnection* plainSession = reinterpret_cast<caConnection*>(&tags[0]);
    caConnection* dbaSession = reinterpret_cast<caConnection*>(&tags[1]);
    std::vector<Asked> asked;
    std::optional<long> answer;
    wxString failure;
    FakeShell shell;

private:
    caPanelBase::SessionQuery m_previous;
};

TEST_F(caPanelBaseTest, LooksUpTheObjectOnThePanelsOwnSession)
{
    TabCtrl* own = shell.AddNotebook(plainSession);
    TabCtrl* current = shell.AddNotebook(dbaSession);
    // The panel's own notebook decides the session, not the shell's current one, as the recorded
    // session shows.
    shell.Select(current);
    auto* panel = new TestToolPanel(own, Object("SCOTT", "EMP", caOT_TABLE));
    own->AddToolPanel(panel);
    answer = 73181;

    EXPECT_EQ(73181, panel->GetObjectId());
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(plainSession, asked[0].session);
    EXPECT_EQ("SELECT OBJECT_ID FROM all_objects\n"
              "WHERE owner = :own<CHAR[31],in> AND object_name = :nae<CHAR[31],in>\n"
              "AND object_type = :type<CHAR[20],in>",
              asked[0].sql);
    EXPECT_EQ((std::vector<wxString>{"SCOTT", "EMP", "TABLE"}), asked[0].binds);
}

TEST_F(caPanelBaseTest, DbaViewsAndPackageBodies)
{
    TabCtrl* notebook = shell.AddNotebook(dbaSession);
    auto* panel = new TestToolPanel(notebook, Object("SCOTT", "P", caOT_PACKAGE_BODY));
    answer = 5;
    EXPECT_EQ(5, panel->GetObjectId());
    ASSERT_EQ(1u, asked.size());
    // dbaViews is true for this session, so the query reads dba_objects, and the package body is
    // looked up with the type text PACKAGE.
    EXPECT_TRUE(asked[0].sql.Contains("FROM dba_objects\n"));
    EXPECT_FALSE(asked[0].sql.Contains("all_objects"));
    EXPECT_EQ((std::vector<wxString>{"SCOTT", "P", "PACKAGE"}), asked[0].binds);
}

TEST_F(caPanelBaseTest, MissingObjectsAndErrorsGiveMinusOneAndAreLogged)
{
    TabCtrl* notebook = shell.AddNotebook(plainSession);
    auto* panel = new TestToolPanel(notebook, Object("SCOTT", "NOPE", caOT_VIEW));
    {
        LogRecorder log;
        EXPECT_EQ(-1, panel->GetObjectId());
        // With answer empty, the lookup gives -1 and logs one NOT FOUND error.
        EXPECT_EQ((std::vector<wxString>{"caPanelBase:GetObjectId NOT FOUND"}), log.errors);
    }
    {
        LogRecorder log;
        failure = "Task is running. Please Wait";
        EXPECT_EQ(-1, panel->GetObjectId());
        EXPECT_EQ((std::vector<wxString>{"ERROR : Task is running. Please Wait"}), log.errors);
    }
    {
        LogRecorder log;
        // A panel placed directly on the frame has no notebook and so no session. It logs one
        // error without running the query, which leaves asked at 2.
        auto* outside = new TestToolPanel(shell.GetFrame(), Object("SCOTT", "EMP", caOT_TABLE));
        EXPECT_EQ(nullptr, outside->GetSession());
        EXPECT_EQ(-1, outside->GetObjectId());
        EXPECT_EQ(1u, log.errors.size());
    }
    EXPECT_EQ(2u, asked.size());
}

TEST_F(caPanelBaseTest, BaseOffersNoEditorAndKeepsItsRecord)
{
    caObjectId object = Object("SCOTT", "EMP", caOT_TABLE);
    // parent is set so that the copy returned by GetObject can be checked for nested fields too.
    object.parent = {"DEPT", "SCOTT", caOT_TABLE};
    TabCtrl* notebook = shell.AddNotebook(plainSession);
    auto* panel = new TestToolPanel(notebook, object);
    EXPECT_EQ(nullptr, panel->GetEditor());
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_EQ(plainSession, panel->GetSession());
    const caObjectId copy = panel->GetObject();
    EXPECT_EQ("EMP", copy.name);
    EXPECT_EQ("DEPT", copy.parent.name);
    EXPECT_TRUE(panel->IsKindOf(CLASSINFO(caPanelBase)));
}

}  // namespace
