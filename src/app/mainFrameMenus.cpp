// The menu bar: ten menus whose items define the main window's command ids.
#include "app/CommandImages.h"
#include "app/api/CommandIds.h"
#include "app/mainFrame.h"

#include <wx/intl.h>
#include <wx/menu.h>

namespace {

using namespace CommandId;

// A Separator row carries no id or label. AppendItems tests the kind first, so that null label is
// never read.
enum class Kind { Normal, Check, Separator };

// One row of a menu table, which MakeItem turns into a wxMenuItem. A row of three values keeps a
// Normal kind and an untranslated label through the defaults.
struct ItemDef {
    // The id the item sends. It is also the key for CommandImages::Bitmap and for the FindItem
    // lookups in the frame's handlers.
    int id;
    const char* label;
    const char* help;  // null: no help text of its own
    // Check items get wxITEM_CHECK and never a picture.
    Kind kind = Kind::Normal;
    bool translated = false;  // the label passes through the translation lookup
};

// A shared separator row. Its zero id and null texts are never used, because separators skip
// MakeItem.
const ItemDef kSeparator{0, nullptr, nullptr, Kind::Separator};

// Text after a tab is an accelerator, which wx reads from the label. That key sends the item's id
// even while the menu is closed.
const ItemDef kFileMenu[] = {
    {NewSql, "New SQL\tCtrl-N", "New SQL Editor.."},
    kSeparator,
    {OpenFile, "Open SQL File\tCtrl-O", "Open New SQL File"},
    kSeparator,
    {SaveFile, "&Save File\tCtrl-S", "Save SQL File"},
    {SaveFileAs, "&Save File &As ..", "Save File As .."},
    kSeparator,
    {Print, "Print..", "Print SQL/Grid data..."},
    {PrintPreview, "Print Pr&eview", "Print Preview"},
    {PrintSetup, "Print Set&up", nullptr},
    kSeparator,
    {Exit, "Exit", nullptr, Kind::Normal, true},
};

// Read only by CreateEditMenu, which builds a fresh menu from this table on each call.
const ItemDef kEditMenu[] = {
    {Undo, "Undo\tCTRL-Z", "Undo"},
    {Redo, "Redo\tCTRL-Y", "Redo"},
    kSeparator,
    {Cut, "Cut\tCTRL-X", nullptr},
    {Copy, "Copy\tCTRL-C", "Copy"},
    {Paste, "Paste\tCTRL-V", "Paste"},
    {SelectAll, "Select All\tCTRL-A", "Select All"},
    kSeparator,
    {Comment, "Comment\tALT-F7", nullptr},
    {Uncomment, "Uncomment\tCTRL-ALT-F7", nullptr},
    {UpperCase, "U&pper Case\tCTRL-ALT-U", "Uppper Case"},
    {LowerCase, "&Lower Case\tCTRL-ALT-L", "Lower Case"},
    kSeparator,
    {OpenObjectAtCursor, "Open Object at Cursor\tF6", "Open Object at Cursor"},
    {DescribeAtCursor, "Describe Object at Cursor\tCTRL-F12", "Describe Object at Cursor"},
};

// The frame routes and updates this menu by the Find..FindRecycleBin id range. A row added with an
// id outside that range reaches neither handler.
const ItemDef kSearchMenu[] = {
    {Find, "Find\tCTRL-F", "Find Code"},
    {Replace, "Replace\tCTRL-H", "Replace"},
    {FindNext, "Find Next\tF3", "Find Next"},
    {FindPrevious, "Find Previous\tShift-F3", "Find Previous"},
    kSeparator,
    {GoTo, "Go to ...\tCTRL-G", "Go to"},
    kSeparator,
    {ToggleBookmark, "Toggle Bookmark\tCTRL-F2", "Toggle Bookmark"},
    {NextBookmark, "Next Bookmark\tF2", "Next Bookmark"},
    {PreviousBookmark, "Previous Bookmark\tSHIFT-F2", "Previous Bookmark"},
    {ClearBookmarks, "Clear All Bookmark", "Clear All Bookmark"},
    kSeparator,
    {CodeSearch, "Code Search", "Code Search"},
    {FindObjects, "Find Objects", "Find Objects"},
    {FindRecycleBin, "Find Recycle Bin Objects", "Find Recycle Bin Objects"},
};

// OutputWindow's check mark is what RequestedCheck reads when the command comes from a key
// binding.
const ItemDef kViewMenu[] = {
    {DbExplorer, "DB Explorer\tF12", "Open/Hide DB Explorer"},
    {OutputWindow, "Output Window", "Output Window", Kind::Check},
    {CodeSnippet, "Code Snippet", "Code Snippet", Kind::Check},
    kSeparator,
    {KeyBindings, "KeyBindings...", nullptr},
    {Preferences, "Options ...", nullptr},
};

// ServerOutput's check mark is set from the session's state after each change, not from the click
// itself.
const ItemDef kSessionMenu[] = {
    {NewSession, "&New Session", "New Session"},
    kSeparator,
    {ServerOutput, "Sever Output", "Server Output On/Off", Kind::Check},
    kSeparator,
    {Apply, "Apply Changes to DB\tCtrl-Alt-S", "Apply Changes to DB/Compile Object"},
    {Run, "Run\tF9", "Execute SQL/Store procedure"},
    kSeparator,
    {Commit, "Commit", "Commit"},
    {Rollback, "Rollback", "Rollback"},
    kSeparator,
    {ChangePassword, "Change Password", "Change Password"},
    kSeparator,
    {Reconnect, "Reconnect", nullptr},
    {Disconnect, "Disconnect", "Disconnect"},
};

// The Object menu: the schema browser's node commands, without help texts. The Compile
// submenu goes in where its holder stands.
const ItemDef kObjectMenuHead[] = {
    {ObjectCreate, "Create DB Object\tAlt-Ins", nullptr},
    {ObjectOpen, "Open\tCtrl-F2", nullptr},
    {ObjectDescribe, "Describe\tCtrl-F3", nullptr},
    {ObjectDrop, "Drop\tAlt-Del", nullptr},
    {ObjectExtractDdl, "Extract DDL..\tCtrl-D", nullptr},
    kSeparator,
};

// Not a top-level menu. CreateObjectMenu hangs it under the ObjectCompileMenu holder, between the
// head and tail tables.
const ItemDef kCompileMenu[] = {
    {ObjectCompile, "Compile/Rebuild", nullptr},
    {ObjectCompileDebug, "Compile with Debug", nullptr},
    {ObjectCompileDependsOn, "Compile Depends On", nullptr},
    {ObjectCompileDependent, "Compile Dependent", nullptr},
};

// Appended after the Compile holder, in the order written here.
const ItemDef kObjectMenuTail[] = {
    {ObjectExecute, "Execute", nullptr},
    kSeparator,
    {ObjectBrowse, "Quick Browse\tCtrl-B", nullptr},
    {ObjectEditData, "Edit Data\tCtrl-E", nullptr},
    {ObjectAnalyze, "Anaylyze", nullptr},
    kSeparator,
    {ObjectEnable, "Enable", nullptr},
    {ObjectDisable, "Disable", nullptr},
    {ObjectGrant, "Grant", nullptr},
    {ObjectRevoke, "Revoke", nullptr},
    kSeparator,
    {ObjectCopyText, "Copy Text\tCtrl-C", nullptr},
    {ObjectRefresh, "Refresh", nullptr},
};

// The frame's table sends the debug ids it covers to OnCommandNotAvailable. Its message uses the
// label written here, with the accelerator stripped.
const ItemDef kDebugMenu[] = {
    {Debugger, "PL/SQL Debugger", "PL/SQL Debugger"},
    kSeparator,
    {DebugContinue, "Continue\tCtrl-F9", "Continue Debug"},
    {DebugRunToCursor, "Run to Cursor\tF4", "Run to Cursor"},
    {DebugStepOver, "Step Over\tF8", "Step Over"},
    {DebugStepInto, "Step Into\tF7", "Step Into"},
    {DebugStepOut, "Trace Out\tShift-F7", "Trace/Step Out"},
    {DebugAbort, "Abort Execution", nullptr},
    kSeparator,
    {ToggleBreakpoint, "Toggle Breakpoint\tF5", "Toggle Breakpoint"},
    kSeparator,
    {DebuggerWindow, "Debugger Window", "Debugger Window"},
    {ListBreakpoints, "List Breakpoint", "List Breakpoint"},
    {Evaluate, "Evaluate/Modify\tCtrl-F7", "Evaluate/Modify"},
    {AddWatch, "Add Watch..\tCtrl-F5", "Add Watch.."},
    {ListWatches, "List All Watches", "List All Watches"},
};

const ItemDef kDbaMenu[] = {
    {SessionAdmin, "Session Admin", "Session Admin"},
    {StorageAdmin, "Storage Admin", "Storage Admin"},
    kSeparator,
    {CompileInvalid, "Compile Invalid Objects..", "Compile Invalid Objects.."},
};

// SqlPlus has its own handler in the frame's table. Tkprof's label is the one here that passes
// through translation.
const ItemDef kToolMenu[] = {
    {QueryBuilder, "Query Builder", "Query Builder"},
    {ExplainPlan, "Explain Plan Tool", "Explain Plan Tool"},
    {ViewDifference, "View Difference", "View Difference"},
    {Profiler, "PL/SQL Profiler", "PL/SQL Profiler"},
    {JobManager, "Job Manager", "Job Manager"},
    kSeparator,
    {SqlPlus, "SQL*Plus", "Launch SQL*Plus"},
    {Tkprof, "Tkprof Interface..", nullptr, Kind::Normal, true},
    {ImportText, "Import Text", nullptr},
    kSeparator,
    {FormatCode, "Format Code\tCtrl-R", "Code Formatter"},
    {FormatOptions, "Formatting Options", nullptr},
};

// IsMenuBarCommand names HelpTopic and About separately from the NewSql..SupportLink span it
// tests.
const ItemDef kHelpMenu[] = {
    {HelpTopic, "Help Topic\tF1", "Help Topic"},
    kSeparator,
    {DocumentationLink, "Oracle Online Documentation", nullptr, Kind::Normal, true},
    kSeparator,
    {SupportLink, "Online Support", nullptr},
    {HomePageLink, "Program HomePage", nullptr},
    kSeparator,
    {About, "About Brevolt Daderadir", nullptr, Kind::Normal, true},
};

wxMenuItem* MakeItem(wxMenu* menu, const ItemDef& def)
{
    // wxGetTranslation returns the text unchanged when no loaded catalog has an entry for it.
    const wxString label = def.translated ? wxGetTranslation(def.label) : wxString(def.label);
    // The item is created for this menu but not appended. The caller appends it, and the menu then
    // owns it.
    auto* item = new wxMenuItem(menu, def.id, label, wxEmptyString,
                                def.kind == Kind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
    // GTK shows no picture beside a check item (and complains when given one), so only
    // normal items get theirs; the menu font stays the toolkit's.
    if (def.kind == Kind::Normal)
        if (wxBitmap picture = CommandImages::Bitmap(def.id); picture.IsOk())
            item->SetBitmap(picture);
    // A null help leaves the empty help text given at construction.
    if (def.help)
        item->SetHelp(def.help);
    return item;
}

// The array-reference parameter keeps N, so the loop covers exactly the rows of the table passed
// in.
template <size_t N>
void AppendItems(wxMenu* menu, const ItemDef (&items)[N])
{
    for (const ItemDef& def : items) {
        // Separators are added by the menu itself. Every other row goes through MakeItem, in table
        // order.
        if (def.kind == Kind::Separator)
            menu->AppendSeparator();
        else
            menu->Append(MakeItem(menu, def));
    }
}

template <size_t N>
wxMenu* MakeMenu(const ItemDef (&items)[N])
{
    // The new menu belongs to whatever it is later appended to: the menu bar, or a submenu holder
    // item.
    auto* menu = new wxMenu;
    AppendItems(menu, items);
    return menu;
}

}  // namespace

// Builds the ten menus and keeps a pointer to each in its m_ member. It then appends them in
// display order, so the bar positions follow the order of the Append calls.
void mainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    m_fileMenu = MakeMenu(kFileMenu);
    m_editMenu = CreateEditMenu();
    m_searchMenu = MakeMenu(kSearchMenu);
    m_viewMenu = MakeMenu(kViewMenu);
    m_sessionMenu = MakeMenu(kSessionMenu);
    m_objectMenu = CreateObjectMenu();
    m_debugMenu = MakeMenu(kDebugMenu);
    m_dbaMenu = MakeMenu(kDbaMenu);
    m_toolMenu = MakeMenu(kToolMenu);
    m_helpMenu = MakeMenu(kHelpMenu);

