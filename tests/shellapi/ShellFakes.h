// Stand-ins for the tests of the shell's interfaces: a main window that is just a frame
// with one session notebook, recorders of the Output pane and of the toolkit's log, and
// page classes of our own.
#pragma once
#include "app/api/TabCtrl.h"
#include "app/api/caMainServices.h"
#include "app/api/caPanelBase.h"
#include "support/OutputRecorder.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <vector>

namespace shellfakes {

using testsupport::OutputRecorder;

// A record of an existing object.
inline caObjectId Object(const char* owner, const char* name, int type)
{
    caObjectId id;
    id.owner = owner;
    id.name = name;
    id.type = type;
    return id;
}

// Stands for the main window: the current session notebook is the one given by Select.
class FakeShell : public caMainServices {
public:
    FakeShell();
    ~FakeShell() override;

    // A new session notebook in the frame; the first one becomes current.
    TabCtrl* AddNotebook(caConnection* session = nullptr);
    void Select(TabCtrl* notebook) { m_current = notebook; }

    wxFrame* GetFrame() override { return m_frame; }
    wxAuiManager& GetPaneManager() override { return m_mgr; }
    caConnection* GetCurrentConnection() override { return m_current ? m_current->GetConnection() : nullptr; }
    TabCtrl* GetCurrentTabCtrl() override { return m_current; }
    wxWindow* GetCurrentPanel() override;
    wxStyledTextCtrl* GetActiveEditor() override { return nullptr; }
    void AddToolPanel(caPanelBase* panel) override { m_current->AddToolPanel(panel); }
    void AddObjectPanel(wxWindow* panel) override { m_current->AddObjectPanel(panel); }
    void ShowOutputPane(bool show) override { ++outputShown; }
    void UpdateLayout() override {}
    void MarkActiveTabModified() override {}

    int outputShown = 0;

private:
    wxFrame* m_frame;
    wxAuiManager m_mgr;
    TabCtrl* m_current = nullptr;
    caMainServices* m_previous;
};

// Records the toolkit's log messages while it lives.
class LogRecorder : public wxLog {
public:
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(msg);
    }

private:
    wxLog* m_previous;
};

// A schema-object page of our own (object editors are built elsewhere).
class TestObjectPanel : public wxPanel, public caDocumentPage {
public:
    TestObjectPanel(wxWindow* parent, const caObjectId& object) : wxPanel(parent, wxID_ANY), m_object(object) {}
    caObjectId GetObject() const override { return m_object; }

private:
    caObjectId m_object;
    wxDECLARE_ABSTRACT_CLASS(TestObjectPanel);
};

class TestOtherObjectPanel : public TestObjectPanel {
public:
    using TestObjectPanel::TestObjectPanel;

private:
    wxDECLARE_ABSTRACT_CLASS(TestOtherObjectPanel);
};

// A tool page on the tool panel base.
class TestToolPanel : public caPanelBase {
public:
    TestToolPanel(wxWindow* parent, const caObjectId& object = caObjectId()) : caPanelBase(parent, wxID_ANY, object)
    {
        CreateControls();
    }
    void CreateControls() override {}

private:
    wxDECLARE_ABSTRACT_CLASS(TestToolPanel);
};

}  // namespace shellfakes
