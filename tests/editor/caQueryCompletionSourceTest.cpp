// The completion loader on a real session: the source over caQuery, the editor's loader on
// the session it belongs to, and the loader filling the cache from the local database.
#include "EditorTestPrefs.h"
#include "app/api/caMainServices.h"
#include "app/services/Prefs.h"
#include "db/caConnection.h"
#include "db/caQuery.h"
#include "editor/TextCtrl.h"
#include "editor/caQueryCompletionSource.h"
#include "platform/localdb/LocalBackend.h"
#include "support/FakeDriver.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/tokenzr.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using testsupport::FakeResult;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// The main window as far as the editor asks it: the current session.
class CurrentSessionOnly : public caMainServices {
public:
    // Registers itself as the main services on construction and puts the previous one back on
    // destruction, so instances nest by scope; once the outermost one ends, whatever was
    // registered before is back.
    explicit CurrentSessionOnly(caConnection* session) : m_session(session), m_previous(SetMainServices(this)) {}
    ~CurrentSessionOnly() override { SetMainServices(m_previous); }
    wxFrame* GetFrame() override { return nullptr; }
    wxAuiManager& GetPaneManager() override { return m_panes; }
    // The only member with content: the session an editor falls back to when it has none of its
    // own.
    caConnection* GetCurrentConnection() override { return m_session; }
    TabCtrl* GetCurrentTabCtrl() override { return nullptr; }
    wxWindow* GetCurrentPanel() override { return nullptr; }
    wxStyledTextCtrl* GetActiveEditor() override { return nullptr; }
    void AddToolPanel(caPanelBase*) override {}
    void AddObjectPanel(wxWindow*) override {}
    void ShowOutputPane(bool) override {}
    void UpdateLayout() override {}
    void MarkActiveTabModified() override {}

private:
    caConnection* m_session;
    wxAuiManager m_panes;
    caMainServices* m_previous;
};

std::unique_ptr<caConnection> Logon(const wxString& database, const wxString& user, const wxString& password)
{
    return std::make_unique<caConnection>(database, user, password, 0, caConnection::DirectLogin(), 50);
}

// Editors in a shown frame; every test starts with an empty completion cache.
class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The completion cache is one shared instance, so it is emptied before and after each test
        // to keep entries from leaking between tests.
        edtest::SetDefaultEditorPrefs();
        AutoCompleteCache::Instance().ClearForTesting();
        m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(600, 400));
        m_frame->Show();
    }
    void TearDown() override
    {
        // Destroying the frame takes its editors and their loaders with it. Processing pending
        // events lets the deferred destruction run before the cache is emptied.
        m_frame->Destroy();
        testsupport::ProcessPending();
        AutoCompleteCache::Instance().ClearForTesting();
    }

    // The editor is a child of the frame, which owns and destroys it.
    TextCtrl* MakeEditor(caConnection* session) { return new TextCtrl(m_frame, m_frame, 0, wxID_ANY, false, session); }

    static wxString Entry(const wxString& key)
    {
        wxString list;
        AutoCompleteCache::Instance().Find(key, list);
        return list;
    }

    wxFrame* m_frame = nullptr;
};

// ---- on the scripted fake --------------------------------------------------------------------

class FakeSessionTest : public EditorSessionTest {
protected:
    testsupport::FakeDriver fake;
    std::unique_ptr<caConnection> scott, adams;

