// The pages and panes the shell opens but does not build itself: the worksheet, the
// schema-object editors, the tool panels, the schema browser tree and the error lookup.
// Each subsystem registers its kinds once at start-up (before the main window opens
// sessions); a kind nobody registered opens nothing and says so in the Output pane.
#pragma once
#include "db/caObjectId.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class caConnection;
class caPanelBase;
class wxClassInfo;
class wxWindow;

namespace caPageKinds {

// The SQL worksheet: created as a child of parent on the session. With a file path it
// loads the file; with recovery set the file is a recovery copy and the worksheet is left
// untitled.
using WorksheetFactory = std::function<caPanelBase*(wxWindow* parent, caConnection* session,
                                                    const wxString& filePath, bool recovery)>;

// A schema-object editor: created as a child of parent with id -1, a copy of the record and
// the window name "panel". classInfo is the editor's class record (pages of it are reused).
struct ObjectPanelKind {
    const wxClassInfo* classInfo = nullptr;
    std::function<wxWindow*(wxWindow* parent, const caObjectId& object)> create;
};

// A tool panel: created as a child of parent with id -1 on the object record.
using ToolPanelFactory = std::function<caPanelBase*(wxWindow* parent, const caObjectId& object)>;

// A session's schema browser tree, with the window arguments the main window gives.
using DbTreeFactory = std::function<wxWindow*(caConnection* session, wxWindow* parent, wxWindowID id,
                                              const wxPoint& pos, const wxSize& size, long style)>;

// Shows the Oracle error lookup for the first code in a text.
using ErrorLookup = std::function<void(const wxString& text)>;

// Each setter installs a kind and returns the one it replaces (empty when none).
WorksheetFactory SetWorksheet(WorksheetFactory factory);
const WorksheetFactory& Worksheet();

// By editor class name ("caTablePanel"), as the object-type table names them.
ObjectPanelKind SetObjectPanel(const wxString& className, ObjectPanelKind kind);
const ObjectPanelKind* FindObjectPanel(const wxString& className);

// By tool class name ("caPLSQLrun").
ToolPanelFactory SetToolPanel(const wxString& className, ToolPanelFactory factory);
// A new tool panel of that class, or null with a message when it is not available.
caPanelBase* CreateToolPanel(const wxString& className, wxWindow* parent, const caObjectId& object);

DbTreeFactory SetDbTree(DbTreeFactory factory);
const DbTreeFactory& DbTree();

ErrorLookup SetErrorLookup(ErrorLookup lookup);
const ErrorLookup& GetErrorLookup();

// Writes "<what> is not available." with the time of day, as an error, to the Output page
// "General".
void ReportUnavailable(const wxString& what);

}  // namespace caPageKinds
