/*
 * Tests TabCtrl's worksheet opening, its tab captions, its modified mark and its help-page
 * lookups. SetUp replaces the worksheet factory in caPageKinds with one that records each request
 * and returns an empty TestToolPanel. It also adds a notebook tied to a fixture-owned session, and
 * TearDown restores the earlier factory. Untitled numbers are checked relative to the first number
 * a test sees, because the counter continues across notebooks, so the tests do not depend on its
 * starting value. The static tests feed class-name chains and object types straight into TabCtrl's
 * caption, caption-name and help-page rules.
 */
#include "ShellFakes.h"

#include "app/api/TabCtrl.h"
#include "app/api/caPageKinds.h"

#include <gtest/gtest.h>

using namespace shellfakes;

namespace {

// A worksheet of our own: remembers how it was asked to open.
struct SheetCall {
    // The session of the notebook that asked; null for a notebook added without one.
    caConnection* session;
    wxString filePath;
    // True when OpenSqlEditor was given a second argument, as the recovery cases show.
    bool recovery;
};

class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = caPageKinds::SetWorksheet([this](wxWindow* parent, caConnection* session, const wxString& path,
                                                      bool recovery) -> caPanelBase* {
            // The request is recorded before the panel is built, so calls stays in step with the
            // worksheets opened.
            calls.push_back({session, path, recovery});
            return new TestToolPanel(parent);
        });
        // This notebook passes session to the factory; notebooks added later without one pass
        // null.
        notebook = shell.AddNotebook(session);
    }
    void TearDown() override { caPageKinds::SetWorksheet(m_previous); }

    wxString Caption(TabCtrl* book = nullptr) const
    {
        // Reads the caption of the selected page, so a page must be selected.
        book = book ? book : notebook;
        return book->GetPageText(book->GetSelection());
    }
    // The number in "SQL Editor: Untitled<n>.sql".
    static long UntitledNumber(const wxString& caption)
    {
        long n = -1;
        wxString rest;
        // E.g. "SQL Editor: Untitled12.sql" leaves rest as "12.sql", RemoveLast(4) gives "12" and
        // n becomes 12; a caption not of that shape keeps -1.
        if (caption.StartsWith("SQL Editor: Untitled", &rest) && rest.EndsWith(".sql"))
            rest.RemoveLast(4).ToLong(&n);
        return n;
    }

    int sessionTag = 0;
    // A non-null address compared against SheetCall::session in the checks.
    caConnection* session = reinterpret_cast<caConnection*>(&sessionTag);
    FakeShell shell;
    TabCtrl* notebook = nullptr;
    std::vector<SheetCall> calls;

private:
    caPageKinds::WorksheetFactory m_previous;
};

TEST_F(TabCtrlTest, UntitledWorksheetsCountUpAcrossSessions)
{
    ASSERT_TRUE(notebook->OpenSqlEditor());
    const long first = UntitledNumber(Caption());
    // The first number is whatever the shared counter holds at this point; only the steps after it
    // are checked.
    ASSERT_GT(first, 0) << Caption();
    notebook->OpenSqlEditor();
    EXPECT_EQ(wxString::Format("SQL Editor: Untitled%ld.sql", first + 1), Caption());
    notebook->OpenSqlEditor();
    EXPECT_EQ(wxString::Format("SQL Editor: Untitled%ld.sql", first + 2), Caption());
    EXPECT_EQ(3u, notebook->GetPageCount());
    EXPECT_EQ(2, notebook->GetSelection());

    TabCtrl* other = shell.AddNotebook();
    other->OpenSqlEditor();
    // The new notebook continues at first + 3 instead of starting over, so the numbers run across
    // notebooks.
    EXPECT_EQ(wxString::Format("SQL Editor: Untitled%ld.sql", first + 3), Caption(other));

    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ(session, calls[0].session);
    EXPECT_TRUE(calls[0].filePath.empty());
    EXPECT_FALSE(calls[0].recovery);
    // The second notebook was added without a session, so its worksheet request carries null.
    EXPECT_EQ(nullptr, calls[3].session);
}

