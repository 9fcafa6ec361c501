// Answers modal dialogs and message boxes in tests, through wxModalDialogHook.
#pragma once
#include <wx/modalhook.h>
#include <wx/string.h>
#include <deque>
#include <functional>
#include <vector>

class wxDialog;

namespace testsupport {

// While alive, every modal dialog is answered by the next queued answer instead of being shown.
// An answer is a function that may inspect or fill the dialog and returns the modal result.
// A dialog with no queued answer is a test failure: it is answered with wxID_CANCEL and recorded.
class DialogAnswerer : public wxModalDialogHook {
public:
    using Answer = std::function<int(wxDialog*)>;

    DialogAnswerer();
    ~DialogAnswerer() override;

    void Queue(Answer answer);
    void QueueResult(int result);  // answer with a fixed result

    struct Seen {
        wxString className;
        wxString title;
        wxString message;  // the text of a message box, else empty
    };
    const std::vector<Seen>& Shown() const { return m_shown; }
    size_t Unanswered() const { return m_unanswered; }
    size_t Pending() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<Answer> m_answers;
    std::vector<Seen> m_shown;
    size_t m_unanswered = 0;
};

}  // namespace testsupport