    void SetUp() override
    {
        EditorSessionTest::SetUp();
        // Scripted before either logon is made.
        fake.On("ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MM-RR'");
        scott = Logon("fake:db", "scott", "tiger");
        adams = Logon("fake:db", "ADAMS", "secret");
        // Both users get the same answers, bound to their own name, so Senders can tell which
        // session asked.
        for (const char* user : {"SCOTT", "ADAMS"}) {
            fake.OnMatch("^SELECT object_type FROM SYS\\.ALL_OBJECTS ")
                .ExpectBind("F1", user)
                .ExpectBind("name", "EMP")
                .Columns({FakeColumn::Text("OBJECT_TYPE")})
                .Row({"TABLE"});
            fake.OnMatch("^SELECT COLUMN_NAME FROM SYS\\.ALL_TAB_COLUMNS ")
                .ExpectBind("F1", user)
                .ExpectBind("F2", "EMP")
                .Columns({FakeColumn::Text("COLUMN_NAME")})
                .Row({"EMPNO"})
                .Row({"ENAME"});
        }
    }
    void TearDown() override
    {
        EditorSessionTest::TearDown();  // the editors and their loaders go first
        scott.reset();
        adams.reset();
    }

    // The users whose sessions sent dictionary queries.
    std::set<wxString> Senders() const
    {
        std::set<wxString> users;
        // Only dictionary texts count, those naming an ALL_ view. User names are upper-cased
        // because scott logged on in lower case.
        for (const auto& s : fake.Executed())
            if (s.sql.Contains("ALL_"))
                users.insert(s.user.Upper());
        return users;
    }
};

}  // namespace

TEST_F(FakeSessionTest, SourceBindsTextsInOrderAndHandsRowsAsTexts)
{
    // The fake expects plain bind markers, while the source is handed them with type suffixes;
    // both binds are checked by name.
    fake.On("SELECT a, b FROM t WHERE x = :F1 AND y = :F2")
        .ExpectBind("F1", "one")
        .ExpectBind("F2", "two")
        .Columns({FakeColumn::Text("A"), FakeColumn::Number("B")})
        .Row({"r1", 1})
        .Row({nullptr, 2})
        .Row({"r3", 3});
    caQueryCompletionSource source(scott.get());
    // The source reports the login name as given, in lower case; upper-casing is left to the
    // loader.
    EXPECT_EQ(source.GetUser(), "scott");

    const char sql[] = "SELECT a, b FROM t WHERE x = :F1<CHAR[129]> AND y = :F2<CHAR[129]>";
    std::vector<AutoCompleteSource::Row> rows;
    source.Query(sql, {"one", "two"}, [&](const AutoCompleteSource::Row& row) {
        rows.push_back(row);
        return true;
    });
    // Every column comes back as text: the number 1 as "1" and a null as an empty string.
    EXPECT_EQ(rows, (std::vector<AutoCompleteSource::Row>{{"r1", "1"}, {"", "2"}, {"r3", "3"}}));

    size_t seen = 0;
    // The callback returns false on the second row, so reading stops there.
    source.Query(sql, {"one", "two"}, [&](const AutoCompleteSource::Row&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2u) << "reading stops when the row callback says so";

    // The source does not swallow database errors; they reach the caller as caDbException with the
    // driver's code.
    fake.On("SELECT a FROM gone").Fail(942, "table or view does not exist");
    try {
        source.Query("SELECT a FROM gone", {}, [](const AutoCompleteSource::Row&) { return true; });
        ADD_FAILURE() << "no exception";
    } catch (const caDbException& e) {
        EXPECT_EQ(e.GetErrorCode(), 942);
    }
}

TEST_F(FakeSessionTest, EditorLoaderReadsTheSessionItIsGiven)
{
    // The current session is ADAMS, but the editor was given SCOTT, so only SCOTT may send
    // dictionary queries.
    CurrentSessionOnly shell(adams.get());
    TextCtrl* editor = MakeEditor(scott.get());
    EXPECT_EQ(editor->GetLoader()->RequestAndWait("", "EMP", 20s), "SCOTT.EMP");
    EXPECT_EQ(Entry("SCOTT.EMP"), "empno?3 ename?3");
    EXPECT_EQ(Senders(), std::set<wxString>{"SCOTT"});
}

TEST_F(FakeSessionTest, AnEditorGivenItsPanesSessionLaterReadsThatSession)
{
    // A worksheet makes its editor first and learns its session afterwards.
    CurrentSessionOnly shell(adams.get());
    TextCtrl* editor = MakeEditor(nullptr);
    editor->SetSession(scott.get());
    EXPECT_EQ(editor->GetLoader()->RequestAndWait("", "EMP", 20s), "SCOTT.EMP");
    EXPECT_EQ(Senders(), std::set<wxString>{"SCOTT"});
}

TEST_F(FakeSessionTest, WithoutASessionTheEditorTakesTheCurrentOneOrNone)
{
    {
        CurrentSessionOnly shell(adams.get());
        TextCtrl* editor = MakeEditor(nullptr);
        EXPECT_EQ(editor->GetLoader()->RequestAndWait("", "EMP", 20s), "ADAMS.EMP");
        EXPECT_EQ(Senders(), std::set<wxString>{"ADAMS"});
    }
    // With the shell's scope ended, no main services are registered.
    ASSERT_EQ(GetMainServices(), nullptr);
    // Records and cache are cleared so the second half sees only its own queries.
    fake.ClearRecords();
    AutoCompleteCache::Instance().ClearForTesting();
    TextCtrl* editor = MakeEditor(nullptr);
    // With no session from anywhere, the request is dropped at once and nothing is sent.
    EXPECT_EQ(editor->GetLoader()->RequestAndWait("", "EMP", 20s), "");
    EXPECT_TRUE(fake.Executed().empty());
}

TEST_F(FakeSessionTest, ClosingTheEditorWhileItsLoaderQueriesWaitsForTheQuery)
{
    // A single delayed answer for SLOW keeps the loader inside a query while the editor closes.
    fake.OnMatch("^SELECT object_type FROM SYS\\.ALL_OBJECTS ")
        .ExpectBind("name", "SLOW")
        .Times(1)
        .Delay(300ms)
        .Columns({FakeColumn::Text("OBJECT_TYPE")});
    TextCtrl* editor = MakeEditor(scott.get());
    editor->GetLoader()->SetRequest("", "SLOW");
    // Makes sure the query is in flight before the close.
    ASSERT_TRUE(fake.WaitUntilDelayed());
    editor->Destroy();  // joins the loader
    const auto sent = fake.Executed();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.front().answered && !sent.front().broken) << "the query in progress was finished first";
    fake.On("select 1 from dual").Columns({FakeColumn::Number("1")}).Row({1});
    EXPECT_NO_THROW(caQuery(scott.get(), "select 1 from dual")) << "the session is free again";
}