TEST_F(TabCtrlTest, FilesAndRecoveryCopiesAreNamedByTheirFileAndUseUpANumber)
{
    notebook->OpenSqlEditor();
    const long first = UntitledNumber(Caption());

    // A path with backslashes and a path with slashes (below) both yield only the file name.
    notebook->OpenSqlEditor("C:\\sql\\a.sql");
    EXPECT_EQ("SQL Editor: a.sql", Caption());
    notebook->OpenSqlEditor("/home/u/b.sql");
    EXPECT_EQ("SQL Editor: b.sql", Caption());
    // With a second argument, the first is the recovery file handed to the factory. The caption
    // shows the second argument followed by (Recover), whether it is a path or an object name.
    notebook->OpenSqlEditor("/cfg/~rc3.tmp", "C:\\sql\\a.sql");
    EXPECT_EQ("SQL Editor: a.sql(Recover)", Caption());
    notebook->OpenSqlEditor("/cfg/~rc4.tmp", "SCOTT.EMP");
    EXPECT_EQ("SQL Editor: SCOTT.EMP(Recover)", Caption());

    // calls[1] is the plain file open and calls[3] the first recovery open; only the recovery open
    // has the flag set.
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ("C:\\sql\\a.sql", calls[1].filePath);
    EXPECT_FALSE(calls[1].recovery);
    EXPECT_EQ("/cfg/~rc3.tmp", calls[3].filePath);
    EXPECT_TRUE(calls[3].recovery);

    notebook->OpenSqlEditor();
    // The four file and recovery opens took first + 1 to first + 4, so the next Untitled is first
    // + 5.
    EXPECT_EQ(first + 5, UntitledNumber(Caption()));
    // SetUntitledCaption gives the current page a fresh number without opening a page, as the page
    // count of 6 shows.
    notebook->SetUntitledCaption();
    EXPECT_EQ(first + 6, UntitledNumber(Caption()));
    EXPECT_EQ(6u, notebook->GetPageCount());
}

TEST_F(TabCtrlTest, WithoutAWorksheetNothingOpensAndTheOutputPaneSaysWhy)
{
    // An empty factory makes OpenSqlEditor return null and report an error. If an assertion below
    // ends the test early, TearDown still restores the factory saved in SetUp.
    caPageKinds::WorksheetFactory sheet = caPageKinds::SetWorksheet({});
    OutputRecorder output;
    EXPECT_EQ(nullptr, notebook->OpenSqlEditor());
    EXPECT_EQ(0u, notebook->GetPageCount());
    ASSERT_EQ(1u, output.messages.size());
    EXPECT_EQ(Output::Error, output.messages[0].level);
    EXPECT_TRUE(output.messages[0].text.EndsWith("The SQL worksheet is not available.")) << output.messages[0].text;
    caPageKinds::SetWorksheet(sheet);

    // No number was used up by the failed open.
    notebook->OpenSqlEditor();
    const long n = UntitledNumber(Caption());
    notebook->OpenSqlEditor();
    EXPECT_EQ(n + 1, UntitledNumber(Caption()));
}

TEST_F(TabCtrlTest, ModifiedMarkIsPutOnce)
{
    notebook->OpenSqlEditor("/x/a.sql");
    // The first call adds the asterisk and returns true; the second finds it already there,
    // returns false and leaves the caption as it was.
    EXPECT_TRUE(notebook->MarkCurrentModified());
    EXPECT_EQ("SQL Editor: a.sql*", Caption());
    EXPECT_FALSE(notebook->MarkCurrentModified());
    EXPECT_EQ("SQL Editor: a.sql*", Caption());
    // The caption name drops the "SQL Editor: " prefix and the asterisk.
    EXPECT_EQ("a.sql", notebook->GetCurrentCaptionName());

    TabCtrl* empty = shell.AddNotebook();
    // A notebook with no pages: marking returns false, and both the caption name and the help page
    // come back empty.
    EXPECT_FALSE(empty->MarkCurrentModified());
    EXPECT_TRUE(empty->GetCurrentCaptionName().empty());
    EXPECT_TRUE(empty->GetHelpPage().empty());
}

