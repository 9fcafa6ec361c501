/*
 * Implements the common base of session tool panels. A panel finds its session by walking up the
 * window parents to the enclosing TabCtrl. It looks up its object's database OBJECT_ID through a
 * process-wide SessionQuery that the program installs. The static statement and bind helpers feed
 * that query, and every failure is logged and returns -1.
 */
#include "app/api/caPanelBase.h"

#include "app/api/TabCtrl.h"

#include <wx/log.h>

#include <exception>
#include <utility>

wxIMPLEMENT_ABSTRACT_CLASS(caPanelBase, wxPanel);

wxBEGIN_EVENT_TABLE(caPanelBase, wxPanel)
wxEND_EVENT_TABLE()

namespace {
caPanelBase::SessionQuery& Query()
{
    static caPanelBase::SessionQuery query;
    return query;
}
}  // namespace

// Used for two-step creation; m_object stays default-constructed until the subclass fills it.
caPanelBase::caPanelBase() = default;

caPanelBase::caPanelBase(wxWindow* parent, wxWindowID id, const caObjectId& object)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), m_object(object)
{
}

caPanelBase::~caPanelBase() = default;

// Walks upwards from the direct parent, so the nearest enclosing TabCtrl wins. A panel that is not
// yet parented, or sits outside any session notebook, gets null.
caConnection* caPanelBase::GetSession() const
{
    for (const wxWindow* w = GetParent(); w; w = w->GetParent())
        if (const auto* notebook = dynamic_cast<const TabCtrl*>(w))
            return notebook->GetConnection();
    return nullptr;
}

wxString caPanelBase::ObjectIdStatement(bool dbaViews)
{
    // The three named binds :own, :nae and :type take the values that ObjectIdBinds returns, in
    // that order.
    wxString sql = "SELECT OBJECT_ID FROM all_objects\n"
                   "WHERE owner = :own<CHAR[31],in> AND object_name = :nae<CHAR[31],in>\n"
                   "AND object_type = :type<CHAR[20],in>";
    if (dbaViews)
        sql.Replace("all_objects", "dba_objects");
    return sql;
}

std::vector<wxString> caPanelBase::ObjectIdBinds(const caObjectId& object)
{
    // A package body shares its package's object name, so it is looked up with the type word
    // "PACKAGE".
    const wxString type = object.type == caOT_PACKAGE_BODY ? wxString("PACKAGE") : GetObjectTypeName(object.type);
    return {object.owner, object.name, type};
}

caPanelBase::SessionQuery caPanelBase::SetSessionQuery(SessionQuery query)
{
    // The previous query comes back so that a test can put it back afterwards.
    return std::exchange(Query(), std::move(query));
}

long caPanelBase::GetObjectId() const
{
    // The panel's own session, not whichever session is current: the panel may be a page
    // of a session that is not selected.
    caConnection* session = GetSession();
    const SessionQuery& query = Query();
    // Both a session and run are required. dbaViews is optional, and an empty one is read as "use
    // all_objects".
    if (!session || !query.run) {
        wxLogError("ERROR : %s", "the panel has no session to look up its object");
        return -1;
    }
    try {
        const bool dba = query.dbaViews && query.dbaViews(session);
        const std::optional<long> id = query.run(session, ObjectIdStatement(dba), ObjectIdBinds(m_object));
        if (!id) {
            wxLogError("caPanelBase:GetObjectId NOT FOUND");
            return -1;
        }
        return *id;
    } catch (const std::exception& e) {
        wxLogError("ERROR : %s", wxString::FromUTF8(e.what()));
        return -1;
    }
}
