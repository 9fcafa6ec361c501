// Knows which modal dialogs are running, so that the main window can end them before it
// closes, and runs a step once the last of them has returned.
#pragma once
#include <wx/modalhook.h>

#include <functional>
#include <vector>

class ModalDialogTracker : public wxModalDialogHook {
public:
    ModalDialogTracker() { Register(); }

    bool AnyRunning() const { return !m_running.empty(); }
    // Ends every running modal dialog with Cancel; then runs step once the last one has
    // returned from its ShowModal.
    void CancelAll(std::function<void()> step);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> m_running;
    std::function<void()> m_afterLast;
};
