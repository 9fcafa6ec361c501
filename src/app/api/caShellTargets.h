// What the main window asks of windows it does not know by class: the focused page's Run
// and Apply, the schema browser tree's object commands, a window's running workers before
// its session closes, and the debugger's state. Each window implements the ones it serves.
#pragma once
#include <wx/string.h>

// A page that runs on Run (6046): the worksheet executes its text, the PL/SQL runner its
// block, the PL/SQL editor opens or selects its unit's runner page.
class caRunnablePage {
public:
    virtual ~caRunnablePage() = default;
    virtual void RunPage() = 0;
};

// A schema-object page that applies its changes to the database on Apply (6045); false
// when they could not be applied (the page has reported why).
class caApplicablePage {
public:
    virtual ~caApplicablePage() = default;
    virtual bool ApplyChanges() = 0;
};

// A session's schema browser tree: the Object commands 6053 to 6074 act on its selected node.
class caObjectCommandTarget {
public:
    virtual ~caObjectCommandTarget() = default;
    virtual void ExecuteCommand(int id) = 0;
    virtual bool IsCommandEnabled(int id) = 0;
};

// A window that starts workers on its session. Before the window or its session is
// destroyed, the main window asks it to stop them; the call returns once none runs.
class caWorkerOwner {
public:
    virtual ~caWorkerOwner() = default;
    virtual void StopWorkers() = 0;
};

// The debugger controller, as far as command availability needs it.
class caDebuggerState {
public:
    virtual ~caDebuggerState() = default;
    // A debug session is active.
    virtual bool IsActive() const = 0;
    // The display name of the session being debugged.
    virtual wxString GetConnectionName() const = 0;
};
