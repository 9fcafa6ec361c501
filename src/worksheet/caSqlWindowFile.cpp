// The worksheet's text as a file: new, open, recent files, save, save as, and the recovery
// copy written when the program ends abnormally.
#include "worksheet/caSqlWindow.h"

#include "app/api/TabCtrl.h"
#include "app/services/OutputMessages.h"
#include "app/services/Prefs.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "editor/TextCtrl.h"
#include "worksheet/caFileDialog.h"
#include "worksheet/caRecentFiles.h"

#include <wx/bookctrl.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace {

// The two captions differ in the space before the colon: opening a file sets the first and saving
// sets the second; NameFromCaption reads both, since it cuts after the first ":" and trims.
const char* const kOpenedCaption = "SQL Editor : ";
const char* const kSavedCaption = "SQL Editor: ";

wxString NamePart(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

}  // namespace

// For example, "SQL Editor: query.sql*" loses "*", becomes "SQL Editor: query" before the last
// ".", then " query" after the first ":", and is trimmed to "query"; a caption without "." or ":"
// gives an empty name.
wxString caSqlWindow::NameFromCaption(const wxString& caption)
{
    wxString name = caption;
    if (name.EndsWith("*"))
        name.RemoveLast();
    name = name.BeforeLast('.');
    name = name.AfterFirst(':');
    return name.Trim(false);
}

int caSqlWindow::PageIndex() const
{
    // Null when the page sits in no book control, which yields wxNOT_FOUND.
    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    return book ? book->FindPage(this) : wxNOT_FOUND;
}

wxString caSqlWindow::CurrentCaption() const
{
    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    const int index = PageIndex();
    // The book is dereferenced only when an index was found, which implies a book parent.
    return index == wxNOT_FOUND ? wxString() : book->GetPageText(index);
}

void caSqlWindow::SetCaption(const wxString& caption)
{
    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    const int index = PageIndex();
    // Outside a book control the caption is left unchanged.
    if (index != wxNOT_FOUND)
        book->SetPageText(index, caption);
}

bool caSqlWindow::LoadFile(const wxString& path, bool keepUndo)
{
    // On failure neither the path nor the untitled flag changes, and the error is logged with a
    // time stamp.
    if (!m_editor->LoadFile(path, keepUndo)) {
        Output::AddMessage(Output::Error, TimeStamped(wxString::Format("can't read file '%s'", path)));
        return false;
    }
    SetFilePath(path, false);
    return true;
}

bool caSqlWindow::FileExists() const
{
    // All three must hold: a path, a page not marked untitled, and a file on disk; a deleted file
    // therefore leads Save to ask for a new name.
    return !m_filePath.empty() && !m_untitled && wxFileName::FileExists(m_filePath);
}

