/*
 * Implements FakeShell as the main services: its constructor installs it with SetMainServices and
 * keeps the services that were there before. The destructor restores those and deletes the frame,
 * which takes the notebooks built inside it along with it. The first notebook added becomes
 * current.
 */
#include "ShellFakes.h"

namespace shellfakes {

wxIMPLEMENT_ABSTRACT_CLASS(TestObjectPanel, wxPanel);
wxIMPLEMENT_ABSTRACT_CLASS(TestOtherObjectPanel, TestObjectPanel);
wxIMPLEMENT_ABSTRACT_CLASS(TestToolPanel, caPanelBase);

FakeShell::FakeShell()
    : m_frame(new wxFrame(nullptr, wxID_ANY, "shell")), m_previous(SetMainServices(this))
{
}

FakeShell::~FakeShell()
{
    SetMainServices(m_previous);
    delete m_frame;
}

TabCtrl* FakeShell::AddNotebook(caConnection* session)
{
    auto* notebook = new TabCtrl(session, m_frame, wxID_ANY, wxAUI_NB_DEFAULT_STYLE);
    if (!m_current)
        m_current = notebook;
    return notebook;
}

wxWindow* FakeShell::GetCurrentPanel()
{
    if (!m_current || m_current->GetSelection() == wxNOT_FOUND)
        return nullptr;
    return m_current->GetPage(m_current->GetSelection());
}

}  // namespace shellfakes
