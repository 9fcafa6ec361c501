/*
 * Shows output messages as rows of a tree whose root is hidden, one row per line of message text.
 * AddLine splits the text with SplitLines, gives each row the level's image and colour, and
 * scrolls to the last row. The context menu and the accelerator table send the same three command
 * ids, which the event table routes to the Clear All, Copy and Select All handlers. Activating a
 * row passes its text to the installed error lookup.
 */
#include "app/SimpleListLog.h"

#include "app/MessageManager.h"
#include "app/api/caPageKinds.h"
#include "app/services/OutputMessages.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>

namespace {
// A line of at most 255 characters stays one row. A longer line is cut into 250-character pieces:
// a 600-character line becomes rows of 250, 250 and 100.
const size_t kLongestWholeLine = 255;
const size_t kPieceLength = 250;
const wxSize kIconSize(16, 16);
}  // namespace

wxBEGIN_EVENT_TABLE(SimpleListLog, MessageLog)
    EVT_MENU(SimpleListLog::ID_CLEAR_ALL, SimpleListLog::OnClearAll)
    EVT_MENU(SimpleListLog::ID_COPY, SimpleListLog::OnCopy)
    EVT_MENU(SimpleListLog::ID_SELECT_ALL, SimpleListLog::OnSelectAll)
    EVT_CONTEXT_MENU(SimpleListLog::OnContextMenu)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, SimpleListLog::OnItemActivated)
wxEND_EVENT_TABLE()

SimpleListLog::SimpleListLog(MessageManager* notebook, const wxString& name) : MessageLog(notebook)
{
    CreateControls();
    Attach(name);
    // These bind the same ids the context menu items carry, so a key press and a menu click reach
    // one handler.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, WXK_DELETE, ID_CLEAR_ALL},
        {wxACCEL_CTRL, 'C', ID_COPY},
        {wxACCEL_CTRL, 'A', ID_SELECT_ALL},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

void SimpleListLog::CreateControls()
{
    m_tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTR_HIDE_ROOT | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_NO_BUTTONS);
    // Index = message level: error, information, server output.
    auto* images = new wxImageList(kIconSize.x, kIconSize.y);
    // The order sets the image indices that AddLine uses as levels. A bitmap the art provider
    // cannot supply becomes a blank one, so the later indices do not shift.
    for (const char* id : {wxART_ERROR, wxART_INFORMATION, wxART_LIST_VIEW}) {
        wxBitmap bitmap = wxArtProvider::GetBitmap(id, wxART_OTHER, kIconSize);
        images->Add(bitmap.IsOk() ? bitmap : wxBitmap(kIconSize.x, kIconSize.y));
    }
    m_tree->AssignImageList(images);
    // Every message row is a direct child of this hidden root, which the copy and select loops
    // rely on.
    m_tree->AddRoot(wxEmptyString);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
}

std::vector<wxString> SimpleListLog::SplitLines(const wxString& text)
{
    std::vector<wxString> items;
    // wxTOKEN_STRTOK skips empty tokens, so blank lines and empty text produce no items.
    wxStringTokenizer lines(text, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.length() <= kLongestWholeLine) {
            items.push_back(line);
            continue;
        }
        for (size_t start = 0; start < line.length(); start += kPieceLength)
            items.push_back(line.Mid(start, kPieceLength));
    }
    return items;
}

void SimpleListLog::AddLine(int level, const wxString& text)
{
    const wxTreeItemId root = m_tree->GetRootItem();
    wxTreeItemId last;
    // Freezing while appending repaints the tree once, not once per row.
    m_tree->Freeze();
    for (const wxString& line : SplitLines(text)) {
        // The level doubles as the image index into the list built in CreateControls.
        last = m_tree->AppendItem(root, line, level);
        if (level == Output::Error)
            m_tree->SetItemTextColour(last, wxColour(255, 0, 0));
        else if (level == Output::ServerOutput)
            m_tree->SetItemTextColour(last, wxColour(0, 0, 255));
    }
    m_tree->Thaw();
    // last stays invalid when the text produced no rows, and then nothing is scrolled.
    if (last.IsOk())
        m_tree->EnsureVisible(last);
}

void SimpleListLog::Detach(const wxString& name)
{
    // Only the first page whose caption equals name is removed.
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        if (m_notebook->GetPageText(i) == name) {
            // Destroys the page, possibly this one: nothing may touch members afterwards.
            m_notebook->DeletePage(i);
            return;
        }
    }
}

void SimpleListLog::OnClearAll(wxCommandEvent&)
{
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    // DeleteAllItems also removes the root, and AddLine needs one, so a fresh root is added.
    m_tree->AddRoot(wxEmptyString);
    m_tree->Thaw();
}

void SimpleListLog::OnCopy(wxCommandEvent&)
{
    wxString text;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = m_tree->GetRootItem();
    for (wxTreeItemId item = m_tree->GetFirstChild(root, cookie); item.IsOk();
         item = m_tree->GetNextChild(root, cookie))
        if (m_tree->IsSelected(item))
            text << m_tree->GetItemText(item) << "\n";
    // With nothing selected the clipboard keeps its old contents.
    if (text.empty())
        return;
    wxClipboardLocker lock;
    // If the clipboard cannot be opened, the copy is dropped silently.
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

void SimpleListLog::OnSelectAll(wxCommandEvent&)
{
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = m_tree->GetRootItem();
    for (wxTreeItemId item = m_tree->GetFirstChild(root, cookie); item.IsOk();
         item = m_tree->GetNextChild(root, cookie))
        m_tree->SelectItem(item, true);
}

void SimpleListLog::OnContextMenu(wxContextMenuEvent& event)
{
    wxMenu menu;
    auto* clear = new wxMenuItem(&menu, ID_CLEAR_ALL, "Clear All\tCtrl+Del");
    clear->SetBitmap(wxArtProvider::GetBitmap(wxART_DELETE, wxART_MENU, kIconSize));
    menu.Append(clear);
    auto* copy = new wxMenuItem(&menu, ID_COPY, "Copy\tCtrl+C");
    copy->SetBitmap(wxArtProvider::GetBitmap(wxART_COPY, wxART_MENU, kIconSize));
    menu.Append(copy);
    menu.Append(ID_SELECT_ALL, "Select All\tCtrl+A");
    const wxPoint screen = event.GetPosition();
    // A context menu raised from the keyboard has no position, and wxDefaultPosition makes
    // PopupMenu use the mouse position instead.
    PopupMenu(&menu, screen == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screen));
}

void SimpleListLog::OnItemActivated(wxTreeEvent& event)
{
    if (event.GetItem().IsOk()) {
        const wxString text = m_tree->GetItemText(event.GetItem());
        // Without an installed lookup, only rows that look like Oracle or PL/SQL errors report
        // that the lookup is unavailable.
        if (const caPageKinds::ErrorLookup& lookup = caPageKinds::GetErrorLookup())
            lookup(text);
        else if (text.Contains("ORA-") || text.Contains("PLS-"))
            caPageKinds::ReportUnavailable("The Oracle error lookup");
    }
    // Skipping lets the tree control's own activation handling run as well.
    event.Skip();
}
