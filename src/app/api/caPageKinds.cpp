/*
 * Keeps one process-wide registry of the factories that build worksheets, schema-object editors,
 * tool panels and schema browser trees, plus the error lookup handler, so the shell can open them
 * by kind. Single kinds are held in one slot each, and editors and tool panels in maps keyed by
 * class name. Every setter swaps the new value in and hands back the old one, so a caller can
 * restore it later. Passing an empty factory to a keyed setter removes that key.
 */
#include "app/api/caPageKinds.h"

#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"

#include <map>
#include <utility>

namespace caPageKinds {

namespace {
// The registry's fields start as empty std::function objects and empty maps, so a kind counts as
// unregistered until its setter has run.
struct Registry {
    WorksheetFactory worksheet;
    std::map<wxString, ObjectPanelKind> objectPanels;
    std::map<wxString, ToolPanelFactory> toolPanels;
    DbTreeFactory dbTree;
    ErrorLookup errorLookup;
};

// A function-local static, so the registry is built on first use whatever order the static objects
// of other files are initialised in.
Registry& Kinds()
{
    static Registry registry;
    return registry;
}

// Replaces the entry of key (removing it when install is false); returns the old entry.
template <typename Value>
Value Exchange(std::map<wxString, Value>& map, const wxString& key, Value value, bool install)
{
    // Stays value-initialised (an empty function) when the key was absent, which is the "none" the
    // setters return.
    Value previous{};
    if (auto it = map.find(key); it != map.end()) {
        // The old entry is erased first because emplace never overwrites an existing key; without
        // the erase, installing would keep the stale factory.
        previous = std::move(it->second);
        map.erase(it);
    }
    if (install)
        map.emplace(key, std::move(value));
    return previous;
}
}  // namespace

WorksheetFactory SetWorksheet(WorksheetFactory factory) { return std::exchange(Kinds().worksheet, std::move(factory)); }

const WorksheetFactory& Worksheet() { return Kinds().worksheet; }

ObjectPanelKind SetObjectPanel(const wxString& className, ObjectPanelKind kind)
{
    // An ObjectPanelKind whose create is empty removes the class name's entry instead of storing
    // an editor that cannot be built.
    const bool install = static_cast<bool>(kind.create);
    return Exchange(Kinds().objectPanels, className, std::move(kind), install);
}

const ObjectPanelKind* FindObjectPanel(const wxString& className)
{
    const auto& map = Kinds().objectPanels;
    auto it = map.find(className);
    // The pointer refers into the map node and stays valid until SetObjectPanel replaces or
    // removes that class name.
    return it == map.end() ? nullptr : &it->second;
}

ToolPanelFactory SetToolPanel(const wxString& className, ToolPanelFactory factory)
{
    const bool install = static_cast<bool>(factory);
    return Exchange(Kinds().toolPanels, className, std::move(factory), install);
}

caPanelBase* CreateToolPanel(const wxString& className, wxWindow* parent, const caObjectId& object)
{
    const auto& map = Kinds().toolPanels;
    auto it = map.find(className);
    // An unknown name writes "The tool <name> is not available." to Output, so callers only have
    // to check for null.
    if (it == map.end()) {
        ReportUnavailable(wxString::Format("The tool %s", className));
        return nullptr;
    }
    // Whatever the factory returns, null included, goes straight back to the caller.
    return it->second(parent, object);
}

DbTreeFactory SetDbTree(DbTreeFactory factory) { return std::exchange(Kinds().dbTree, std::move(factory)); }

const DbTreeFactory& DbTree() { return Kinds().dbTree; }

ErrorLookup SetErrorLookup(ErrorLookup lookup) { return std::exchange(Kinds().errorLookup, std::move(lookup)); }

const ErrorLookup& GetErrorLookup() { return Kinds().errorLookup; }

void ReportUnavailable(const wxString& what)
{
    Output::AddMessage(Output::Error, TimeStamped(wxString::Format("%s is not available.", what)));
}

}  // namespace caPageKinds
