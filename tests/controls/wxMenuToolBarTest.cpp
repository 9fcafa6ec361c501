// The menu toolbar and the menu button: which clicks drop down a menu, what the panel is
// handed, where the menu opens, and that every other click goes through unchanged.
#include "controls/wxMenuToolBar.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

// One recorded drop-down. The item count is taken when the popup is asked for, because the same
// menu object is reused and filled by later handlers.
struct Popup {
    wxMenu* menu;
    wxPoint pos;
    size_t items;
};

// Records the popups instead of opening them: an open popup menu waits for the user.
template <class Control>
class Recording : public Control {
public:
    using Control::Control;
    std::vector<Popup> popups;

protected:
    // Records the menu and position and returns at once, so the caller goes on as if the menu had
    // been closed.
    void PopupDropDown(wxMenu& menu, const wxPoint& pos) override
    {
        popups.push_back({&menu, pos, menu.GetMenuItemCount()});
    }
};
using RecordingToolBar = Recording<wxMenuToolBar>;
using RecordingButton = Recording<wxMenuButton>;

// What the frame's drop-down handler saw: the tool or button id, the menu from the event's client
// data, and its item count before the handler filled it.
struct DropDownSeen {
    int id;
    wxMenu* menu;
    size_t items;
};

class wxMenuToolBarTest : public ::testing::Test {
protected:
    // The ids run from 100, so ToolB is 101, Plain 102 and Button 103; the handler's menu item for
    // a tool is its id plus 1000, e.g. 1100 for ToolA.
    enum { ToolA = 100, ToolB, Plain, Button };

    wxFrame* frame = nullptr;
    RecordingToolBar* bar = nullptr;
    std::vector<DropDownSeen> dropDowns;
    std::vector<int> commands;  // tool and button commands that reached the frame

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "menu toolbar");
        frame->Show();
        bar = new RecordingToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
        // Counts the menu's items before filling it, so the first drop-down records 0 and any
        // later one records 1 for the same menu.
        frame->Bind(wxEVT_MENUTOOL_DROPDOWN, [this](wxCommandEvent& event) {
            auto* menu = static_cast<wxMenu*>(event.GetClientData());
            dropDowns.push_back({event.GetId(), menu, menu->GetMenuItemCount()});
            // As the panels do: fill only an empty menu.
            if (menu->GetMenuItemCount() == 0)
                menu->Append(event.GetId() + 1000, wxString::Format("item of %d", event.GetId()));
        });
        // Tool and button commands are both recorded, so a menu tool or menu button click that
        // also leaked out as a command shows up in commands.
        frame->Bind(wxEVT_TOOL, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    }
    // Deleting the frame deletes the toolbar and every control on it; a test that destroyed the
    // bar itself sets bar to null first.
    void TearDown() override { delete frame; }

    static wxBitmap Image() { return wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR, wxSize(16, 16)); }

    // A click on the tool as the toolkit reports it.
    void Click(int id) { bar->OnLeftClick(id, false); }
};

}  // namespace

TEST_F(wxMenuToolBarTest, OrdinaryToolsAndPlainToolbarsPassEveryClickOn)
{
    bar->AddTool(Plain, "plain", Image());
    bar->Realize();
    Click(Plain);
    EXPECT_EQ(commands, std::vector<int>{Plain});
    // An ordinary tool has no menu of its own.
    EXPECT_EQ(bar->GetToolMenu(Plain), nullptr);

    bar->AddMenuTool(ToolA, "a", Image(), "menu a");
    bar->AddSeparator();
    bar->Realize();
    // Adding a menu tool to the bar must not change how the plain tool's click is handled.
    Click(Plain);
    EXPECT_EQ(commands, (std::vector<int>{Plain, Plain}));
    EXPECT_TRUE(dropDowns.empty());
    EXPECT_TRUE(bar->popups.empty());
}

