/*
 * Implements the modal-dialog hook: it is registered for the object's lifetime. Each modal dialog
 * passes through Enter, which records the dialog's class, title and message-box text and then pops
 * the oldest queued answer. When the queue is empty, Enter returns wxID_CANCEL and counts the
 * dialog as unanswered.
 */
#include "support/DialogAnswerer.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace testsupport {

DialogAnswerer::DialogAnswerer() { Register(); }

DialogAnswerer::~DialogAnswerer() { Unregister(); }

void DialogAnswerer::Queue(Answer answer) { m_answers.push_back(std::move(answer)); }

void DialogAnswerer::QueueResult(int result)
{
    Queue([result](wxDialog*) { return result; });
}

int DialogAnswerer::Enter(wxDialog* dialog)
{
    Seen seen;
    if (const wxClassInfo* info = dialog->GetClassInfo())
        seen.className = info->GetClassName();
    seen.title = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        seen.message = box->GetMessage();
    m_shown.push_back(seen);
    if (m_answers.empty()) {
        ++m_unanswered;
        return wxID_CANCEL;
    }
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer(dialog);
}

void DialogAnswerer::Exit(wxDialog*) {}

}  // namespace testsupport