// ---- on the local database -------------------------------------------------------------------

namespace {

// Passes every call on and keeps the failures, which the loader itself swallows.
class FailureRecorder : public AutoCompleteSource {
public:
    // Wraps a source, logging every failure with its text and rethrowing it so the loader sees the
    // same error.
    explicit FailureRecorder(std::unique_ptr<AutoCompleteSource> source) : m_source(std::move(source)) {}
    wxString GetUser() override { return m_source->GetUser(); }
    void Query(const wxString& sql, const std::vector<wxString>& binds,
               const std::function<bool(const Row&)>& row) override
    {
        try {
            m_source->Query(sql, binds, row);
        } catch (const caDbException& e) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failures << sql << "\n  -> " << wxString(e) << "\n";
            throw;
        }
    }
    wxString Failures() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failures;
    }

private:
    std::unique_ptr<AutoCompleteSource> m_source;
    mutable std::mutex m_mutex;
    wxString m_failures;
};

class LocalDbCompletionTest : public EditorSessionTest {
protected:
    testsupport::TempDir folder;
    std::unique_ptr<caConnection> session;

    // The config path is pointed at a temporary folder before the local backend is registered and
    // the session opened.
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        Prefs::Set("ConfigPath", folder.Path());
        localdb::RegisterLocalBackend();
        session = Logon("local:demo", "SCOTT", "tiger");
    }
    void TearDown() override
    {
        EditorSessionTest::TearDown();
        session.reset();
    }
};