    bar->Append(m_fileMenu, "&File");
    bar->Append(m_editMenu, "&Edit");
    bar->Append(m_searchMenu, "&Search");
    bar->Append(m_viewMenu, "&View");
    bar->Append(m_sessionMenu, "Sess&ion");
    bar->Append(m_objectMenu, "&Object");
    bar->Append(m_debugMenu, "&Debug");
    // The only title without a mnemonic.
    bar->Append(m_dbaMenu, "Dba");
    bar->Append(m_toolMenu, "&Tool");
    // Only the Help title passes through translation.
    bar->Append(m_helpMenu, wxGetTranslation("&Help"));
    // The frame now owns the bar and every menu in it. From here on, GetMenuBar()->FindItem in the
    // handlers can find items by id, including those in the Compile submenu.
    SetMenuBar(bar);
}

// Returns a new menu on each call, owned by whatever the caller appends it to.
wxMenu* mainFrame::CreateEditMenu() { return MakeMenu(kEditMenu); }

wxMenu* mainFrame::CreateObjectMenu()
{
    wxMenu* menu = MakeMenu(kObjectMenuHead);
    wxMenu* compile = MakeMenu(kCompileMenu);
    // The last constructor argument attaches the Compile submenu to the holder item. Selecting the
    // holder opens that submenu rather than sending ObjectCompileMenu as a command.
    menu->Append(new wxMenuItem(menu, ObjectCompileMenu, "Compile", wxEmptyString, wxITEM_NORMAL, compile));
    // Appends to the same menu after the holder, so the tail rows follow the submenu.
    AppendItems(menu, kObjectMenuTail);
    return menu;
}
