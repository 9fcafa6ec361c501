// The menu bar against its tables: every menu, item, id, label, help text, kind and picture.
#include "MainFrameFixture.h"

#include "app/CommandImages.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <set>

namespace {

// Only SEP rows are matched by kind alone. CheckRows compares the id, label, help and pictures of
// every other kind.
enum Kind { N, C, S, SEP };  // normal, check, submenu, separator

// Rows with six initializers leave checkedWidth and checkedHeight value-initialized to 0, so only
// check rows need all eight numbers.
struct Row {
    int id;
    const char* label;
    const char* help;  // null: none
    Kind kind;
    int width, height;                 // picture; 0: none
    int checkedWidth, checkedHeight;   // check items: the picture while checked
};

// CheckRows only asks a SEP row whether the item is a separator and skips the rest, so its zero
// and null fields are never compared.
const Row kSep{0, nullptr, nullptr, SEP, 0, 0, 0, 0};

struct Menu {
    const char* title;
    std::vector<Row> rows;
};

// Menus are listed in menu bar order and rows in item order, separators included, because
// CheckRows pairs them by position. Submenu contents are listed apart in kCompileMenu.
const std::vector<Menu> kMenus = {
    {"&File",
     {{6001, "New SQL\tCtrl-N", "New SQL Editor..", N, 16, 15},
      kSep,
      {6002, "Open SQL File\tCtrl-O", "Open New SQL File", N, 16, 15},
      kSep,
      {6003, "&Save File\tCtrl-S", "Save SQL File", N, 16, 15},
      {6004, "&Save File &As ..", "Save File As ..", N, 16, 15},
      kSep,
      {6005, "Print..", "Print SQL/Grid data...", N, 16, 15},
      {6006, "Print Pr&eview", "Print Preview", N, 16, 15},
      {6007, "Print Set&up", nullptr, N, 0, 0},
      kSep,
      {6008, "Exit", nullptr, N, 0, 0}}},
    {"&Edit",
     {{6010, "Undo\tCTRL-Z", "Undo", N, 16, 15},
      {6011, "Redo\tCTRL-Y", "Redo", N, 16, 15},
      kSep,
      {6012, "Cut\tCTRL-X", nullptr, N, 16, 15},
      {6013, "Copy\tCTRL-C", "Copy", N, 16, 15},
      {6014, "Paste\tCTRL-V", "Paste", N, 16, 15},
      {6015, "Select All\tCTRL-A", "Select All", N, 0, 0},
      kSep,
      {6016, "Comment\tALT-F7", nullptr, N, 0, 0},
      {6017, "Uncomment\tCTRL-ALT-F7", nullptr, N, 0, 0},
      {6018, "U&pper Case\tCTRL-ALT-U", "Uppper Case", N, 19, 19},
      {6019, "&Lower Case\tCTRL-ALT-L", "Lower Case", N, 19, 19},
      kSep,
      {6020, "Open Object at Cursor\tF6", "Open Object at Cursor", N, 16, 16},
      {6021, "Describe Object at Cursor\tCTRL-F12", "Describe Object at Cursor", N, 16, 16}}},
    {"&Search",
     {{6023, "Find\tCTRL-F", "Find Code", N, 16, 16},
      {6024, "Replace\tCTRL-H", "Replace", N, 19, 19},
      {6025, "Find Next\tF3", "Find Next", N, 19, 19},
      {6026, "Find Previous\tShift-F3", "Find Previous", N, 19, 19},
      kSep,
      {6027, "Go to ...\tCTRL-G", "Go to", N, 16, 16},
      kSep,
      {6028, "Toggle Bookmark\tCTRL-F2", "Toggle Bookmark", N, 16, 16},
      {6029, "Next Bookmark\tF2", "Next Bookmark", N, 16, 16},
      {6030, "Previous Bookmark\tSHIFT-F2", "Previous Bookmark", N, 16, 16},
      {6031, "Clear All Bookmark", "Clear All Bookmark", N, 16, 16},
      kSep,
      {6032, "Code Search", "Code Search", N, 16, 16},
      {6033, "Find Objects", "Find Objects", N, 16, 16},
      {6034, "Find Recycle Bin Objects", "Find Recycle Bin Objects", N, 16, 16}}},
    {"&View",
     {{6043, "DB Explorer\tF12", "Open/Hide DB Explorer", N, 16, 16},
      {6037, "Output Window", "Output Window", C, 16, 16, 19, 19},
      {6038, "Code Snippet", "Code Snippet", C, 16, 16, 16, 16},
      kSep,
      {6039, "KeyBindings...", nullptr, N, 0, 0},
      {5022, "Options ...", nullptr, N, 0, 0}}},
    {"Sess&ion",
     {{6042, "&New Session", "New Session", N, 16, 16},
      kSep,
      {6044, "Sever Output", "Server Output On/Off", C, 16, 16, 19, 19},
      kSep,
      {6045, "Apply Changes to DB\tCtrl-Alt-S", "Apply Changes to DB/Compile Object", N, 16, 16},
      {6046, "Run\tF9", "Execute SQL/Store procedure", N, 16, 16},
      kSep,
      {6047, "Commit", "Commit", N, 16, 16},
      {6048, "Rollback", "Rollback", N, 16, 16},
      kSep,
      {6049, "Change Password", "Change Password", N, 16, 16},
      kSep,
      {6050, "Reconnect", nullptr, N, 0, 0},
      {6051, "Disconnect", "Disconnect", N, 19, 19}}},
    {"&Object",
     {{6053, "Create DB Object\tAlt-Ins", nullptr, N, 16, 16},
      {6056, "Open\tCtrl-F2", nullptr, N, 16, 16},
      {6057, "Describe\tCtrl-F3", nullptr, N, 16, 16},
      {6058, "Drop\tAlt-Del", nullptr, N, 16, 16},
      {6059, "Extract DDL..\tCtrl-D", nullptr, N, 16, 16},
      kSep,
      {6060, "Compile", nullptr, S, 0, 0},
      {6065, "Execute", nullptr, N, 16, 16},
      kSep,
      {6066, "Quick Browse\tCtrl-B", nullptr, N, 16, 16},
      {6067, "Edit Data\tCtrl-E", nullptr, N, 16, 16},
      {6068, "Anaylyze", nullptr, N, 0, 0},
      kSep,
      {6069, "Enable", nullptr, N, 16, 16},
      {6070, "Disable", nullptr, N, 16, 16},
      {6071, "Grant", nullptr, N, 16, 16},
      {6072, "Revoke", nullptr, N, 16, 16},
      kSep,
      {6073, "Copy Text\tCtrl-C", nullptr, N, 0, 0},
      {6074, "Refresh", nullptr, N, 24, 24}}},
    {"&Debug",
     {{6076, "PL/SQL Debugger", "PL/SQL Debugger", N, 19, 19},
      kSep,
      {6077, "Continue\tCtrl-F9", "Continue Debug", N, 16, 16},
      {6078, "Run to Cursor\tF4", "Run to Cursor", N, 16, 16},
      {6079, "Step Over\tF8", "Step Over", N, 16, 16},
      {6080, "Step Into\tF7", "Step Into", N, 16, 16},
      {6081, "Trace Out\tShift-F7", "Trace/Step Out", N, 16, 16},
      {6082, "Abort Execution", nullptr, N, 0, 0},
      kSep,
      {6084, "Toggle Breakpoint\tF5", "Toggle Breakpoint", N, 8, 8},
      kSep,
      {6089, "Debugger Window", "Debugger Window", N, 19, 19},
      {6085, "List Breakpoint", "List Breakpoint", N, 0, 0},
      {6086, "Evaluate/Modify\tCtrl-F7", "Evaluate/Modify", N, 16, 16},
      {6087, "Add Watch..\tCtrl-F5", "Add Watch..", N, 19, 19},
      {6088, "List All Watches", "List All Watches", N, 19, 19}}},
    {"Dba",
     {{6091, "Session Admin", "Session Admin", N, 16, 16},
      {6092, "Storage Admin", "Storage Admin", N, 16, 16},
      kSep,
      {6093, "Compile Invalid Objects..", "Compile Invalid Objects..", N, 16, 16}}},
    {"&Tool",
     {{6095, "Query Builder", "Query Builder", N, 16, 16},
      {6096, "Explain Plan Tool", "Explain Plan Tool", N, 16, 16},
      {6097, "View Difference", "View Difference", N, 16, 16},
      {6098, "PL/SQL Profiler", "PL/SQL Profiler", N, 16, 15},
      {6099, "Job Manager", "Job Manager", N, 17, 17},
      kSep,
      {6100, "SQL*Plus", "Launch SQL*Plus", N, 16, 16},
      {6101, "Tkprof Interface..", nullptr, N, 0, 0},
      {6102, "Import Text", nullptr, N, 0, 0},
      kSep,
      {6103, "Format Code\tCtrl-R", "Code Formatter", N, 16, 16},
      {6104, "Formatting Options", nullptr, N, 0, 0}}},
    {"&Help",
     {{5009, "Help Topic\tF1", "Help Topic", N, 16, 15},
      kSep,
      {6105, "Oracle Online Documentation", nullptr, N, 0, 0},
      kSep,
      {6107, "Online Support", nullptr, N, 0, 0},
      {6106, "Program HomePage", nullptr, N, 0, 0},
      kSep,
      {5014, "About Brevolt Daderadir", nullptr, N, 0, 0}}},
};

// These are the items of the submenu under row 6060. CheckRows does not descend into submenus, so
// the test checks this list separately.
const std::vector<Row> kCompileMenu = {
    {6061, "Compile/Rebuild", nullptr, N, 16, 16},
    {6062, "Compile with Debug", nullptr, N, 16, 16},
    {6063, "Compile Depends On", nullptr, N, 0, 0},
    {6064, "Compile Dependent", nullptr, N, 0, 0},
};

// An invalid bitmap counts as 0x0, so a table size of 0, 0 means the item carries no usable
// picture.
wxSize PictureSize(const wxBitmap& bitmap) { return bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0); }

