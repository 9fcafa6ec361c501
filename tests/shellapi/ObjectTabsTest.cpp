/*
 * Tests how OpenObjectOnTab and ActivateObjectTab open, reuse and find schema-object pages in the
 * FakeShell's notebooks. SetUp swaps three editor registrations in caPageKinds for factories that
 * build test panels and count how many they build. TearDown puts the earlier registrations back,
 * so each test starts from the registry as it was. The tests cover several cases. One is reusing
 * an open page, and another is which object types share one page. Others cover which types open
 * nothing and the error for an editor with no registration. The rest cover what happens with no
 * main services and which class name each object type maps to.
 */
#include "ShellFakes.h"

#include "app/api/TabCtrl.h"
#include "app/api/caPageKinds.h"

#include <gtest/gtest.h>

using namespace shellfakes;

namespace {

// Registers our own page classes as the table, PL/SQL and user editors.
class ObjectTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The PL/SQL editor is built as the derived TestOtherObjectPanel, so activation by the
        // base class can be checked against a subclass; the other two build TestObjectPanel.
        Register("caTablePanel", CLASSINFO(TestObjectPanel));
        Register("caPLSQLeditor", CLASSINFO(TestOtherObjectPanel));
        Register("caUserPanel", CLASSINFO(TestObjectPanel));
        // The first notebook added becomes the shell's current one, so every OpenObjectOnTab here
        // lands in it unless a test calls shell.Select.
        notebook = shell.AddNotebook();
    }
    void TearDown() override
    {
        // Each class was registered once in SetUp, so putting back the kind that SetObjectPanel
        // returned then restores every one of them.
        for (auto& [name, kind] : m_previous)
            caPageKinds::SetObjectPanel(name, kind);
    }
    void Register(const wxString& className, const wxClassInfo* info)
    {
        caPageKinds::ObjectPanelKind kind;
        kind.classInfo = info;
        // Each call of the factory increments created, which is how the tests tell a new page from
        // a reused one; the panel class is chosen by comparing info with
        // CLASSINFO(TestOtherObjectPanel).
        kind.create = [this, info](wxWindow* parent, const caObjectId& object) -> wxWindow* {
            ++created;
            if (info == CLASSINFO(TestOtherObjectPanel))
                return new TestOtherObjectPanel(parent, object);
            return new TestObjectPanel(parent, object);
        };
        // SetObjectPanel returns the kind registered before, which is kept for TearDown.
        m_previous.emplace_back(className, caPageKinds::SetObjectPanel(className, kind));
    }
    // Opens a throw-away page so that reuse must select the earlier one again.
    void SelectSomethingElse() { notebook->AddToolPanel(new TestToolPanel(notebook)); }
    wxString SelectedObjectName() const
    {
        auto* page = dynamic_cast<caDocumentPage*>(notebook->GetPage(notebook->GetSelection()));
        // Formats the selected object as owner.name, e.g. SCOTT.EMP; a selected page that is not a
        // caDocumentPage gives an empty string.
        return page ? page->GetObject().owner + "." + page->GetObject().name : wxString();
    }

    FakeShell shell;
    TabCtrl* notebook = nullptr;
    // gtest builds a new fixture for each test, so this count starts at 0 every time.
    int created = 0;

private:
    std::vector<std::pair<wxString, caPageKinds::ObjectPanelKind>> m_previous;
};

TEST_F(ObjectTabsTest, OpeningTheSameObjectAgainSelectsItsPage)
{
    OpenObjectOnTab(Object("SCOTT", "EMP", caOT_TABLE));
    SelectSomethingElse();
    OpenObjectOnTab(Object("SCOTT", "EMP", caOT_TABLE));
    // The second open builds nothing. It selects index 0 again, and the page count of 2 is that
    // page plus the throw-away tool page.
    EXPECT_EQ(1, created);
    EXPECT_EQ(2u, notebook->GetPageCount());
    EXPECT_EQ(0, notebook->GetSelection());
}

TEST_F(ObjectTabsTest, SameNameOfAnotherOwnerGetsItsOwnPage)
{
    OpenObjectOnTab(Object("HR", "EMP", caOT_TABLE));
    OpenObjectOnTab(Object("SCOTT", "EMP", caOT_TABLE));
    EXPECT_EQ(2, created);
    EXPECT_EQ("SCOTT.EMP", SelectedObjectName());
    // Reopening HR.EMP builds nothing and selects the HR page, so the owner as well as the name
    // decides which page is reused.
    OpenObjectOnTab(Object("HR", "EMP", caOT_TABLE));
    EXPECT_EQ(2, created);
    EXPECT_EQ("HR.EMP", SelectedObjectName());
}

TEST_F(ObjectTabsTest, PackageSpecAndBodyShareOnePageOtherKindsDoNot)
{
    OpenObjectOnTab(Object("SCOTT", "P", caOT_PACKAGE));
    SelectSomethingElse();
    // The PACKAGE_BODY finds the page opened for the PACKAGE of the same name, so created stays 1
    // and index 0 is selected.
    OpenObjectOnTab(Object("SCOTT", "P", caOT_PACKAGE_BODY));
    EXPECT_EQ(1, created);
    EXPECT_EQ(0, notebook->GetSelection());

    OpenObjectOnTab(Object("SCOTT", "T", caOT_TYPE_BODY));
    // The TYPE opened after its TYPE_BODY also reuses that page, so created stays 2. A procedure
    // and a function with the same name each get their own page, which takes created to 3 and then
    // to 4.
    OpenObjectOnTab(Object("SCOTT", "T", caOT_TYPE));
    EXPECT_EQ(2, created);

    OpenObjectOnTab(Object("SCOTT", "F", caOT_PROCEDURE));
    OpenObjectOnTab(Object("SCOTT", "F", caOT_FUNCTION));
    EXPECT_EQ(4, created);
}

