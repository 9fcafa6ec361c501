#include "app/ModalDialogTracker.h"

#include <wx/dialog.h>

#include <algorithm>
#include <utility>

void ModalDialogTracker::CancelAll(std::function<void()> step)
{
    m_afterLast = std::move(step);
    for (wxDialog* dialog : m_running)
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
}

int ModalDialogTracker::Enter(wxDialog* dialog)
{
    m_running.push_back(dialog);
    return wxID_NONE;
}

void ModalDialogTracker::Exit(wxDialog* dialog)
{
    m_running.erase(std::remove(m_running.begin(), m_running.end(), dialog), m_running.end());
    if (m_running.empty() && m_afterLast)
        std::exchange(m_afterLast, nullptr)();
}
