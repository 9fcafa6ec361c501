// The program's list of recently opened files, as worksheets use it: its menu (items 5051 to
// 5059) in the worksheet's Open drop-down, and the files opened there. The main window owns
// the list and installs it; without one the drop-down stays empty.
#pragma once
#include <wx/string.h>

class wxMenu;

class caRecentFiles {
public:
    enum { ID_FIRST = 5051, ID_LAST = 5059 };

    virtual ~caRecentFiles() = default;
    // The menu the list keeps in step from now on (not owned).
    virtual void SetMenu(wxMenu* menu) = 0;
    // Appends one item per file to the menu.
    virtual void UpdateMenu() = 0;
    // The path at a list position, empty outside the list.
    virtual wxString GetFile(int index) const = 0;
    // Puts the path at the top of the list and keeps the menu in step.
    virtual void AddFile(const wxString& path) = 0;

    // The installed list, or null.
    static caRecentFiles* Get();
    // Installs the list (null removes it); returns the previous one.
    static caRecentFiles* Set(caRecentFiles* list);
};
