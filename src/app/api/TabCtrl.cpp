/*
 * Builds and captions the pages of a session's document notebook by matching the names in a page's
 * class chain against fixed tables. One table gives object-panel prefixes and icons, one gives
 * tool titles and icons, two give help topics, and one maps object types to editor class names.
 * OpenObjectOnTab ties them together: it picks the editor class for a type and looks up its
 * factory in caPageKinds. It then reuses an open page showing the same object, or creates the
 * panel and hands it to the main-window services. Worksheet captions draw numbers from one counter
 * shared for the whole run.
 */
#include "app/api/TabCtrl.h"

#include "app/api/caMainServices.h"
#include "app/api/caPageKinds.h"
#include "app/api/caPanelBase.h"
#include "app/services/TraceLog.h"

#include <wx/artprov.h>
#include <wx/log.h>

#include <algorithm>

namespace {

// The untitled-worksheet counter, shared by every session for the whole run.
int g_untitledCount = 0;

const wxSize kIconSize(16, 16);

// One caption rule for an object panel: when className is in the page's chain and the type
// matches, the caption starts with prefix and the tab shows icon.
struct ObjectCaption {
    const char* className;
    int type;  // 0: any type
    const char* prefix;
    wxArtID icon;
};

// Tested in this order; the PL/SQL editor's prefix depends on the object type.
const ObjectCaption kObjectCaptions[] = {
    {"caViewPanel", 0, "View - ", wxART_LIST_VIEW},
    {"caMatViewPanel", 0, "MView - ", wxART_REPORT_VIEW},
    {"caMvLogPanel", 0, "MView Log - ", wxART_HELP_PAGE},
    {"caClusterPanel", 0, "Cluster - ", wxART_FOLDER},
    {"caSequencePanel", 0, "Sequence - ", wxART_GOTO_LAST},
    {"caUserPanel", 0, "User - ", wxART_GO_HOME},
    {"caSynonymPanel", 0, "Synonym - ", wxART_COPY},
    {"caDBLinkPanel", 0, "DB Link - ", wxART_HARDDISK},
    {"caTablePanel", 0, "Table - ", wxART_NORMAL_FILE},
    {"caTriggerPanel", 0, "Trigger - ", wxART_TIP},
    {"caConstraintPanel", 0, "Constraint - ", wxART_TICK_MARK},
    {"caIndexPanel", 0, "Index - ", wxART_FIND},
    {"caCollectionPanel", 0, "Collection - ", wxART_FOLDER_OPEN},
    {"caDbaSession", 0, "Session Admin ", wxART_INFORMATION},
    {"caDbaStorage", 0, "Storage Admin ", wxART_FLOPPY},
    {"caPLSQLeditor", caOT_PROCEDURE, "PROCEDURE - ", wxART_EXECUTABLE_FILE},
    {"caPLSQLeditor", caOT_PACKAGE, "PACKAGE - ", wxART_HELP_BOOK},
    {"caPLSQLeditor", caOT_PACKAGE_BODY, "PACKAGE - ", wxART_HELP_BOOK},
    {"caPLSQLeditor", caOT_TYPE, "TYPE - ", wxART_HELP_FOLDER},
    {"caPLSQLeditor", caOT_TYPE_BODY, "TYPE - ", wxART_HELP_FOLDER},
    {"caPLSQLeditor", caOT_FUNCTION, "FUNCTION - ", wxART_EXECUTABLE_FILE},
    {"caPLSQLeditor", caOT_JAVA_SOURCE, "Java Source - ", wxART_EDIT},
};

// A tool panel's caption rule: the title goes before the panel's object name.
struct ToolCaption {
    const char* className;
    const char* title;
    wxArtID icon;  // empty: no icon
};

const ToolCaption kToolCaptions[] = {
    {"caPLSQLrun", "Execute Console - ", wxART_GO_FORWARD},
    {"caQBuilderPanel", "Query Builder", wxART_NEW},
    {"caExplainPanel", "Explain Plan", wxART_QUESTION},
    {"caSearchObject", "Find Objects", wxART_FIND},
    {"caSearchCodePanel", "Source Code Search", wxART_FIND_AND_REPLACE},
    {"caSearchRecyclePanel", "Find Recycle Bin", wxART_DELETE},
    {"caProfiler", "PLSQL Profiler", wxART_GOTO_FIRST},
    {"caJobs", "Jobs Manager", wxART_LIST_VIEW},
    {"caDebugPanel", "Debugger", wxART_CROSS_MARK},
    {"caInvalidObjects", "Compile Invalid Objects", wxART_WARNING},
    {"caImpTextPanel", "Import Text File", ""},
};

// Help topics for object panels, chosen by object type alone.
struct HelpByType {
    int type;
    const char* page;
};

const HelpByType kObjectHelp[] = {
    {caOT_TABLE, "table"},       {caOT_CLUSTER, "cluster"},          {caOT_VIEW, "view"},
    {caOT_SEQUENCE, "sequence"}, {caOT_TRIGGER, "trigger"},          {caOT_SYNONYM, "synonym"},
    {caOT_DATABASE_LINK, "database_link"}, {caOT_MATERIALIZED_VIEW, "materialized_view"},
};

// Help topics for tool panels, chosen by a class name in the page's chain.
struct HelpByClass {
    const char* className;
    const char* page;
};

const HelpByClass kToolHelp[] = {
    {"caExplainPanel", "explain"}, {"caSearchObject", "searchcode"}, {"caSqlWindow", "sqleditor"},
    {"caJobs", "jobmanager"},      {"caProfiler", "profiler"},       {"caPLSQLrun", "execute_console"},
};

// A type matches a row when it lies between first and last inclusive, so the order of the type
// constants decides which types a range row covers.
struct PanelForType {
    int first, last;
    const char* className;
};

const PanelForType kPanelForType[] = {
    {caOT_TABLE, caOT_TABLE, "caTablePanel"},
    {caOT_CLUSTER, caOT_CLUSTER, "caClusterPanel"},
    {caOT_VIEW, caOT_VIEW, "caViewPanel"},
    {caOT_PROCEDURE, caOT_PROCEDURE, "caPLSQLeditor"},
    {caOT_SEQUENCE, caOT_SEQUENCE, "caSequencePanel"},
    {caOT_PACKAGE, caOT_TYPE_BODY, "caPLSQLeditor"},
    {caOT_COLLECTION, caOT_COLLECTION, "caCollectionPanel"},
    {caOT_FUNCTION, caOT_FUNCTION, "caPLSQLeditor"},
    {caOT_TRIGGER, caOT_TRIGGER, "caTriggerPanel"},
    {caOT_PRIMARY_KEY, caOT_CHECK, "caConstraintPanel"},
    {caOT_INDEX, caOT_INDEX, "caIndexPanel"},
    {caOT_SYNONYM, caOT_SYNONYM, "caSynonymPanel"},
    {caOT_DATABASE_LINK, caOT_DATABASE_LINK, "caDBLinkPanel"},
    {caOT_MATERIALIZED_VIEW, caOT_MATERIALIZED_VIEW, "caMatViewPanel"},
    {caOT_USER, caOT_USER, "caUserPanel"},
    {caOT_MVIEW_LOG, caOT_MVIEW_LOG, "caMvLogPanel"},
    {caOT_JAVA_SOURCE, caOT_JAVA_SOURCE, "caPLSQLeditor"},
};

bool HasClass(const std::vector<wxString>& chain, const char* name)
{
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

// The first matching row wins, and a type of 0 in a row matches any object type. A caPLSQLeditor
// page showing caOT_PACKAGE_BODY passes the earlier caPLSQLeditor rows and stops at the
// package-body row, which gives "PACKAGE - ".
const ObjectCaption* FindObjectCaption(const std::vector<wxString>& chain, int type)
{
    for (const ObjectCaption& row : kObjectCaptions)
        if (HasClass(chain, row.className) && (row.type == 0 || row.type == type))
            return &row;
    return nullptr;
}

const ToolCaption* FindToolCaption(const std::vector<wxString>& chain)
{
    for (const ToolCaption& row : kToolCaptions)
        if (HasClass(chain, row.className))
            return &row;
    return nullptr;
}

// An empty art id, as for the import-text tool, gives a tab without an icon.
wxBitmap Icon(const wxArtID& id)
{
    return id.empty() ? wxNullBitmap : wxArtProvider::GetBitmap(id, wxART_OTHER, kIconSize);
}

// The kind a page is reused for: spec and body of a package or type share one page;
// constraints share one namespace, and so do indexes.
int ReuseKind(int type)
{
    // Mapping both members of a pair to one kind lets IsSameObject treat them as equal, so opening
    // either one finds the page of the other.
    switch (type) {
    case caOT_PACKAGE_BODY:
        return caOT_PACKAGE;
    case caOT_TYPE_BODY:
        return caOT_TYPE;
    case caOT_UNIQUE_KEY:
    case caOT_FOREIGN_KEY:
    case caOT_CHECK:
        return caOT_PRIMARY_KEY;
    case caOT_INDEX_2:
    case caOT_INDEX_3:
        return caOT_INDEX;
    default:
        return type;
    }
}

bool IsPlSqlType(int type)
{
    switch (type) {
    case caOT_PROCEDURE:
    case caOT_PACKAGE:
    case caOT_PACKAGE_BODY:
    case caOT_TYPE:
    case caOT_TYPE_BODY:
    case caOT_FUNCTION:
    case caOT_JAVA_SOURCE:
        return true;
    default:
        return false;
    }
}

// The name part of a path, after its last "\" or "/".
wxString NamePart(const wxString& path)
{
    // Both separators are accepted, so Windows and POSIX paths give the same name. A path without
    // any separator is returned whole.
    const size_t slash = path.find_last_of("\\/");
    return slash == wxString::npos ? path : path.Mid(slash + 1);
}

}  // namespace

TabCtrl::TabCtrl(caConnection* session, wxWindow* parent, wxWindowID id, long style)
    : wxAuiNotebook(parent, id, wxDefaultPosition, wxDefaultSize, style), m_session(session)
{
}

std::vector<wxString> TabCtrl::ClassChain(const wxWindow* window)
{
    std::vector<wxString> chain;
    // Only the first base class is followed at each step, so the chain runs from the window's own
    // class up to the root class.
    for (const wxClassInfo* info = window ? window->GetClassInfo() : nullptr; info; info = info->GetBaseClass1())
        chain.push_back(info->GetClassName());
    return chain;
}

wxString TabCtrl::ObjectCaptionPrefix(const std::vector<wxString>& classChain, int objectType)
{
    const ObjectCaption* row = FindObjectCaption(classChain, objectType);
    return row ? row->prefix : "";
}

wxString TabCtrl::ToolCaptionTitle(const std::vector<wxString>& classChain)
{
    const ToolCaption* row = FindToolCaption(classChain);
    return row ? row->title : "";
}

wxString TabCtrl::HelpPageName(const std::vector<wxString>& classChain, bool objectPanel, int objectType)
{
    // Object panels look up their help by type first. Of the classes, only caDbaSession has a
    // fallback topic.
    if (objectPanel) {
        for (const HelpByType& row : kObjectHelp)
            if (row.type == objectType)
                return row.page;
        return HasClass(classChain, "caDbaSession") ? "session" : "";
    }
    for (const HelpByClass& row : kToolHelp)
        if (HasClass(classChain, row.className))
            return row.page;
    return "";
}

wxString TabCtrl::CaptionName(const wxString& caption)
{
    wxString text = caption;
    // Only one trailing "*" is removed: "SQL Editor: Untitled3.sql*" becomes "Untitled3.sql".
    if (text.EndsWith("*"))
        text.RemoveLast();
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND)
        return "";
    // Everything after the first colon is kept, including any later colons, with leading spaces
    // trimmed.
    return text.Mid(colon + 1).Trim(false);
}