bool SamePicture(const wxBitmap& a, const wxBitmap& b)
{
    // A missing picture on either side never matches, so a tool without a bitmap fails the
    // comparison instead of passing against an empty menu picture.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    // wxImage keeps three RGB bytes per pixel with alpha stored apart, so only colour is compared.
    // For example, a 16x15 picture compares 720 bytes.
    return memcmp(ia.GetData(), ib.GetData(), size_t(ia.GetWidth()) * ia.GetHeight() * 3) == 0;
}

// An ASSERT inside this void helper returns only from the helper. A row-count mismatch therefore
// skips the items of this menu while the test goes on to the other menus.
void CheckRows(wxMenu* menu, const std::vector<Row>& rows, const wxString& where)
{
    const wxMenuItemList& items = menu->GetMenuItems();
    ASSERT_EQ(rows.size(), items.size()) << where;
    size_t i = 0;
    for (wxMenuItem* item : items) {
        const Row& row = rows[i++];
        // i was already incremented, so positions in messages are 1-based. The first item of File
        // is reported as "&File item 1".
        const wxString at = wxString::Format("%s item %zu", where, i);
        if (row.kind == SEP) {
            EXPECT_TRUE(item->IsSeparator()) << at;
            continue;
        }
        EXPECT_EQ(row.id, item->GetId()) << at;
        // GetItemLabel keeps mnemonics and the tab-separated shortcut, which is why table labels
        // carry "&" and "\tCtrl-N" text.
        EXPECT_EQ(row.label, item->GetItemLabel()) << at;
        // The toolkit gives the stock About id its own hint.
        const wxString help = row.help ? row.help : row.id == wxID_ABOUT ? "Show about dialog" : "";
        // A null help entry expects an empty hint, with the one exception of the stock wxID_ABOUT
        // item.
        EXPECT_EQ(help, item->GetHelp()) << at;
        // Both kind flags are compared on every row, so a normal row also proves the item is
        // neither a check item nor a submenu.
        EXPECT_EQ(row.kind == C, item->IsCheck()) << at;
        EXPECT_EQ(row.kind == S, item->IsSubMenu()) << at;
        const wxSize picture(row.width, row.height);
        // Check items are judged by CommandImages, the unchecked and checked pictures the command
        // owns, not by the menu item's own bitmap.
        if (row.kind == C) {
            // GTK shows no picture beside a check item; the toolbar tool shows the unchecked one.
            EXPECT_EQ(picture, PictureSize(CommandImages::Bitmap(row.id))) << at;
            EXPECT_EQ(wxSize(row.checkedWidth, row.checkedHeight), PictureSize(CommandImages::CheckedBitmap(row.id)))
                << at;
        } else {
            EXPECT_EQ(picture, PictureSize(item->GetBitmap())) << at;
        }
    }
}

