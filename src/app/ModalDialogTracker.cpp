/*
 * Enter records each dialog as it starts ShowModal and returns wxID_NONE so that it runs as usual.
 * Exit prunes the list and, once it is empty, runs the step CancelAll stored, once.
 */
#include "app/ModalDialogTracker.h"

#include <algorithm>
#include <utility>

bool ModalDialogTracker::AnyRunning() const
{
    return std::any_of(m_running.begin(), m_running.end(),
                       [](const wxWeakRef<wxDialog>& dialog) { return dialog && dialog->IsModal(); });
}

void ModalDialogTracker::CancelAll(std::function<void()> step)
{
    m_afterLast = std::move(step);
    for (const wxWeakRef<wxDialog>& dialog : m_running)
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
}

int ModalDialogTracker::Enter(wxDialog* dialog)
{
    m_running.push_back(dialog);
    return wxID_NONE;
}

void ModalDialogTracker::Exit(wxDialog* dialog)
{
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(),
                                   [dialog](const wxWeakRef<wxDialog>& d) { return !d || d == dialog || !d->IsModal(); }),
                    m_running.end());
    // With no dialog running, CancelAll only stores the step; it runs at the next Exit that
    // empties the list.
    if (m_running.empty() && m_afterLast)
        std::exchange(m_afterLast, nullptr)();
}
