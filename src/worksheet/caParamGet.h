// The "Define Bind Variables" dialog that asks the values of a statement's input bind
// variables before a worksheet run, and the scan that lists them. The notation is the one
// caQuery reads: a colon, the name and an optional declaration such as ":own<CHAR[31],in>".
#pragma once
#include "db/caThreadBinds.h"

#include <wx/dialog.h>

#include <vector>

class wxPropertyGrid;

class caParamGet : public wxDialog {
public:
    enum { ID_LABEL = 5105, ID_GRID = 10000 };

    caParamGet();
    caParamGet(wxWindow* parent, wxWindowID id, const wxString& title);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title);

    wxPropertyGrid* GetGrid() const { return m_grid; }

    // The upper-case names of the input variables (no direction, "in" or "inout") of a
    // SELECT, WITH, INSERT, UPDATE or DELETE, in order of first appearance, each once;
    // empty for any other statement. Colons in quoted texts and comments, ":=" and "::"
    // begin none. Throws Common::AppException "Missing field name" for a colon that
    // begins no name.
    static std::vector<wxString> ParseBindVariables(const wxString& text);

    // Asks the values of the statement's input variables and returns them by name; the
    // values last confirmed are offered again. confirmed becomes true on OK and false on
    // Cancel (the values are then empty); without variables no dialog is shown and
    // confirmed is left as it was. Throws as ParseBindVariables.
    static caBindValues AskBindValues(wxWindow* parent, const wxString& text, bool& confirmed);

    // The values confirmed so far in this run of the program; GUI thread only.
    static caBindValues& RememberedValues();

private:
    void CreateControls();

    wxPropertyGrid* m_grid = nullptr;

    wxDECLARE_DYNAMIC_CLASS(caParamGet);
};
