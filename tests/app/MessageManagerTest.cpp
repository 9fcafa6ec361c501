#include "app/MessageManager.h"

#include "app/ShellOptions.h"
#include "app/SimpleListLog.h"
#include "app/api/caMainServices.h"
#include "app/api/caPageKinds.h"
#include "app/services/TimeStamp.h"
#include "support/OutputRecorder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/treectrl.h>

#include <map>

namespace {

// Counts the requests to bring the Output pane up.
class PaneRequests : public caMainServices {
public:
    // SetMainServices returns the services it replaces. They are kept here and reinstated by the
    // destructor, so instances must be destroyed in reverse order of creation.
    explicit PaneRequests(wxFrame* frame) : m_frame(frame), m_previous(SetMainServices(this)) {}
    ~PaneRequests() override { SetMainServices(m_previous); }
    wxFrame* GetFrame() override { return m_frame; }
    wxAuiManager& GetPaneManager() override { return m_mgr; }
    caConnection* GetCurrentConnection() override { return nullptr; }
    TabCtrl* GetCurrentTabCtrl() override { return nullptr; }
    wxWindow* GetCurrentPanel() override { return nullptr; }
    wxStyledTextCtrl* GetActiveEditor() override { return nullptr; }
    void AddToolPanel(caPanelBase*) override {}
    void AddObjectPanel(wxWindow*) override {}
    // Only requests to show the pane are counted; hide requests leave shown unchanged.
    void ShowOutputPane(bool show) override { shown += show ? 1 : 0; }
    void UpdateLayout() override {}
    void MarkActiveTabModified() override {}
    int shown = 0;

private:
    wxFrame* m_frame;
    wxAuiManager m_mgr;
    caMainServices* m_previous;
};

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellOptions::Reader reader;
        // A value set in options wins. Otherwise options 3 and 4 read true and every other id
        // reads false.
        reader.getBool = [this](int id) { return options.count(id) ? options[id] : id == 3 || id == 4; };
        m_previousOptions = ShellOptions::SetReader(reader);
        frame = new wxFrame(nullptr, wxID_ANY, "output");
        requests = std::make_unique<PaneRequests>(frame);
        output = new MessageManager(frame);
    }
    void TearDown() override
    {
        requests.reset();
        delete frame;
        ShellOptions::SetReader(m_previousOptions);
    }

    wxTreeCtrl* Tree(const wxString& page) const
    {
        // Tree returns null for a name with no page or for a page that is not a SimpleListLog.
        auto* log = dynamic_cast<SimpleListLog*>(output->FindLog(page));
        return log ? log->GetTree() : nullptr;
    }
    std::vector<wxString> Lines(const wxString& page) const
    {
        std::vector<wxString> lines;
        wxTreeCtrl* tree = Tree(page);
        wxTreeItemIdValue cookie;
        // Only direct children of the root are read; each child is one line.
        for (auto item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
            lines.push_back(tree->GetItemText(item));
        return lines;
    }
    std::vector<wxString> Tabs() const
    {
        std::vector<wxString> tabs;
        for (size_t i = 0; i < output->GetPageCount(); ++i)
            tabs.push_back(output->GetPageText(i));
        return tabs;
    }
    wxString SelectedTab() const { return output->GetPageText(output->GetSelection()); }

    std::map<int, bool> options;
    wxFrame* frame = nullptr;
    std::unique_ptr<PaneRequests> requests;
    MessageManager* output = nullptr;

private:
    ShellOptions::Reader m_previousOptions;
};

TEST(SimpleListLogLines, MessagesAreSplitIntoLinesAndPieces)
{
    // The names give the lengths, not the characters. x256 is made of 'y' and x501 of 'z'.
    const wxString x255(wxUniChar('x'), 255), x256(wxUniChar('y'), 256), x501(wxUniChar('z'), 501);
    const struct {
        wxString text;
        std::vector<size_t> lengths;
    } cases[] = {
        {"one\ntwo\nthree", {3, 3, 5}},
        {"one\n\ntwo", {3, 3}},
        {"\n\none\n", {3}},
        {"", {}},
        {"\n\n\n", {}},
        {"a\r\nb", {2, 1}},  // a carriage return stays in its line
        {x255, {255}},
        {x256, {250, 6}},
        {x501, {250, 250, 1}},
        {"short\n" + x256, {5, 250, 6}},
    };
    for (const auto& c : cases) {
        const std::vector<wxString> items = SimpleListLog::SplitLines(c.text);
        std::vector<size_t> lengths;
        for (const wxString& item : items)
            lengths.push_back(item.length());
        EXPECT_EQ(c.lengths, lengths) << c.text.Left(20);
    }
    const std::vector<wxString> pieces = SimpleListLog::SplitLines(x501);
    // Joining the pieces gives back the whole line, so cutting loses no characters.
    EXPECT_EQ(x501, pieces[0] + pieces[1] + pieces[2]);
}