TEST_F(wxMenuToolBarTest, MenuToolHandsTheSameMenuAtEveryDropDownAndSendsNoCommand)
{
    bar->AddMenuTool(ToolA, "a", Image(), "menu a");
    bar->Realize();
    EXPECT_EQ(bar->GetToolShortHelp(ToolA), "menu a");

    // The second argument is an x position: for 50 the menu opens at x 30, 2 pixels above the
    // bar's bottom edge.
    ASSERT_TRUE(bar->DropDown(ToolA, 50));
    ASSERT_EQ(dropDowns.size(), 1u);
    EXPECT_EQ(dropDowns[0].id, ToolA);
    EXPECT_EQ(dropDowns[0].items, 0u);  // empty at the first drop-down
    ASSERT_EQ(bar->popups.size(), 1u);
    // The popup shows the same menu the handler was given, and it already has the handler's item,
    // so the event is handled before the popup is asked for.
    EXPECT_EQ(bar->popups[0].menu, dropDowns[0].menu);
    EXPECT_EQ(bar->popups[0].items, 1u);  // opened after the panel filled it
    EXPECT_EQ(bar->popups[0].pos, wxPoint(30, bar->GetSize().GetHeight() - 2));

    // A click on a menu tool drops the menu down again instead of sending a tool command; the menu
    // keeps its item, so the handler does not add another.
    Click(ToolA);
    ASSERT_EQ(dropDowns.size(), 2u);
    EXPECT_EQ(dropDowns[1].menu, dropDowns[0].menu);
    EXPECT_EQ(dropDowns[1].items, 1u);
    // The tool's menu is created at the first drop-down; before that GetToolMenu gives null.
    EXPECT_EQ(bar->GetToolMenu(ToolA), dropDowns[0].menu);
    EXPECT_TRUE(commands.empty());
}

TEST_F(wxMenuToolBarTest, TwoMenuToolsHaveTwoMenus)
{
    bar->AddMenuTool(ToolA, "a", Image());
    bar->AddMenuTool(ToolB, "b", Image());
    bar->Realize();
    Click(ToolB);
    Click(ToolA);
    ASSERT_EQ(dropDowns.size(), 2u);
    EXPECT_EQ(dropDowns[0].id, ToolB);
    EXPECT_EQ(dropDowns[1].id, ToolA);
    EXPECT_NE(dropDowns[0].menu, dropDowns[1].menu);
    // Each handler call added its item to the menu of the tool that was clicked, not to the other
    // tool's menu.
    EXPECT_NE(bar->GetToolMenu(ToolA)->FindItem(ToolA + 1000), nullptr);
    EXPECT_NE(bar->GetToolMenu(ToolB)->FindItem(ToolB + 1000), nullptr);
}

// No handler is bound for the drop-down event, yet the menu is still created and popped up, empty.
TEST(wxMenuToolBar, UnhandledDropDownStillOpensTheEmptyMenu)
{
    auto* bare = new wxFrame(nullptr, wxID_ANY, "no handler");
    auto* bar = new RecordingToolBar(bare, wxID_ANY);
    bar->AddMenuTool(100, "a", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR, wxSize(16, 16)));
    bar->Realize();
    bar->OnLeftClick(100, false);
    ASSERT_EQ(bar->popups.size(), 1u);
    EXPECT_EQ(bar->popups[0].items, 0u);
    EXPECT_NE(bar->GetToolMenu(100), nullptr);
    // Deleting the frame also deletes the toolbar.
    delete bare;
}

TEST_F(wxMenuToolBarTest, DestroyingUnopenedMenuToolsIsHarmless)
{
    bar->AddMenuTool(ToolA, "a", Image());
    bar->AddMenuTool(ToolB, "b", Image());
    bar->Realize();
    // No menu exists yet for an unopened menu tool.
    EXPECT_EQ(bar->GetToolMenu(ToolA), nullptr);
    bar->Destroy();
    // The bar is gone, so TearDown deletes only the frame.
    bar = nullptr;
    // Destroying the bar sends no drop-down events for its menu tools.
    EXPECT_TRUE(dropDowns.empty());
}

