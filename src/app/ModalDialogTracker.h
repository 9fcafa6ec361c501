// Knows which modal dialogs are running, so that the main window can end them before it
// closes, and runs a step once the last of them has returned.
#pragma once
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

class ModalDialogTracker : public wxModalDialogHook {
public:
    ModalDialogTracker() { Register(); }

    bool AnyRunning() const;
    // Ends every running modal dialog with Cancel; then runs step once the last one has
    // returned from its ShowModal.
    void CancelAll(std::function<void()> step);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // Weak: a dialog that another hook answered without showing it never reports its end.
    std::vector<wxWeakRef<wxDialog>> m_running;
    std::function<void()> m_afterLast;
};