TEST(TabCtrlCaptions, CaptionNames)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"SQL Editor: a.sql*", "a.sql"},
        {"SQL Editor: Untitled1.sql", "Untitled1.sql"},
        {"SQL Editor:    b.sql", "b.sql"},
        {"SQL Editor: a.sql(Recover)", "a.sql(Recover)"},
        {"Table - EMP", ""},
        {"Table - EMP*", ""},
        {"x: y:z", "y:z"},
        {"", ""},
        {"*", ""},
    };
    // The rows show that the name is the text after the first colon, with leading spaces and a
    // trailing asterisk removed; a caption with no colon, e.g. "Table - EMP", gives an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(c.name, TabCtrl::CaptionName(c.caption)) << c.caption;
}

TEST(TabCtrlCaptions, ObjectPanelPrefixesByClassAndType)
{
    using Chain = std::vector<wxString>;
    const struct {
        Chain chain;
        int type;
        const char* prefix;
    } cases[] = {
        {{"caViewPanel", "caObjectPanel"}, 3, "View - "},
        {{"caMatViewPanel", "caObjectPanel"}, 24, "MView - "},
        {{"caMvLogPanel"}, 26, "MView Log - "},
        {{"caClusterPanel"}, 2, "Cluster - "},
        {{"caSequencePanel"}, 5, "Sequence - "},
        {{"caUserPanel"}, 25, "User - "},
        {{"caSynonymPanel"}, 21, "Synonym - "},
        {{"caDBLinkPanel"}, 23, "DB Link - "},
        {{"caTablePanel", "caObjectPanel", "wxPanel"}, 1, "Table - "},
        {{"caTriggerPanel"}, 12, "Trigger - "},
        {{"caConstraintPanel"}, 14, "Constraint - "},
        {{"caIndexPanel"}, 18, "Index - "},
        {{"caCollectionPanel"}, 10, "Collection - "},
        {{"caDbaSession"}, 0, "Session Admin "},
        {{"caDbaStorage"}, 0, "Storage Admin "},
        {{"caPLSQLeditor"}, 4, "PROCEDURE - "},
        {{"caPLSQLeditor"}, 6, "PACKAGE - "},
        {{"caPLSQLeditor"}, 7, "PACKAGE - "},
        {{"caPLSQLeditor"}, 8, "TYPE - "},
        {{"caPLSQLeditor"}, 9, "TYPE - "},
        {{"caPLSQLeditor"}, 11, "FUNCTION - "},
        {{"caPLSQLeditor"}, 27, "Java Source - "},
        {{"caPLSQLeditor"}, 1, ""},
        {{"caObjectPanel"}, 1, ""},
        // A class derived from a listed one takes its row.
        {{"myTablePanel", "caTablePanel"}, 1, "Table - "},
        {{}, 1, ""},
    };
    // Chains run from the most derived class to its bases, and a listed class further up still
    // decides, so myTablePanel takes caTablePanel's row. For caPLSQLeditor the prefix depends on
    // the type, and type 1 gives an empty prefix; an empty chain also gives one.
    for (const auto& c : cases)
        EXPECT_EQ(c.prefix, TabCtrl::ObjectCaptionPrefix(c.chain, c.type))
            << (c.chain.empty() ? wxString("-") : c.chain[0]) << " " << c.type;
}

