// A shown frame holding one editor made from the first-run settings.
#pragma once
#include "EditorTestPrefs.h"
#include "editor/TextCtrl.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace edtest {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultEditorPrefs(); }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            testsupport::ProcessPending();
        }
    }

    // Settings changed before this call are the ones the editor takes.
    TextCtrl* MakeEditor(bool foldMargin = false)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(800, 600));
        m_editor = new TextCtrl(m_frame, m_frame, 0, wxID_ANY, foldMargin);
        m_frame->Show();
        testsupport::ProcessPending();
        return m_editor;
    }

    wxFrame* m_frame = nullptr;
    TextCtrl* m_editor = nullptr;
};

}  // namespace edtest
