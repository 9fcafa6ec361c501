/*
 * A notebook page parented to the Output pane, which adds itself there on Attach.
 */
#include "app/MessageLog.h"

#include "app/MessageManager.h"

MessageLog::MessageLog(MessageManager* notebook)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_notebook(notebook)
{
}

void MessageLog::Attach(const wxString& name) { m_notebook->AddPage(this, name, false); }