TEST_F(ObjectTabsTest, UsersAlwaysOpenANewPage)
{
    OpenObjectOnTab(Object("", "SCOTT", caOT_USER));
    // A user has an empty owner; opening the same user again builds a second page instead of
    // selecting the first.
    OpenObjectOnTab(Object("", "SCOTT", caOT_USER));
    EXPECT_EQ(2, created);
    EXPECT_EQ(2u, notebook->GetPageCount());
}

TEST_F(ObjectTabsTest, TypesWithoutAnEditorOpenNothing)
{
    OutputRecorder output;
    // These are the type values that the rule table below maps to an empty class name, plus -1.
    // For these, no page is built and the Output pane stays silent, unlike the case of an
    // unregistered editor.
    for (int type : {0, 13, 19, 20, 22, 28, 33, -1})
        OpenObjectOnTab(Object("SCOTT", "X", type));
    EXPECT_EQ(0, created);
    EXPECT_EQ(0u, notebook->GetPageCount());
    EXPECT_TRUE(output.messages.empty());
}

TEST_F(ObjectTabsTest, AnEditorNobodyRegisteredOpensNothingAndSaysSo)
{
    OutputRecorder output;
    // Only the table, PL/SQL and user classes are registered in this fixture, so the sequence
    // editor finds no factory. The open reports exactly one error, ending with the type, owner and
    // name.
    OpenObjectOnTab(Object("SCOTT", "EMP_SEQ", caOT_SEQUENCE));
    EXPECT_EQ(0u, notebook->GetPageCount());
    ASSERT_EQ(1u, output.messages.size());
    EXPECT_EQ(Output::Error, output.messages[0].level);
    EXPECT_TRUE(output.messages[0].text.EndsWith("The editor of SEQUENCE SCOTT.EMP_SEQ is not available."))
        << output.messages[0].text;
}

TEST_F(ObjectTabsTest, ActivateLooksOnlyAtPagesOfTheClassInTheCurrentSession)
{
    // A tool page that shows SCOTT.EMP. Activating with TestObjectPanel's class fails because the
    // page is not of that class, and activating with TestToolPanel's class succeeds.
    notebook->AddToolPanel(new TestToolPanel(notebook, Object("SCOTT", "EMP", caOT_TABLE)));
    EXPECT_FALSE(ActivateObjectTab(CLASSINFO(TestObjectPanel), Object("SCOTT", "EMP", caOT_TABLE)));
    EXPECT_TRUE(ActivateObjectTab(CLASSINFO(TestToolPanel), Object("SCOTT", "EMP", caOT_TABLE)));
    // A derived class is a kind of its base class.
    notebook->AddObjectPanel(new TestOtherObjectPanel(notebook, Object("SCOTT", "P", caOT_PACKAGE)));
    SelectSomethingElse();
    // The package page sits at index 1 and was built as TestOtherObjectPanel. Asking for its body
    // with the base class finds it, which combines subclass matching with spec and body sharing.
    EXPECT_TRUE(ActivateObjectTab(CLASSINFO(TestObjectPanel), Object("SCOTT", "P", caOT_PACKAGE_BODY)));
    EXPECT_EQ(1, notebook->GetSelection());

    TabCtrl* other = shell.AddNotebook();
    shell.Select(other);
    // With the empty second notebook current, the EMP page in the first notebook is not found. The
    // open that follows builds its page in the current notebook.
    EXPECT_FALSE(ActivateObjectTab(CLASSINFO(TestToolPanel), Object("SCOTT", "EMP", caOT_TABLE)));
    OpenObjectOnTab(Object("SCOTT", "EMP", caOT_TABLE));
    EXPECT_EQ(1u, other->GetPageCount());
}

TEST(ObjectTabsWithoutShell, NothingHappensWithoutASession)
{
    // With the main services cleared, activation returns false and the open must not act; the
    // previous services are put back for later tests.
    caMainServices* previous = SetMainServices(nullptr);
    EXPECT_FALSE(ActivateObjectTab(CLASSINFO(TestObjectPanel), caObjectId()));
    OpenObjectOnTab(Object("SCOTT", "EMP", caOT_TABLE));
    SetMainServices(previous);
}

TEST(ObjectTabsRules, EditorClassPerType)
{
    const struct {
        int type;
        const char* cls;
    } cases[] = {
        {1, "caTablePanel"},      {2, "caClusterPanel"},    {3, "caViewPanel"},     {4, "caPLSQLeditor"},
        {5, "caSequencePanel"},   {6, "caPLSQLeditor"},     {7, "caPLSQLeditor"},   {8, "caPLSQLeditor"},
        {9, "caPLSQLeditor"},     {10, "caCollectionPanel"}, {11, "caPLSQLeditor"}, {12, "caTriggerPanel"},
        {13, ""},                 {14, "caConstraintPanel"}, {15, "caConstraintPanel"}, {16, "caConstraintPanel"},
        {17, "caConstraintPanel"}, {18, "caIndexPanel"},     {19, ""},              {20, ""},
        {21, "caSynonymPanel"},   {22, ""},                 {23, "caDBLinkPanel"},  {24, "caMatViewPanel"},
        {25, "caUserPanel"},      {26, "caMvLogPanel"},     {27, "caPLSQLeditor"},  {28, ""},
        {0, ""},                  {-5, ""},                 {33, ""},
    };
    // ObjectPanelClassName does not depend on registration. The type is streamed into the failure
    // message so that a failing row can be named.
    for (const auto& c : cases)
        EXPECT_EQ(c.cls, ObjectPanelClassName(c.type)) << c.type;
}

}  // namespace