TEST(TabCtrlCaptions, ToolPanelTitlesByClass)
{
    const struct {
        const char* cls;
        const char* title;
    } cases[] = {
        {"caPLSQLrun", "Execute Console - "},   {"caQBuilderPanel", "Query Builder"},
        {"caExplainPanel", "Explain Plan"},     {"caSearchObject", "Find Objects"},
        {"caSearchCodePanel", "Source Code Search"}, {"caSearchRecyclePanel", "Find Recycle Bin"},
        {"caProfiler", "PLSQL Profiler"},       {"caJobs", "Jobs Manager"},
        {"caDebugPanel", "Debugger"},           {"caInvalidObjects", "Compile Invalid Objects"},
        {"caImpTextPanel", "Import Text File"}, {"caSqlWindow", ""},
        {"caPanelBase", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title, TabCtrl::ToolCaptionTitle({c.cls, "caPanelBase", "wxPanel"})) << c.cls;
}

TEST(TabCtrlCaptions, HelpPagesByObjectTypeAndToolClass)
{
    const struct {
        const char* cls;
        bool objectPanel;
        int type;
        const char* page;
    } cases[] = {
        {"caTablePanel", true, 1, "table"},
        {"caClusterPanel", true, 2, "cluster"},
        {"caViewPanel", true, 3, "view"},
        {"caSequencePanel", true, 5, "sequence"},
        {"caTriggerPanel", true, 12, "trigger"},
        {"caSynonymPanel", true, 21, "synonym"},
        {"caDBLinkPanel", true, 23, "database_link"},
        {"caMatViewPanel", true, 24, "materialized_view"},
        {"caPLSQLeditor", true, 4, ""},
        {"caPLSQLeditor", true, 6, ""},
        {"caPLSQLeditor", true, 7, ""},
        {"caPLSQLeditor", true, 8, ""},
        {"caPLSQLeditor", true, 9, ""},
        {"caPLSQLeditor", true, 11, ""},
        {"caUserPanel", true, 25, ""},
        {"caIndexPanel", true, 18, ""},
        {"caDbaSession", true, 0, "session"},
        {"caDbaStorage", true, 0, ""},
        {"caExplainPanel", false, 0, "explain"},
        {"caSearchObject", false, 0, "searchcode"},
        {"caSqlWindow", false, 0, "sqleditor"},
        {"caJobs", false, 0, "jobmanager"},
        {"caProfiler", false, 0, "profiler"},
        {"caPLSQLrun", false, 6, "execute_console"},
        {"caSearchCodePanel", false, 0, ""},
        {"caQBuilderPanel", false, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.page, TabCtrl::HelpPageName({c.cls}, c.objectPanel, c.type)) << c.cls << " " << c.type;
}

TEST_F(TabCtrlTest, PagesAreCaptionedByTheirObjectAndSelected)
{
    caObjectId emp;
    emp.name = "EMP";
    emp.owner = "SCOTT";
    emp.type = caOT_TABLE;
    notebook->AddObjectPanel(new TestObjectPanel(notebook, emp));
    notebook->AddToolPanel(new TestToolPanel(notebook, emp));
    notebook->AddToolPanel(new TestToolPanel(notebook));
    ASSERT_EQ(3u, notebook->GetPageCount());
    // Classes that are not in the caption tables get no prefix or title.
    EXPECT_EQ("EMP", notebook->GetPageText(0));
    EXPECT_EQ("EMP", notebook->GetPageText(1));
    // The tool page without an object gets an empty caption.
    EXPECT_EQ("", notebook->GetPageText(2));
    // The page added last is the one selected.
    EXPECT_EQ(2, notebook->GetSelection());
    EXPECT_TRUE(notebook->GetHelpPage().empty());

    // ClassChain lists the page's own class first and then its bases, as the first three names
    // show.
    const std::vector<wxString> chain = TabCtrl::ClassChain(notebook->GetPage(2));
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ((std::vector<wxString>{"TestToolPanel", "caPanelBase", "wxPanel"}),
              std::vector<wxString>(chain.begin(), chain.begin() + 3));
}

}  // namespace
