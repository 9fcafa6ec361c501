/*
 * Implements the drop-down toolbar and the arrow button. Each keeps a wxMenu that it makes on
 * first use and then keeps. Before opening that menu, each sends wxEVT_MENUTOOL_DROPDOWN through
 * its own handler with the menu as client data, so that a handler up the window chain can fill it.
 * Each then opens the menu through the virtual PopupDropDown. The toolbar recognises a menu tool
 * by comparing the clicked tool's pointer with its list, while the button reacts to a left press
 * rather than a click.
 */
#include "controls/wxMenuToolBar.h"

#include <wx/image.h>
#include <wx/menu.h>

wxDEFINE_EVENT(wxEVT_MENUTOOL_DROPDOWN, wxCommandEvent);

namespace {

// Sends the drop-down request for menu through window's own handler, from where it travels
// up to the panel that fills the menu.
void RequestItems(wxWindow* window, int id, wxMenu* menu)
{
    wxCommandEvent event(wxEVT_MENUTOOL_DROPDOWN, id);
    event.SetEventObject(window);
    event.SetClientData(menu);
    // ProcessWindowEvent runs synchronously from the window's own handlers up through its parents,
    // so the menu is filled by the time the popup opens on the next line.
    window->ProcessWindowEvent(event);
}

}  // namespace

wxMenuTool::wxMenuTool(wxToolBarToolBase* tool, int id) : tool(tool), id(id) {}

wxMenuTool::~wxMenuTool() = default;

wxMenuToolBar::wxMenuToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxToolBar(parent, id, pos, size, style, name)
{
    // Every tool command passes through OnToolClicked first; only commands that are no menu tool
    // are skipped on to the usual handlers.
    Bind(wxEVT_TOOL, &wxMenuToolBar::OnToolClicked, this);
}

wxMenuToolBar::~wxMenuToolBar() = default;

wxToolBarToolBase* wxMenuToolBar::AddMenuTool(int id, const wxString& label, const wxBitmap& bitmap,
                                              const wxString& shortHelp)
{
    wxToolBarToolBase* tool = AddTool(id, label, bitmap, shortHelp);
    // The list is made with the first menu tool, so a toolbar without any keeps none, and
    // GetToolMenu and DropDown return early.
    if (!m_menuTools)
        m_menuTools = std::make_unique<wxMenuToolList>();
    m_menuTools->push_back(std::make_unique<wxMenuTool>(tool, id));
    return tool;
}

wxMenuButton* wxMenuToolBar::AddMenuButton(int id, const wxString&, const wxString&)
{
    // The button's constructor casts this parent to wxToolBar, which gives it the owner that
    // DropDownPosition measures against.
    auto* button = new wxMenuButton(this, id);
    AddControl(button);
    return button;
}

wxMenu* wxMenuToolBar::GetToolMenu(int id) const
{
    if (m_menuTools)
        for (const auto& entry : *m_menuTools)
            if (entry->id == id)
                return entry->menu.get();
    return nullptr;
}

bool wxMenuToolBar::DropDown(int id, int x)
{
    if (!m_menuTools)
        return false;
    // The entry is matched by tool pointer. An id with no tool gives null, which the lambda
    // rejects even if some entry holds a null tool.
    const wxToolBarToolBase* tool = FindById(id);
    auto found = std::find_if(m_menuTools->begin(), m_menuTools->end(),
                              [tool](const auto& entry) { return tool && entry->tool == tool; });
    if (found == m_menuTools->end())
        return false;
    wxMenuTool& entry = **found;
    // The menu is made once and kept, so the handler is handed the same menu object at every
    // drop-down.
    if (!entry.menu)
        entry.menu = std::make_unique<wxMenu>();
    RequestItems(this, entry.id, entry.menu.get());
    // Opens 20 pixels left of the pointer and 2 pixels above the toolbar's bottom edge; x 100 on a
    // bar 30 pixels high gives (80, 28).
    PopupDropDown(*entry.menu, wxPoint(x - 20, GetSize().GetHeight() - 2));
    return true;
}

void wxMenuToolBar::OnToolClicked(wxCommandEvent& event)
{
    // The command carries no position, so the mouse position is read while the event is handled
    // and converted into client coordinates.
    if (!DropDown(event.GetId(), ScreenToClient(wxGetMousePosition()).x))
        event.Skip();
}

wxMenuButton::wxMenuButton(wxWindow* parent, wxWindowID id)
{
    // dynamic_cast gives null when the parent is no toolbar, and DropDownPosition then opens the
    // menu right below the button.
    Create(parent, dynamic_cast<wxToolBar*>(parent), id);
}

wxMenuButton::~wxMenuButton() = default;

bool wxMenuButton::Create(wxWindow* parent, wxToolBar* owner, wxWindowID id)
{
    m_owner = owner;
    if (!wxBitmapButton::Create(parent, id, ArrowBitmap(), wxDefaultPosition, wxSize(12, 15), wxBORDER_NONE,
                                wxDefaultValidator, "button"))
        return false;
    Bind(wxEVT_LEFT_DOWN, &wxMenuButton::OnLeftDown, this);
    return true;
}

wxBitmap wxMenuButton::ArrowBitmap()
{
    wxImage image(16, 15);
    image.InitAlpha();
    // Every pixel starts black and fully transparent; later only the arrow's alpha is raised, so
    // the arrow stays black.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
        }
    // Rows 7 to 9 and columns 7 to 11, counted from 1: a triangle pointing down.
    const struct {
        int row, first, last;
    } kArrow[] = {{7, 7, 11}, {8, 8, 10}, {9, 9, 9}};
    // Each row is one pixel shorter at both ends than the row above it: 5, 3 and 1 pixels wide.
    for (const auto& line : kArrow)
        for (int column = line.first; column <= line.last; ++column)
            image.SetAlpha(column - 1, line.row - 1, wxIMAGE_ALPHA_OPAQUE);
    return wxBitmap(image);
}

wxPoint wxMenuButton::DropDownPosition() const
{
    const int height = GetSize().GetHeight();
    if (!m_owner)
        return wxPoint(0, height);
    const wxSize tool = m_owner->GetToolSize();
    // Shifts left by one tool width to sit under the tool before the button, and down by half the
    // button's height plus half a tool's height; a 15-pixel button with 24 by 24 tools gives (-24,
    // 19).
    return wxPoint(-tool.GetWidth(), height / 2 + tool.GetHeight() / 2);
}

void wxMenuButton::DropDown()
{
    if (!m_menu)
        m_menu = std::make_unique<wxMenu>();
    // Sends the button's own id, so handlers tell buttons apart by id just as they do tools.
    RequestItems(this, GetId(), m_menu.get());
    PopupDropDown(*m_menu, DropDownPosition());
}

void wxMenuButton::OnLeftDown(wxMouseEvent&)
{
    DropDown();
}