void TabCtrl::AddObjectPanel(wxWindow* panel)
{
    // A panel that is not a caDocumentPage gets an empty object record, so only rows whose type is
    // 0 can match it and its caption has no name part.
    const auto* page = dynamic_cast<caDocumentPage*>(panel);
    const caObjectId object = page ? page->GetObject() : caObjectId();
    const ObjectCaption* row = FindObjectCaption(ClassChain(panel), object.type);
    AddPage(panel, (row ? row->prefix : "") + object.name, true, Icon(row ? row->icon : ""));
    SetFocus();
}

void TabCtrl::AddToolPanel(caPanelBase* panel)
{
    const ToolCaption* row = FindToolCaption(ClassChain(panel));
    AddPage(panel, (row ? row->title : "") + panel->GetObject().name, true, Icon(row ? row->icon : ""));
    SetFocus();
}

caPanelBase* TabCtrl::OpenSqlEditor(const wxString& filePath, const wxString& sourceName)
{
    const caPageKinds::WorksheetFactory& create = caPageKinds::Worksheet();
    if (!create) {
        caPageKinds::ReportUnavailable("The SQL worksheet");
        return nullptr;
    }
    // The counter rises before the factory is called, so a failed creation still uses up a number.
    ++g_untitledCount;
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, kIconSize);
    // Recovery requires both a file path and a source name, and then the source name, not the
    // file, supplies the caption.
    const bool recovery = !filePath.empty() && !sourceName.empty();
    caPanelBase* sheet = create(this, m_session, filePath, recovery);
    // When the factory returns no sheet, no page is added.
    if (!sheet)
        return nullptr;
    wxString name;
    // With an empty path and the counter at 4 the caption is "SQL Editor: Untitled4.sql".
    // Recovering "C:\work\pkg.sql" gives "SQL Editor: pkg.sql(Recover)".
    if (filePath.empty())
        name = wxString::Format("Untitled%d.sql", g_untitledCount);
    else if (recovery)
        name = NamePart(sourceName) + "(Recover)";
    else
        name = NamePart(filePath);
    AddPage(sheet, "SQL Editor: " + name, true, icon);
    SetFocus();
    return sheet;
}