bool caSqlWindow::ConfirmSave()
{
    // An unchanged text never prompts.
    if (!m_editor->GetModify())
        return true;
    wxString name = m_filePath;
    if (!FileExists()) {
        auto* notebook = dynamic_cast<TabCtrl*>(GetParent());
        // Without a file of its own the worksheet is named after its tab caption, taken from the
        // TabCtrl when it is one.
        name = notebook ? notebook->GetCurrentCaptionName() : TabCtrl::CaptionName(CurrentCaption());
    }
    const int answer = wxMessageBox(wxString::Format("%s had changed.Do you want to save the change?", name),
                                    "Confirm", wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return false;
    // A save that fails or is cancelled must not lose the text.
    return answer != wxYES || Save();
}

bool caSqlWindow::Save()
{
    // Without an existing file of its own Save turns into the file dialog, so the caption and path
    // change only through SaveUnderNewName.
    if (!FileExists())
        return SaveUnderNewName();
    if (!m_editor->SaveFile(m_filePath))
        return false;
    // The caption switches to the saved form even when it showed the opened form.
    SetCaption(kSavedCaption + NamePart(m_filePath));
    return true;
}

bool caSqlWindow::SaveAs()
{
    // An unchanged text counts as saved without writing anything.
    if (!m_editor->GetModify())
        return true;
    if (FileExists())
        return m_editor->SaveFile(m_filePath);
    return SaveUnderNewName();
}

bool caSqlWindow::SaveUnderNewName()
{
    caFileRequest request;
    request.parent = this;
    request.message = "Save File As";
    request.directory = Prefs::Get("Prefs.WorkingDirectory");
    // The proposed name comes from the tab caption, e.g. "query" from "SQL Editor: query.sql*".
    request.fileName = NameFromCaption(CurrentCaption());
    request.wildcard = Prefs::Get("FileFilter");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;
    const std::optional<caFileAnswer> answer = caFileDialog::Ask(request);
    // A cancelled dialog or a failed write leaves the path, untitled flag and caption unchanged.
    if (!answer || !m_editor->SaveFile(answer->path))
        return false;
    SetFilePath(answer->path, false);
    SetCaption(kSavedCaption + NamePart(answer->path));
    // The parent is repainted so the tab shows the new caption.
    if (wxWindow* book = GetParent())
        book->Refresh();
    return true;
}

void caSqlWindow::OnSave(wxCommandEvent&)
{
    Save();
}

void caSqlWindow::OnNew(wxCommandEvent&)
{
    if (!ConfirmSave())
        return;
    // Clearing after emptying the undo buffer, then setting the save point, leaves an empty text
    // that counts as unmodified, so the next ConfirmSave does not prompt.
    m_editor->EmptyUndoBuffer();
    m_editor->ClearAll();
    m_editor->SetSavePoint();
    if (auto* notebook = dynamic_cast<TabCtrl*>(GetParent()))
        notebook->SetUntitledCaption();
    // The page has no file after this, so Save asks for a name again.
    MarkUntitled();
}

void caSqlWindow::RememberWorkingDirectory(const wxString& directory)
{
    // The preferences file is written only when the directory changed.
    if (directory != Prefs::Get("Prefs.WorkingDirectory"))
        Prefs::WriteValue("Prefs.WorkingDirectory", directory, Prefs::PrefsFilePath());
}

void caSqlWindow::OnOpen(wxCommandEvent&)
{
    if (!ConfirmSave())
        return;
    caFileRequest request;
    request.parent = this;
    request.message = "Open File(s)";
    request.directory = Prefs::Get("Prefs.WorkingDirectory");
    request.wildcard = Prefs::Get("FileFilter");
    request.style = wxFD_OPEN | wxFD_CHANGE_DIR;
    const std::optional<caFileAnswer> answer = caFileDialog::Ask(request);
    if (!answer || !LoadFile(answer->path, false))
        return;

    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    const int index = PageIndex();
    const bool known = book && index != wxNOT_FOUND;
    // Brings the page to the front if it is not selected; with no book, or a page the book does
    // not hold, the first error is logged instead.
    if (!book || book->GetSelection() != index) {
        if (known)
            book->SetSelection(index);
        else
            Output::AddMessage(Output::Error, TimeStamped(wxString::Format("Notepage Index error = %d", index)));
    }
    // For an unknown page the caption, working directory and recent list stay untouched even
    // though the file has been loaded; with no book both messages are logged.
    if (!known) {
        Output::AddMessage(Output::Error, TimeStamped(wxString::Format("Notepage Index2 error  = %d", index)));
        return;
    }
    SetCaption(kOpenedCaption + NamePart(answer->path));
    RememberWorkingDirectory(answer->directory);
    if (caRecentFiles* recent = caRecentFiles::Get())
        recent->AddFile(answer->path);
}

void caSqlWindow::OnRecentFilesMenu(wxCommandEvent& event)
{
    auto* menu = static_cast<wxMenu*>(event.GetClientData());
    caRecentFiles* recent = caRecentFiles::Get();
    // The dropdown menu is filled only while it is empty, so later dropdowns reuse the items
    // already there.
    if (!menu || !recent || menu->GetMenuItemCount() > 0)
        return;
    recent->SetMenu(menu);
    recent->UpdateMenu();
}

void caSqlWindow::OnRecentFile(wxCommandEvent& event)
{
    caRecentFiles* recent = caRecentFiles::Get();
    if (!recent)
        return;
    // Menu ids map to list positions from ID_FIRST, e.g. ID_FIRST + 2 opens the third entry.
    const wxString path = recent->GetFile(event.GetId() - caRecentFiles::ID_FIRST);
    // Checked before ConfirmSave, so a missing file never asks to save the current text.
    if (path.empty() || !wxFileName::FileExists(path)) {
        wxMessageBox("The recent file specified no longer exists.", "Recent File Doesn't Exist", wxOK | wxICON_ERROR,
                     this);
        return;
    }
    if (!ConfirmSave())
        return;
    const wxString fullPath = wxFileName(path).GetFullPath();
    // Opening from the list updates the caption, but not the working directory or the recent list.
    if (LoadFile(fullPath, false))
        SetCaption(kOpenedCaption + NamePart(fullPath));
}

bool caSqlWindow::WriteBackup()
{
    if (!m_editor->GetModify())
        return false;
    const wxString folder = Prefs::Get("ConfigPath");
    wxFileConfig list(wxEmptyString, wxEmptyString, wxFileName(folder, "recover.ini").GetFullPath(), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
    list.SetPath("/Settings");
    // Each copy gets the next number: with RecoverCount 2 the count becomes 3, the entry goes in
    // /Recover3 and the text in ~rc3.tmp in the config folder.
    const long number = list.ReadLong("RecoverCount", 0) + 1;
    list.Write("RecoverCount", number);
    list.SetPath(wxString::Format("/Recover%ld", number));

    // A page with its own file records that path; otherwise the name from the tab caption is
    // recorded.
    const wxString name = !m_filePath.empty() && !m_untitled ? m_filePath : NameFromCaption(CurrentCaption());
    const wxString backup = wxFileName(folder, wxString::Format("~rc%ld.tmp", number)).GetFullPath();
    if (!m_editor->SaveFile(backup)) {
        // No entry for a copy that does not exist.
        list.DisableAutoSave();
        return false;
    }
    const wxDateTime now = wxDateTime::Now();
    list.Write("OriginaName", name);
    list.Write("BackupTime", caOptions::FormatParts(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                                                    now.GetMinute(), now.GetSecond()));
    list.Write("BackupFilename", backup);
    list.Write("Type", "SQL");
    // The result is whether recover.ini was written, so a failed flush counts as no backup.
    return list.Flush();
}