class MainMenuTest : public apptest::MainFrameTest {};

TEST_F(MainMenuTest, EveryMenuItemIsAsTabled)
{
    // The frame is built directly rather than through Open(), so the menus are seen exactly as the
    // constructor leaves them.
    frame = new mainFrame(nullptr, wxID_ANY, "Brevolt Daderadir - v2.40");
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    // The count must match before the loop, because the loop indexes kMenus and the bar in step.
    ASSERT_EQ(kMenus.size(), bar->GetMenuCount());
    for (size_t m = 0; m < kMenus.size(); ++m) {
        // GetMenuLabel returns the title with its mnemonic, so "&File" is compared as written in
        // the table.
        EXPECT_EQ(kMenus[m].title, bar->GetMenuLabel(m));
        CheckRows(bar->GetMenu(m), kMenus[m].rows, kMenus[m].title);
    }
    // FindItem also searches inside menus, so it reaches the Object menu's Compile row and its
    // submenu.
    wxMenuItem* compile = bar->FindItem(6060);
    ASSERT_TRUE(compile && compile->GetSubMenu());
    CheckRows(compile->GetSubMenu(), kCompileMenu, "Compile");

    // Built enabled and unchecked; the availability rules take over once the loop runs.
    for (int id : {6001, 6037, 6038, 6044, 6051, 6076, 6100})
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
    // Only the check items of View and Session are tested for their initial unchecked state.
    for (int id : {6037, 6038, 6044})
        EXPECT_FALSE(bar->IsChecked(id)) << id;
}

