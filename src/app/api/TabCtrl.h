// A session's document notebook: one page of the main notebook per session, whose pages
// are the session's worksheets, tool panels and schema-object panels.
#pragma once
#include "db/caObjectId.h"

#include <wx/aui/auibook.h>
#include <wx/string.h>

#include <vector>

class caConnection;
class caPanelBase;

class TabCtrl : public wxAuiNotebook {
public:
    // A child of parent at the default place and size; the session is not owned.
    TabCtrl(caConnection* session, wxWindow* parent, wxWindowID id, long style);

    caConnection* GetConnection() const { return m_session; }

    // Adds the panel as a new, selected page captioned by its class and object.
    void AddObjectPanel(wxWindow* panel);
    void AddToolPanel(caPanelBase* panel);

    // Adds a worksheet page on the session: untitled when filePath is empty, loading the
    // file otherwise; a sourceName marks filePath as the recovery copy of that file or
    // object. Every call uses up one untitled number. Null, with a message in the Output
    // pane, when no worksheet kind is available.
    caPanelBase* OpenSqlEditor(const wxString& filePath = wxEmptyString,
                               const wxString& sourceName = wxEmptyString);

    // Gives the selected page the next untitled caption (a worksheet's "new").
    void SetUntitledCaption();
    // The untitled numbers used up so far in this run, by every session.
    static int UntitledNumbersUsed();
    // Appends "*" to the selected page's caption; false when it already had one.
    bool MarkCurrentModified();
    // The selected page's caption without "*", after its first ":", left-trimmed; empty
    // for a caption without ":".
    wxString GetCurrentCaptionName() const;
    // "brevolt_%s.htm" for the selected page's help topic, empty when it has none.
    wxString GetHelpPage() const;

    // The caption text rules, by the names of a page's class and its base classes.
    static wxString ObjectCaptionPrefix(const std::vector<wxString>& classChain, int objectType);
    static wxString ToolCaptionTitle(const std::vector<wxString>& classChain);
    static wxString HelpPageName(const std::vector<wxString>& classChain, bool objectPanel,
                                 int objectType);
    static wxString CaptionName(const wxString& caption);
    // The names of window's class and of every class it derives from, most derived first.
    static std::vector<wxString> ClassChain(const wxWindow* window);

private:
    caConnection* m_session;
};

// Selects the first page of the current session's notebook that is of panelClass (or
// derived from it) and shows the same object: same owner, name and kind (a package and
// its body, or a type and its body, are one kind). False when there is none.
bool ActivateObjectTab(const wxClassInfo* panelClass, const caObjectId& object);

// Opens the object in the current session: selects its open page, or creates the editor
// panel of its type. Types without an editor open nothing; an editor that is not
// available opens nothing and says so in the Output pane.
void OpenObjectOnTab(const caObjectId& object);

// The editor class that opens an object type, empty for types that open nothing.
wxString ObjectPanelClassName(int objectType);
// Whether two records name the same object for page reuse.
bool IsSameObject(const caObjectId& a, const caObjectId& b);