void TabCtrl::SetUntitledCaption()
{
    // Takes a fresh number even if no page is selected, in which case the number is used up
    // without a caption.
    ++g_untitledCount;
    const int page = GetSelection();
    if (page != wxNOT_FOUND)
        SetPageText(page, wxString::Format("SQL Editor: Untitled%d.sql", g_untitledCount));
}

int TabCtrl::UntitledNumbersUsed() { return g_untitledCount; }

bool TabCtrl::MarkCurrentModified()
{
    const int page = GetSelection();
    if (page == wxNOT_FOUND)
        return false;
    const wxString caption = GetPageText(page);
    // A "*" anywhere in the caption counts as already marked, not only a trailing one.
    if (caption.Contains("*"))
        return false;
    SetPageText(page, caption + "*");
    return true;
}

wxString TabCtrl::GetCurrentCaptionName() const
{
    const int page = GetSelection();
    return page == wxNOT_FOUND ? wxString() : CaptionName(GetPageText(page));
}

wxString TabCtrl::GetHelpPage() const
{
    const int index = GetSelection();
    if (index == wxNOT_FOUND)
        return "";
    wxWindow* page = GetPage(index);
    const std::vector<wxString> chain = ClassChain(page);
    const auto* document = dynamic_cast<caDocumentPage*>(page);
    // Object panels are recognised by class name. Pages that are neither object panels nor
    // caPanelBase get no help page.
    const bool objectPanel = HasClass(chain, "caObjectPanel");
    if (!objectPanel && !dynamic_cast<caPanelBase*>(page))
        return "";
    const wxString name = HelpPageName(chain, objectPanel, document ? document->GetObject().type : 0);
    // For example, a table panel gives "brevolt_table.htm".
    return name.empty() ? wxString() : wxString::Format("brevolt_%s.htm", name);
}

