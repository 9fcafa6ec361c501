// A toolbar whose menu tools drop down a menu instead of sending a command, and the small
// arrow button that gives the tool before it such a menu. Neither knows what its menu
// holds: before each drop-down it sends wxEVT_MENUTOOL_DROPDOWN, whose client data is the
// menu, and the panel that handles it fills the menu. The menu is kept and handed over
// again at every drop-down; a chosen item arrives as an ordinary menu command.
#pragma once
#include <wx/bmpbuttn.h>
#include <wx/event.h>
#include <wx/toolbar.h>

#include <memory>
#include <vector>

class wxMenu;

// A command event with the tool's or the button's id and the menu as client data.
wxDECLARE_EVENT(wxEVT_MENUTOOL_DROPDOWN, wxCommandEvent);
#define EVT_MENUTOOL_DROPDOWN(id, func) \
    wx__DECLARE_EVT1(wxEVT_MENUTOOL_DROPDOWN, id, wxCommandEventHandler(func))

// One menu tool; the entry owns its menu, made at the first drop-down.
struct wxMenuTool {
    wxToolBarToolBase* tool = nullptr;
    int id = wxID_NONE;
    std::unique_ptr<wxMenu> menu;

    wxMenuTool(wxToolBarToolBase* tool, int id);
    ~wxMenuTool();
};
using wxMenuToolList = std::vector<std::unique_ptr<wxMenuTool>>;

class wxMenuToolBar : public wxToolBar {
public:
    wxMenuToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL,
                  const wxString& name = wxToolBarNameStr);
    ~wxMenuToolBar() override;

    // A push tool whose click drops down its menu.
    wxToolBarToolBase* AddMenuTool(int id, const wxString& label, const wxBitmap& bitmap,
                                   const wxString& shortHelp = wxEmptyString);
    // A menu button added as a control; the help texts are not shown.
    class wxMenuButton* AddMenuButton(int id, const wxString& shortHelp = wxEmptyString,
                                      const wxString& longHelp = wxEmptyString);

    // The menu of a menu tool, null before its first drop-down or for another id.
    wxMenu* GetToolMenu(int id) const;
    // Fills the tool's menu through the drop-down event and opens it under the toolbar,
    // 20 pixels left of x (client coordinates). False when id is no menu tool.
    bool DropDown(int id, int x);

protected:
    // Opens the menu; tests replace it, as an open popup menu waits for the user.
    virtual void PopupDropDown(wxMenu& menu, const wxPoint& pos) { PopupMenu(&menu, pos); }

private:
    // The toolkit here cannot tell which tool lies under the mouse, so a menu tool is
    // recognised by its command, which is then not passed on.
    void OnToolClicked(wxCommandEvent& event);

    std::unique_ptr<wxMenuToolList> m_menuTools;
};

class wxMenuButton : public wxBitmapButton {
public:
    wxMenuButton(wxWindow* parent, wxWindowID id);
    ~wxMenuButton() override;

    bool Create(wxWindow* parent, wxToolBar* owner, wxWindowID id);

    wxMenu* GetMenu() const { return m_menu.get(); }
    // Fills the menu through the drop-down event and opens it under the owner's tool to
    // the left of the button (or right below the button without an owner).
    void DropDown();
    // Where DropDown opens the menu, relative to the button.
    wxPoint DropDownPosition() const;

    // The 16 by 15 arrow: black pixels on transparent ground.
    static wxBitmap ArrowBitmap();

protected:
    virtual void PopupDropDown(wxMenu& menu, const wxPoint& pos) { PopupMenu(&menu, pos); }

private:
    // The press opens the menu: the button never shows a pressed state or sends a click.
    void OnLeftDown(wxMouseEvent& event);

    std::unique_ptr<wxMenu> m_menu;
    wxToolBar* m_owner = nullptr;
};
