// The worksheet's file-open and file-save dialogs. The toolkit's native file chooser cannot
// be answered from a test (it reads the chosen path from the live dialog), so the dialog
// goes through one replaceable function.
#pragma once
#include <wx/string.h>

#include <functional>
#include <optional>

class wxWindow;

struct caFileRequest {
    wxWindow* parent = nullptr;
    wxString message;
    wxString directory;
    wxString fileName;
    wxString wildcard;
    long style = 0;  // wxFD_OPEN, wxFD_SAVE, ...
};

struct caFileAnswer {
    wxString path;       // the chosen file
    wxString directory;  // the folder the dialog ended in
};

namespace caFileDialog {

// Shows the dialog (window name "filedlg"); nothing when the user did not confirm.
std::optional<caFileAnswer> Ask(const caFileRequest& request);

using Function = std::function<std::optional<caFileAnswer>(const caFileRequest&)>;
// Replaces the dialog (an empty function restores the toolkit's); returns the previous one.
Function Replace(Function function);

}  // namespace caFileDialog
