/*
 * Sends every file dialog through one stored function, and falls back to the toolkit's
 * wxFileDialog while that function is empty.
 */
#include "worksheet/caFileDialog.h"

#include <wx/filedlg.h>

namespace caFileDialog {

namespace {

std::optional<caFileAnswer> AskToolkit(const caFileRequest& request)
{
    wxFileDialog dialog(request.parent, request.message, request.directory, request.fileName, request.wildcard,
                        request.style, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return caFileAnswer{dialog.GetPath(), dialog.GetDirectory()};
}

Function& Current()
{
    // A function-local static, made on first use, holds the replacement for the whole program.
    static Function function;
    return function;
}

}  // namespace

std::optional<caFileAnswer> Ask(const caFileRequest& request)
{
    return Current() ? Current()(request) : AskToolkit(request);
}

Function Replace(Function function)
{
    // std::exchange stores the new function and returns the old one, so a caller can put it back.
    return std::exchange(Current(), std::move(function));
}

}  // namespace caFileDialog
