// The main window's services for the other subsystems: the debugger pane and the breakpoint
// markers of the current session's editors.
#include "MainFrameFixture.h"

#include "app/api/TabCtrl.h"
#include "editor/TextCtrl.h"

#include <wx/panel.h>

namespace {

// A page of a given kind whose editor is the program's own.
class EditorPage : public caPanelBase {
public:
    EditorPage(wxWindow* parent, std::vector<const char*> kinds) : caPanelBase(parent, wxID_ANY, caObjectId())
    {
        const wxClassInfo* base = CLASSINFO(caPanelBase);
        // The kinds run most derived first, so they are walked in reverse to build the chain from
        // caPanelBase outward. {"caPLSQLeditor", "caObjectPanel"} makes caObjectPanel derive from
        // caPanelBase, then caPLSQLeditor from caObjectPanel.
        for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
            base = apptest::KindInfo(*it, base);
        m_info = const_cast<wxClassInfo*>(base);
        CreateControls();
    }
    wxClassInfo* GetClassInfo() const override { return m_info; }
    void CreateControls() override
    {
        m_editor = new TextCtrl(this, wxGetTopLevelParent(this));
        m_editor->AddText("line 1\nline 2\nline 3\n");
        // Every page starts with a breakpoint on line index 1, so the test can tell which editors
        // were cleared.
        m_editor->ToggleBreakpoint(1);
    }
    wxWindow* GetEditor() override { return m_editor; }
    TextCtrl* Editor() const { return m_editor; }

private:
    wxClassInfo* m_info = nullptr;
    TextCtrl* m_editor = nullptr;
};

class MainWindowServicesTest : public apptest::MainFrameTest {};

TEST_F(MainWindowServicesTest, TheDebuggerPaneIsHiddenNotDestroyed)
{
    Open();
    frame->ShowDebuggerPane(true);  // no pane yet: nothing to show
    EXPECT_FALSE(Pane("Debugger").IsOk());

    auto* panel = new wxPanel(frame);
    // The pane is added hidden under the name "Debugger", the pane the earlier call found no trace
    // of.
    frame->GetPaneManager().AddPane(panel, wxAuiPaneInfo().Name("Debugger").Caption("Debugger").Hide());
    frame->ShowDebuggerPane(true);
    EXPECT_TRUE(Pane("Debugger").IsShown());
    frame->ShowDebuggerPane(false);
    EXPECT_FALSE(Pane("Debugger").IsShown());
    // The pane still holds the same panel after being hidden, so hiding did not replace or destroy
    // it.
    EXPECT_EQ(panel, Pane("Debugger").window);
}

TEST_F(MainWindowServicesTest, DebugMarkersAreClearedInTheCurrentSessionsSourceEditors)
{
    Open();
    TabCtrl* other = OpenSession("HR@local:demo(1)");
    auto* otherUnit = new EditorPage(other, {"caPLSQLeditor", "caObjectPanel"});
    other->AddPage(otherUnit, "PROCEDURE - P");
    // The test relies on the session opened last being the current one, which makes "other" the
    // session that must be left alone.
    TabCtrl* current = OpenSession("SCOTT@local:demo(2)");
    auto* unit = new EditorPage(current, {"caPLSQLeditor", "caObjectPanel"});
    auto* trigger = new EditorPage(current, {"caTriggerPanel", "caObjectPanel"});
    auto* explain = new EditorPage(current, {"caExplainPanel"});
    current->AddPage(unit, "PROCEDURE - P");
    current->AddPage(trigger, "Trigger - T");
    current->AddPage(explain, "Explain Plan");

    // Only the object source pages of the current session lose their markers. The explain page and
    // the other session keep theirs.
    frame->ClearDebugMarkers();
    EXPECT_FALSE(unit->Editor()->HasBreakpoint(1));
    EXPECT_FALSE(trigger->Editor()->HasBreakpoint(1));
    EXPECT_TRUE(explain->Editor()->HasBreakpoint(1));    // not a source editor
    EXPECT_TRUE(otherUnit->Editor()->HasBreakpoint(1));  // another session
}

}  // namespace