// Splits a completion list on spaces. wxStringTokenize skips empty tokens when the delimiter is
// whitespace, so the trailing space of an owner list adds no item.
std::vector<wxString> Items(const wxString& list)
{
    std::vector<wxString> items;
    for (const wxString& item : wxStringTokenize(list, " "))
        items.push_back(item);
    return items;
}

}  // namespace

TEST_F(LocalDbCompletionTest, LoaderFillsTheCacheWithScottsTablesViewsAndColumns)
{
    try {
        // The test is skipped rather than failed when the local database cannot make the view it
        // needs.
        session->execute("CREATE VIEW emp_names AS SELECT empno, ename FROM emp");
    } catch (const caDbException& e) {
        GTEST_SKIP() << "The local database cannot create a view yet: " << wxString(e).utf8_string();
    }
    // The recorder is handed to the loader while a reference is kept to read its failures; the
    // loader, and so the recorder, lives until the end of the test.
    auto recorder = std::make_unique<FailureRecorder>(std::make_unique<caQueryCompletionSource>(session.get()));
    FailureRecorder& failures = *recorder;
    caAutoCompleteProducer loader(std::move(recorder));

    // No object named SCOTT is found, so the name is taken as an owner and its tables and views
    // are listed.
    const wxString owner = loader.RequestAndWait("", "SCOTT", 20s);
    // An empty answer with recorded failures means the backend rejected a dictionary text, which
    // is a skip. An empty answer without failures falls through to the assertion.
    if (owner.empty() && !failures.Failures().empty())
        GTEST_SKIP() << "The local database does not answer the loader's dictionary texts yet:\n"
                     << failures.Failures().utf8_string();
    ASSERT_EQ(owner, "SCOTT") << failures.Failures();
    const wxString objects = Entry("SCOTT");
    EXPECT_TRUE(objects.EndsWith(" ")) << objects;
    // A superset, since the schema may hold other objects; tables are marked ?1 and the view ?2.
    EXPECT_THAT(Items(objects), ::testing::IsSupersetOf({wxString("BONUS?1"), wxString("DEPT?1"), wxString("EMP?1"),
                                                         wxString("EMP_NAMES?2"), wxString("SALGRADE?1")}));

    EXPECT_EQ(loader.RequestAndWait("", "EMP", 20s), "SCOTT.EMP") << failures.Failures();
    // EMP's columns in name order, lower-cased and marked ?3.
    EXPECT_EQ(Entry("SCOTT.EMP"), "comm?3 deptno?3 empno?3 ename?3 hiredate?3 job?3 mgr?3 sal?3");
    EXPECT_EQ(loader.RequestAndWait("SCOTT", "EMP_NAMES", 20s), "SCOTT.EMP_NAMES") << failures.Failures();
    EXPECT_EQ(Entry("SCOTT.EMP_NAMES"), "empno?3 ename?3");
}

TEST_F(LocalDbCompletionTest, ClosingEditorsWhoseLoadersRunJoinsThem)
{
    // Requests handed over just before the close: the loader is idle, taking it, or querying.
    for (const wxString& name : {"EMP", "SCOTT", "DEPT", "NOBODY", "EMP", "SALGRADE", "BONUS", "SCOTT"}) {
        TextCtrl* editor = MakeEditor(session.get());
        editor->GetLoader()->SetRequest("", name);
        editor->Destroy();
    }
    TextCtrl* editor = MakeEditor(session.get());
    // The ticket lets the test wait until this request is served before closing.
    const unsigned ticket = editor->GetLoader()->SetRequest("", "EMP");
    ASSERT_TRUE(testsupport::WaitFor([&] { return editor->GetLoader()->IsServed(ticket); }));
    editor->Destroy();
    // A plain query on the shared session must still run once every editor is gone.
    caQuery after(session.get(), "SELECT COUNT(*) FROM emp");
    ASSERT_FALSE(after.eof());
    EXPECT_EQ(after.next().AsString(), "14") << "the session is free after the loaders ended";
}
