/*
 * Maps command ids to the toolkit's stock art through a fixed table. Find searches it, and Bitmap
 * and CheckedBitmap build the entry's unchecked or checked picture from the art provider at the
 * entry's own size. A command missing from the table, or a checked picture written as {}, gives a
 * null bitmap.
 */
#include "app/CommandImages.h"

#include "app/api/CommandIds.h"

#include <wx/artprov.h>

#include <algorithm>
#include <iterator>

namespace CommandImages {

namespace {

using namespace CommandId;

// The toolkit's stock pictures, at the sizes the menus give them.
const Entry kImages[] = {
    {NewSql, {wxART_NEW, 16, 15}, {}},
    {OpenFile, {wxART_FILE_OPEN, 16, 15}, {}},
    {SaveFile, {wxART_FILE_SAVE, 16, 15}, {}},
    {SaveFileAs, {wxART_FILE_SAVE_AS, 16, 15}, {}},
    {Print, {wxART_PRINT, 16, 15}, {}},
    {PrintPreview, {wxART_FULL_SCREEN, 16, 15}, {}},

    {Undo, {wxART_UNDO, 16, 15}, {}},
    {Redo, {wxART_REDO, 16, 15}, {}},
    {Cut, {wxART_CUT, 16, 15}, {}},
    {Copy, {wxART_COPY, 16, 15}, {}},
    {Paste, {wxART_PASTE, 16, 15}, {}},
    {UpperCase, {wxART_GO_UP, 19, 19}, {}},
    {LowerCase, {wxART_GO_DOWN, 19, 19}, {}},
    {OpenObjectAtCursor, {wxART_FOLDER_OPEN, 16, 16}, {}},
    {DescribeAtCursor, {wxART_INFORMATION, 16, 16}, {}},

    {CommandId::Find, {wxART_FIND, 16, 16}, {}},
    {Replace, {wxART_FIND_AND_REPLACE, 19, 19}, {}},
    {FindNext, {wxART_GO_FORWARD, 19, 19}, {}},
    {FindPrevious, {wxART_GO_BACK, 19, 19}, {}},
    {GoTo, {wxART_GOTO_LAST, 16, 16}, {}},
    {ToggleBookmark, {wxART_ADD_BOOKMARK, 16, 16}, {}},
    {NextBookmark, {wxART_GO_DOWN, 16, 16}, {}},
    {PreviousBookmark, {wxART_GO_UP, 16, 16}, {}},
    {ClearBookmarks, {wxART_DEL_BOOKMARK, 16, 16}, {}},
    {CodeSearch, {wxART_HELP_BOOK, 16, 16}, {}},
    {FindObjects, {wxART_LIST_VIEW, 16, 16}, {}},
    {FindRecycleBin, {wxART_DELETE, 16, 16}, {}},

    {DbExplorer, {wxART_FOLDER, 16, 16}, {}},
    {OutputWindow, {wxART_HELP_SIDE_PANEL, 16, 16}, {wxART_REPORT_VIEW, 19, 19}},
    {CodeSnippet, {wxART_EDIT, 16, 16}, {wxART_EDIT, 16, 16}},

    {NewSession, {wxART_NEW_DIR, 16, 16}, {}},
    {ServerOutput, {wxART_CROSS_MARK, 16, 16}, {wxART_TICK_MARK, 19, 19}},
    {Apply, {wxART_EXECUTABLE_FILE, 16, 16}, {}},
    {Run, {wxART_GO_FORWARD, 16, 16}, {}},
    {Commit, {wxART_FLOPPY, 16, 16}, {}},
    {Rollback, {wxART_UNDO, 16, 16}, {}},
    {ChangePassword, {wxART_HELP_SETTINGS, 16, 16}, {}},
    {Disconnect, {wxART_QUIT, 19, 19}, {}},

    {ObjectCreate, {wxART_NEW, 16, 16}, {}},
    {ObjectOpen, {wxART_FILE_OPEN, 16, 16}, {}},
    {ObjectDescribe, {wxART_INFORMATION, 16, 16}, {}},
    {ObjectDrop, {wxART_CLOSE, 16, 16}, {}},
    {ObjectExtractDdl, {wxART_NORMAL_FILE, 16, 16}, {}},
    {ObjectCompile, {wxART_EXECUTABLE_FILE, 16, 16}, {}},
    {ObjectCompileDebug, {wxART_WARNING, 16, 16}, {}},
    {ObjectExecute, {wxART_GO_HOME, 16, 16}, {}},
    {ObjectBrowse, {wxART_REPORT_VIEW, 16, 16}, {}},
    {ObjectEditData, {wxART_EDIT, 16, 16}, {}},
    {ObjectEnable, {wxART_TICK_MARK, 16, 16}, {}},
    {ObjectDisable, {wxART_CROSS_MARK, 16, 16}, {}},
    {ObjectGrant, {wxART_PLUS, 16, 16}, {}},
    {ObjectRevoke, {wxART_MINUS, 16, 16}, {}},
    {ObjectRefresh, {wxART_REDO, 24, 24}, {}},

    {Debugger, {wxART_WARNING, 19, 19}, {}},
    {DebugContinue, {wxART_GO_FORWARD, 16, 16}, {}},
    {DebugRunToCursor, {wxART_GOTO_LAST, 16, 16}, {}},
    {DebugStepOver, {wxART_GO_DOWN, 16, 16}, {}},
    {DebugStepInto, {wxART_GO_TO_PARENT, 16, 16}, {}},
    {DebugStepOut, {wxART_GO_DIR_UP, 16, 16}, {}},
    {ToggleBreakpoint, {wxART_ERROR, 8, 8}, {}},
    {DebuggerWindow, {wxART_HELP_SIDE_PANEL, 19, 19}, {}},
    {Evaluate, {wxART_QUESTION, 16, 16}, {}},
    {AddWatch, {wxART_ADD_BOOKMARK, 19, 19}, {}},
    {ListWatches, {wxART_LIST_VIEW, 19, 19}, {}},

    {SessionAdmin, {wxART_GO_HOME, 16, 16}, {}},
    {StorageAdmin, {wxART_HARDDISK, 16, 16}, {}},
    {CompileInvalid, {wxART_WARNING, 16, 16}, {}},

    {QueryBuilder, {wxART_NEW_DIR, 16, 16}, {}},
    {ExplainPlan, {wxART_QUESTION, 16, 16}, {}},
    {ViewDifference, {wxART_COPY, 16, 16}, {}},
    {Profiler, {wxART_GOTO_FIRST, 16, 15}, {}},
    {JobManager, {wxART_LIST_VIEW, 17, 17}, {}},
    {SqlPlus, {wxART_EXECUTABLE_FILE, 16, 16}, {}},
    {FormatCode, {wxART_EDIT, 16, 16}, {}},

    {HelpTopic, {wxART_HELP, 16, 15}, {}},
};

// An Image written as {} has a null art id and sizes of 0, so it yields a default bitmap, whose
// IsOk is false.
wxBitmap Make(const Image& image)
{
    if (!image.art)
        return wxBitmap();
    // Asks the art provider for the menu client's picture at the row's size, such as 16 by 15 for
    // NewSql or 8 by 8 for ToggleBreakpoint.
    return wxArtProvider::GetBitmap(image.art, wxART_MENU, wxSize(image.width, image.height));
}

}  // namespace

// A linear search in table order, so if an id had two rows the first would be found. The pointer
// is into the static table and lives as long as the program.
const Entry* Find(int id)
{
    auto it = std::find_if(std::begin(kImages), std::end(kImages), [id](const Entry& e) { return e.id == id; });
    return it == std::end(kImages) ? nullptr : &*it;
}

wxBitmap Bitmap(int id)
{
    const Entry* entry = Find(id);
    // For a check item this is its unchecked picture: ServerOutput gives the 16 by 16 cross mark.
    return entry ? Make(entry->image) : wxBitmap();
}

wxBitmap CheckedBitmap(int id)
{
    const Entry* entry = Find(id);
    // Only rows with a second Image have a checked picture: ServerOutput gives the 19 by 19 tick
    // mark, while Undo, whose second Image is {}, gives a null bitmap.
    return entry ? Make(entry->checked) : wxBitmap();
}

}  // namespace CommandImages
