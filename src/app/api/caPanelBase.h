// Base class of the tool panels that open as pages of a session's document notebook.
#pragma once
#include "app/api/caDocumentPage.h"
#include "db/caObjectId.h"

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <vector>

class caConnection;

class caPanelBase : public wxPanel, public caDocumentPage {
public:
    // Two-step creation: the subclass creates the window later.
    caPanelBase();
    // A child of parent (the session notebook), window name "panel".
    caPanelBase(wxWindow* parent, wxWindowID id, const caObjectId& object);
    ~caPanelBase() override;

    caObjectId GetObject() const override { return m_object; }
    wxWindow* GetEditor() override { return nullptr; }

    // Builds the page's controls; every tool panel calls it while it is constructed.
    virtual void CreateControls() = 0;

    // The session of the notebook the panel is a page of; null outside a session notebook.
    caConnection* GetSession() const;

    // The Oracle OBJECT_ID of the panel's object, looked up on the panel's own session;
    // -1 when there is no such object or the lookup fails (both logged as errors).
    long GetObjectId() const;

    // The lookup statement, reading the DBA views when dbaViews is set.
    static wxString ObjectIdStatement(bool dbaViews);
    // The bind values of the lookup: owner, name and the type word (a package body is
    // looked up as its package).
    static std::vector<wxString> ObjectIdBinds(const caObjectId& object);

    // How the lookup reaches a session. dbaViews tells whether the session reads the DBA
    // views; run executes the statement with text binds and gives the first column of the
    // first row, nothing for no row, and throws std::exception on a database error. Filled
    // at start-up by the program, which knows the session layer; tests fill it with fakes.
    struct SessionQuery {
        std::function<bool(caConnection*)> dbaViews;
        std::function<std::optional<long>(caConnection*, const wxString& sql,
                                          const std::vector<wxString>& binds)>
            run;
    };
    // Installs the lookup's way to the session; returns the previous one.
    static SessionQuery SetSessionQuery(SessionQuery query);

protected:
    caObjectId m_object;

private:
    wxDECLARE_ABSTRACT_CLASS(caPanelBase);
    wxDECLARE_EVENT_TABLE();
};