TEST_F(MainMenuTest, IdsAreUniqueAndShortcutsBecomeAccelerators)
{
    // Open() is used here because accelerators are read from the finished menus.
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    // A multiset keeps duplicates, so an id used twice shows a count of 2.
    std::multiset<int> ids;
    // std::function lets the lambda call itself so that submenus are walked. The Compile submenu
    // ids 6061 to 6064 are therefore included.
    std::function<void(wxMenu*)> collect = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            ids.insert(item->GetId());
            if (item->IsSubMenu())
                collect(item->GetSubMenu());
        }
    };
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        collect(bar->GetMenu(m));
    // Each duplicated id is visited once per copy, so a clash reports a failure for every
    // occurrence.
    for (int id : ids)
        EXPECT_EQ(1u, ids.count(id)) << id;

    // Modifier spellings vary; each still names the key.
    const struct {
        int id;
        const char* accelerator;
    } shortcuts[] = {
        {6053, "Alt+Insert"}, {6058, "Alt+Delete"}, {6017, "Alt+Ctrl+F7"}, {6045, "Alt+Ctrl+S"},
        {6026, "Shift+F3"},   {6030, "Shift+F2"},   {6028, "Ctrl+F2"},     {6056, "Ctrl+F2"},
        {6013, "Ctrl+C"},     {6073, "Ctrl+C"},     {5009, "F1"},
    };
    for (const auto& s : shortcuts) {
        // GetAccel returns a newly allocated entry, or null when the label has no shortcut. The
        // unique_ptr owns and frees it.
        std::unique_ptr<wxAcceleratorEntry> accel(bar->FindItem(s.id)->GetAccel());
        ASSERT_TRUE(accel) << s.id;
        EXPECT_EQ(s.accelerator, accel->ToString()) << s.id;
    }
}

TEST_F(MainMenuTest, AToolShowsThePictureOfItsMenuItem)
{
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    int compared = 0;
    // Toolbars are reached through mainFrame::ToolBarIndex for each position below ToolBarCount.
    for (int i = 0; i < mainFrame::ToolBarCount; ++i) {
        wxToolBar* toolbar = frame->GetToolBarAt(mainFrame::ToolBarIndex(i));
        for (size_t t = 0; t < toolbar->GetToolsCount(); ++t) {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(t);
            // Separators and other non-button tools have no menu twin and are left out of the
            // count.
            if (!tool->IsButton())
                continue;
            wxMenuItem* item = bar->FindItem(tool->GetId());
            // Every button tool must share its id with a menu item, whose picture it is then
            // compared against.
            ASSERT_TRUE(item) << tool->GetId();
            // For check items the menu item's own bitmap is not used; the tool is compared with
            // the command's unchecked picture instead.
            const wxBitmap menuPicture = item->IsCheck() ? CommandImages::Bitmap(item->GetId()) : item->GetBitmap();
            EXPECT_TRUE(SamePicture(menuPicture, tool->GetNormalBitmap())) << tool->GetId();
            ++compared;
        }
    }
    // The button tools over all toolbars add up to 32. Adding or removing a tool changes this
    // total.
    EXPECT_EQ(5 + 6 + 3 + 8 + 6 + 4, compared);
    // Describe and apply each share their picture with the object command of the same deed.
    EXPECT_TRUE(SamePicture(bar->FindItem(6021)->GetBitmap(), bar->FindItem(6057)->GetBitmap()));
    // Apply Changes (6045) and Compile/Rebuild (6061) are expected to show the same picture.
    EXPECT_TRUE(SamePicture(bar->FindItem(6045)->GetBitmap(), bar->FindItem(6061)->GetBitmap()));
}

}  // namespace