TEST_F(wxMenuToolBarTest, MenuButtonDropsDownUnderTheToolToItsLeft)
{
    bar->SetToolBitmapSize(wxSize(24, 24));
    bar->AddTool(Plain, "open", Image());
    auto* button = new RecordingButton(bar, Button);
    bar->AddControl(button);
    bar->Realize();
    // Inside a toolbar the button takes the size 12 by 15 after Realize.
    EXPECT_EQ(button->GetSize(), wxSize(12, 15));
    EXPECT_EQ(button->GetName(), "button");

    // A left-button press drops the menu down at once; no button command is sent.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
    ASSERT_EQ(dropDowns.size(), 1u);
    EXPECT_EQ(dropDowns[0].id, Button);
    EXPECT_EQ(dropDowns[0].menu, button->GetMenu());
    ASSERT_EQ(button->popups.size(), 1u);
    const wxSize tool = bar->GetToolSize();
    const int height = button->GetSize().GetHeight();
    // The menu opens under the tool to the button's left: x is minus one tool width, y is half the
    // button height plus half the tool height, each halved by integer division (a button height of
    // 15 gives 7).
    EXPECT_EQ(button->popups[0].pos, wxPoint(-tool.GetWidth(), height / 2 + tool.GetHeight() / 2));

    // Calling DropDown directly reuses the menu the handler already filled.
    button->DropDown();
    ASSERT_EQ(dropDowns.size(), 2u);
    EXPECT_EQ(dropDowns[1].menu, dropDowns[0].menu);
    EXPECT_EQ(dropDowns[1].items, 1u);
    EXPECT_TRUE(commands.empty());  // no button click
}

TEST_F(wxMenuToolBarTest, MenuButtonWithoutToolbarDropsStraightBelow)
{
    auto* button = new RecordingButton(frame, Button);
    button->DropDown();
    ASSERT_EQ(button->popups.size(), 1u);
    // Without a toolbar parent the menu opens straight below the button, at x 0.
    EXPECT_EQ(button->popups[0].pos, wxPoint(0, button->GetSize().GetHeight()));
}

TEST_F(wxMenuToolBarTest, AddMenuButtonPutsAnArrowOnTheToolbar)
{
    // The button is made on the bar with the given id, and it carries no tooltip of its own even
    // though help texts are passed.
    wxMenuButton* button = bar->AddMenuButton(Button, "prior forward pages", "long help");
    bar->Realize();
    EXPECT_EQ(button->GetParent(), bar);
    EXPECT_EQ(button->GetId(), Button);
    EXPECT_TRUE(button->GetToolTipText().empty());
    EXPECT_NE(bar->FindControl(Button), nullptr);
}

TEST(wxMenuButton, ArrowIsAThreeRowTriangle)
{
    const wxImage image = wxMenuButton::ArrowBitmap().ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(16, 15));
    ASSERT_TRUE(image.HasAlpha());
    int opaque = 0;
    // Every opaque pixel must be black, and exactly 9 pixels are opaque.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            if (image.GetAlpha(x, y) == wxIMAGE_ALPHA_OPAQUE) {
                ++opaque;
                EXPECT_EQ(image.GetRed(x, y) | image.GetGreen(x, y) | image.GetBlue(x, y), 0);
            }
    EXPECT_EQ(opaque, 9);
    // Row and column from 1 as the arrow is drawn.
    const auto black = [&image](int row, int column) { return image.GetAlpha(column - 1, row - 1) == wxIMAGE_ALPHA_OPAQUE; };
    // Row 7 holds columns 7 to 11, row 8 columns 8 to 10 and row 9 column 9: 5 + 3 + 1 = 9 pixels,
    // which matches the opaque count.
    EXPECT_TRUE(black(7, 7) && black(7, 11) && black(8, 8) && black(8, 10) && black(9, 9));
    EXPECT_FALSE(black(7, 6) || black(7, 12) || black(8, 7) || black(9, 8) || black(10, 9));
}