TEST_F(MessageManagerTest, MessagesLandOnNamedPagesWithTheirTimeStamp)
{
    EXPECT_EQ((std::vector<wxString>{"General"}), Tabs());
    // The static Output::AddMessage reaches the live MessageManager. An unknown page name creates
    // a page.
    Output::AddMessage(Output::Error, TimeStamped("ORA-00942: table or view does not exist"), "SCOTT@demo(1)");
    Output::AddMessage(Output::Information, TimeStamped("Statement processed"), "SCOTT@demo(1)");
    Output::AddMessage(Output::ServerOutput, TimeStamped("hello"), "General");
    Output::AddMessage(Output::ServerOutput, "from a script", "SCOTT@demo(1)");

    // New pages are appended after General in the order they were first written to.
    EXPECT_EQ((std::vector<wxString>{"General", "SCOTT@demo(1)"}), Tabs());
    // The page written to last is selected.
    EXPECT_EQ("SCOTT@demo(1)", SelectedTab());
    const std::vector<wxString> lines = Lines("SCOTT@demo(1)");
    ASSERT_EQ(3u, lines.size());
    // TimeStamped puts "HH:MM:SS " before the text.
    wxRegEx stamped("^[0-9]{2}:[0-9]{2}:[0-9]{2} ORA-00942: table or view does not exist$");
    EXPECT_TRUE(stamped.Matches(lines[0])) << lines[0];
    EXPECT_TRUE(lines[1].EndsWith(" Statement processed"));
    // A message passed without TimeStamped is stored exactly as given.
    EXPECT_EQ("from a script", lines[2]);
    // General holds only the "hello" server output line.
    EXPECT_EQ(1u, Lines("General").size());

    // Icon and colour by level.
    wxTreeCtrl* tree = Tree("SCOTT@demo(1)");
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // The items carry image 0, 1 and 2 for Error, Information and ServerOutput in turn. Error is
    // red, server output is blue, and information is neither.
    EXPECT_EQ(0, tree->GetItemImage(item));
    EXPECT_EQ(wxColour(255, 0, 0), tree->GetItemTextColour(item));
    item = tree->GetNextChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(1, tree->GetItemImage(item));
    EXPECT_NE(wxColour(255, 0, 0), tree->GetItemTextColour(item));
    EXPECT_NE(wxColour(0, 0, 255), tree->GetItemTextColour(item));
    item = tree->GetNextChild(tree->GetRootItem(), cookie);
    EXPECT_EQ(2, tree->GetItemImage(item));
    EXPECT_EQ(wxColour(0, 0, 255), tree->GetItemTextColour(item));
}

TEST_F(MessageManagerTest, LongAndManyLineMessagesBecomeSeveralItems)
{
    output->AddMessage(Output::Information, "first\n\nsecond\n" + wxString(wxUniChar('q'), 256), "General");
    const std::vector<wxString> lines = Lines("General");
    // "first\n\nsecond\n" plus 256 'q' gives four items: the blank line is dropped and the long
    // line becomes 250 + 6.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("first", lines[0]);
    EXPECT_EQ("second", lines[1]);
    EXPECT_EQ(250u, lines[2].length());
    EXPECT_EQ(6u, lines[3].length());
}

TEST_F(MessageManagerTest, TheLevelsOptionDecidesWhetherThePaneComesUp)
{
    const struct {
        int level;
        int option;
        bool on;
        int shown;
    } cases[] = {
        {Output::Error, 3, true, 1},        {Output::Error, 3, false, 0},
        {Output::ServerOutput, 4, true, 1}, {Output::ServerOutput, 4, false, 0},
        {Output::Information, 5, true, 1},  {Output::Information, 5, false, 0},
    };
    for (const auto& c : cases) {
        // Clearing the map each round means only the option under test is set; the rest fall back
        // to the reader's defaults. Option 5 defaults to false, so its true case shows the option
        // is actually read.
        options.clear();
        options[c.option] = c.on;
        requests->shown = 0;
        output->AddMessage(c.level, "x", "General");
        EXPECT_EQ(c.shown, requests->shown) << c.level << " " << c.on;
    }
    // Without a main window nobody is asked, and the line is still there.
    requests.reset();
    output->AddMessage(Output::Error, "no window", "General");
    EXPECT_EQ("no window", Lines("General").back());
}