wxString ObjectPanelClassName(int objectType)
{
    for (const PanelForType& row : kPanelForType)
        if (objectType >= row.first && objectType <= row.last)
            return row.className;
    return "";
}

bool IsSameObject(const caObjectId& a, const caObjectId& b)
{
    return a.owner == b.owner && a.name == b.name && ReuseKind(a.type) == ReuseKind(b.type);
}

bool ActivateObjectTab(const wxClassInfo* panelClass, const caObjectId& object)
{
    caMainServices* services = GetMainServices();
    // Without main-window services or a current session there is no notebook to search, so nothing
    // is selected.
    TabCtrl* notebook = services ? services->GetCurrentTabCtrl() : nullptr;
    if (!notebook || !panelClass)
        return false;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        wxWindow* page = notebook->GetPage(i);
        const auto* document = dynamic_cast<caDocumentPage*>(page);
        // IsKindOf accepts pages of subclasses of panelClass, and only pages that expose an object
        // record are compared.
        if (document && page->IsKindOf(panelClass) && IsSameObject(document->GetObject(), object)) {
            notebook->SetSelection(i);
            return true;
        }
    }
    return false;
}

void OpenObjectOnTab(const caObjectId& object)
{
    // Types outside every range in kPanelForType have no editor and open nothing, silently.
    const wxString className = ObjectPanelClassName(object.type);
    if (className.empty())
        return;
    caMainServices* services = GetMainServices();
    TabCtrl* notebook = services ? services->GetCurrentTabCtrl() : nullptr;
    if (!notebook)
        return;
    const caPageKinds::ObjectPanelKind* kind = caPageKinds::FindObjectPanel(className);
    if (!kind) {
        caPageKinds::ReportUnavailable(wxString::Format("The editor of %s %s.%s", GetObjectTypeName(object.type),
                                                        object.owner, object.name));
        return;
    }
    // User objects never reuse an open page; each request creates a new panel.
    if (object.type != caOT_USER && ActivateObjectTab(kind->classInfo, object))
        return;
    // Tracing covers only PL/SQL and Java source objects, and only when TraceLevel is above zero.
    const bool trace = TraceLevel > 0 && IsPlSqlType(object.type);
    if (trace) {
        wxLogVerbose("START Open Object: OpenObjectOnTab");
        wxLogVerbose("Owner: %s Name: %s Type: %i status: %i", object.owner, object.name, object.type, object.state);
    }
    // A factory that returns null adds no page. Otherwise the services add the panel to the
    // current session's notebook.
    if (wxWindow* panel = kind->create(notebook, object))
        services->AddObjectPanel(panel);
    if (trace)
        wxLogVerbose("END Open Object: OpenObjectOnTab");
}