TEST_F(MessageManagerTest, RemovedPagesGoAndNamesCanBeUsedAgain)
{
    output->AddMessage(Output::Information, "a", "S1");
    output->AddMessage(Output::Information, "b", "S2");
    output->AddMessage(Output::Information, "c", "S3");
    // S2's page and its log both go away, while S1 and S3 keep their places.
    output->RemovePage("S2");
    EXPECT_EQ((std::vector<wxString>{"General", "S1", "S3"}), Tabs());
    EXPECT_EQ(nullptr, output->FindLog("S2"));
    // Writing to a page that already exists selects it again without adding a tab.
    output->AddMessage(Output::Information, "d", "S1");
    EXPECT_EQ("S1", SelectedTab());

    // An unknown name is ignored, and General survives a removal request.
    output->RemovePage("nobody");
    output->RemovePage("General");
    EXPECT_EQ((std::vector<wxString>{"General", "S1", "S3"}), Tabs());

    // A removed name can be used again; it gets a new page at the end with only the new line.
    output->AddMessage(Output::Information, "again", "S2");
    EXPECT_EQ((std::vector<wxString>{"General", "S1", "S3", "S2"}), Tabs());
    EXPECT_EQ((std::vector<wxString>{"again"}), Lines("S2"));
}

TEST_F(MessageManagerTest, ClearSelectAndCopy)
{
    output->AddMessage(Output::Information, "one\ntwo\nthree", "General");
    auto* log = dynamic_cast<SimpleListLog*>(output->FindLog("General"));
    wxTreeCtrl* tree = log->GetTree();
    // Commands are sent to the log's handler as menu events.
    auto command = [log](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        log->GetEventHandler()->ProcessEvent(event);
    };

    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard is seeded first, so a copy with nothing selected shows up as the old text left
    // in place.
    wxTheClipboard->SetData(new wxTextDataObject("before"));
    wxTheClipboard->Close();
    tree->UnselectAll();
    command(SimpleListLog::ID_COPY);
    auto clipboardText = [] {
        wxTextDataObject data;
        wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->GetData(data))
            return wxString("<none>");
        return data.GetText();
    };
    EXPECT_EQ("before", clipboardText());

    wxTreeItemIdValue cookie;
    wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    wxTreeItemId second = tree->GetNextChild(tree->GetRootItem(), cookie);
    wxTreeItemId third = tree->GetNextChild(tree->GetRootItem(), cookie);
    // The lines are selected third and then first, yet the copy gives "one\nthree\n". Copying
    // follows tree order and ends each line with a newline.
    tree->SelectItem(third, true);
    tree->SelectItem(first, true);
    command(SimpleListLog::ID_COPY);
    EXPECT_EQ("one\nthree\n", clipboardText());

    tree->UnselectAll();
    command(SimpleListLog::ID_SELECT_ALL);
    EXPECT_TRUE(tree->IsSelected(first) && tree->IsSelected(second) && tree->IsSelected(third));

    // Clearing empties the tree, and the log still takes new lines afterwards.
    command(SimpleListLog::ID_CLEAR_ALL);
    EXPECT_TRUE(Lines("General").empty());
    output->AddMessage(Output::Information, "after", "General");
    EXPECT_EQ((std::vector<wxString>{"after"}), Lines("General"));
}

TEST_F(MessageManagerTest, ActivatingALineHandsItToTheErrorLookup)
{
    std::vector<wxString> looked;
    // SetErrorLookup returns the lookup it replaces. It is put back before the result is checked.
    caPageKinds::ErrorLookup previous =
        caPageKinds::SetErrorLookup([&looked](const wxString& text) { looked.push_back(text); });
    output->AddMessage(Output::Error, "12:00:00 ORA-01017: invalid username/password", "General");
    wxTreeCtrl* tree = Tree("General");
    wxTreeItemIdValue cookie;
    // Activating a line hands over its full text, time stamp included.
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, tree->GetFirstChild(tree->GetRootItem(), cookie));
    tree->GetEventHandler()->ProcessEvent(event);
    caPageKinds::SetErrorLookup(previous);
    EXPECT_EQ((std::vector<wxString>{"12:00:00 ORA-01017: invalid username/password"}), looked);
}

TEST_F(MessageManagerTest, ThePaneIsTheSinkOnlyWhileItLives)
{
    testsupport::OutputRecorder recorder;
    // A second manager takes over as the message sink while it exists.
    auto* second = new MessageManager(frame);
    Output::AddMessage(Output::Information, "to the pane");
    EXPECT_TRUE(recorder.Texts().empty());
    delete second;
    // After the second pane is deleted the message reaches the recorder, not the first pane, which
    // is still alive.
    Output::AddMessage(Output::Information, "to the recorder");
    EXPECT_EQ((std::vector<wxString>{"to the recorder"}), recorder.Texts());
}

}  // namespace
