/*
 * Drives the options dialog as a user would, by changing grid properties and pressing its buttons.
 * It checks the values the static getters return, the XML file written on OK and the calls made on
 * an observer. The fixture points the ConfigPath preference at a fresh temporary folder that holds
 * a Config subfolder, so the options file starts out absent. Each test constructs the dialog with
 * Make before calling the getters, and that dialog becomes caOptions::Instance. Some tests write
 * damaged or unusual files beforehand to check how loading falls back to the defaults.
 */
#include "app/services/caOptions.h"

#include "app/services/Prefs.h"
#include "app/services/TextFile.h"
#include "app/services/caOptionsAutoComplete.h"
#include "app/services/caOptionsObserver.h"
#include "app/services/caOptionsXml.h"

#include "support/DialogAnswerer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

namespace {

// Collects what is logged while it is alive.
class LogCapture : public wxLog {
public:
    // Installs itself as the active log target when constructed and restores the previous target
    // when destroyed, so only messages logged during its lifetime are collected.
    LogCapture() : m_old(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { messages.push_back(msg); }

private:
    wxLog* m_old;
};

// Records each observer call as a short string in the order it is made, so a test can compare the
// whole sequence, arguments included, with an expected list.
struct RecordingObserver : caOptionsObserver {
    std::vector<wxString> calls;
    void ProbeDbaViewsAll() override { calls.push_back("dba"); }
    void ApplyNlsDateFormatAll() override { calls.push_back("nls"); }
    void ShowNlsFormats(const wxString& date, const wxString& time) override
    {
        calls.push_back("status " + date + " " + time);
    }
    void SetFetchSizeAll(int size) override { calls.push_back(wxString::Format("fetch %d", size)); }
    void SetIdleLimit(int minutes) override { calls.push_back(wxString::Format("idle %d", minutes)); }
};

// Deletes the dialog when the pointer leaves its scope, so the dialog of each block is gone before
// the next Make builds a new one.
struct DialogDeleter {
    void operator()(caOptions* d) const { delete d; }
};
using OptionsPtr = std::unique_ptr<caOptions, DialogDeleter>;

class caOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Config subfolder is created because the options file lives under it, as
        // FailedSaveIsReportedAndKeepsTheEdits shows by putting a file in its place.
        Prefs::Set("ConfigPath", dir.Path());
        wxFileName::Mkdir(ConfigFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // Clearing the path keeps later tests from reading or writing under this test's folder.
    void TearDown() override { Prefs::Set("ConfigPath", ""); }

    wxString ConfigFolder() const { return dir.File("Config"); }
    wxString XmlPath() const { return caOptionsXml::FilePath(); }

    // A failing ASSERT inside a void helper ends only the helper, not the calling test.
    void WriteXml(const std::string& text) { ASSERT_TRUE(TextFile::WriteAtomic(XmlPath(), text)); }

    OptionsPtr Make() { return OptionsPtr(new caOptions(nullptr)); }

    // As the user would: through the grid, which marks the property modified.
    static void Edit(caOptions& options, int id, const wxVariant& value)
    {
        wxPGProperty* property = options.GetProperty(id);
        ASSERT_NE(nullptr, property) << id;
        // ChangePropertyValue goes through the grid's change handling, which marks the property
        // modified as a user edit would; the tests rely on that mark when they check IsAnyModified
        // and what OK does.
        ASSERT_TRUE(options.GetPropertyGrid()->ChangePropertyValue(property, value)) << id;
    }
    static void EditChoice(caOptions& options, int id, int index)
    {
        // A choice property takes the index of its entry, passed as a long.
        Edit(options, id, wxVariant(static_cast<long>(index)));
    }
    static void Click(caOptions& options, int id)
    {
        wxWindow* button = options.FindWindow(id);
        ASSERT_NE(nullptr, button) << id;
        // Sends a button event straight to the button's handler, so the dialog reacts as it would
        // to a click without being shown or running a modal loop.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    testsupport::TempDir dir;
};

TEST_F(caOptionsTest, OpensWithEveryOptionInItsCategory)
{
    auto options = Make();
    // Constructing the dialog makes it the one Instance returns.
    EXPECT_EQ(options.get(), caOptions::Instance());
    EXPECT_EQ("Options", options->GetTitle());
    EXPECT_EQ(wxSize(400, 550), options->GetSize());
    wxPropertyGrid* grid = options->GetPropertyGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(caOptions::ID_GRID, grid->GetId());

    options->Show();
    // WaitFor polls because showing a window takes effect through the event loop.
    EXPECT_TRUE(testsupport::WaitFor([&] { return options->IsShownOnScreen(); }));

    // Each row names a property id, the category that must hold it, and that category's own
    // parent; the rows sample every category, including the two nested ones.
    const struct {
        int id;
        const char* category;
        const char* parent;  // the category's own parent, or empty at the top level
    } expected[] = {
        {0, "General", ""},          {3, "Automatically Show Output Window", "General"},
        {6, "Session", ""},          {11, "Extract DDL", ""},
        {19, "Extract DDL", ""},     {20, "Table/View Specific", "Extract DDL"},
        {24, "Code Editor", ""},     {28, "Code Editor", ""},
        {29, "DIFFERENCE VIEWER", ""}, {32, "External Program", ""},
        {36, "External Program", ""}, {37, "Oracle", ""},
        {38, "Oracle", ""},
    };
    for (const auto& e : expected) {
        wxPGProperty* property = options->GetProperty(e.id);
        ASSERT_NE(nullptr, property) << e.id;
        EXPECT_EQ(caOptionsTable::Find(e.id)->label, property->GetLabel()) << e.id;
        EXPECT_EQ(property->GetLabel(), property->GetName()) << e.id;
        wxPGProperty* category = property->GetParent();
        EXPECT_TRUE(category->IsCategory()) << e.id;
        EXPECT_EQ(e.category, category->GetLabel()) << e.id;
        // The grid's root is not a category and has no label, so a category directly under it
        // counts as top level with an empty parent.
        const wxString parent = category->GetParent()->IsRoot() ? wxString() : category->GetParent()->GetLabel();
        EXPECT_EQ(e.parent, parent) << e.id;
    }

    // Every option but 23 has its property, and each category holds the table's options.
    for (const auto& def : caOptionsTable::Options()) {
        wxPGProperty* property = options->GetProperty(def.id);
        // Option 23 has an entry in the table but gets no property at all, neither by id nor by
        // its label.
        if (def.id == OptionId::DdlPrimaryKeyInTable) {
            EXPECT_EQ(nullptr, property);
            EXPECT_EQ(nullptr, grid->GetPropertyByName(def.label));
            continue;
        }
        ASSERT_NE(nullptr, property) << def.id;
        // The category value of a table entry indexes Categories(), and that category's name must
        // be the label of the property's parent.
        EXPECT_EQ(caOptionsTable::Categories()[static_cast<size_t>(def.category)].name,
                  property->GetParent()->GetLabel())
            << def.id;
    }
    EXPECT_TRUE(options->GetProperty(3)->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());
    EXPECT_EQ(2048, options->GetProperty(9)->GetAttribute(wxPG_ATTR_MAX).GetLong());
    EXPECT_EQ("Choose Oracle Tnsping", options->GetProperty(36)->GetAttribute(wxPG_DIALOG_TITLE).GetString());
    // The wildcard for picking the program file must not contain a ".exe" pattern.
    EXPECT_FALSE(options->GetProperty(36)->GetAttribute(wxPG_FILE_WILDCARD).GetString().Contains(".exe"));
    options->Hide();
}

TEST_F(caOptionsTest, FirstRunGivesTheDefaults)
{
    auto options = Make();
    // The date option's text starts with today's date in the default pattern, so the expected
    // start is computed at run time.
    const wxString sample = wxDateTime::Now().Format("%d-%m-%y");
    // The label joins a sample of the format with the format in parentheses; on 5 March 2026 the
    // default reads "05-03-26 (DD-MM-RR)".
    EXPECT_TRUE(caOptions::GetString(0).EndsWith(" (DD-MM-RR)"));
    EXPECT_TRUE(caOptions::GetString(0).StartsWith(sample));
    EXPECT_TRUE(caOptions::GetString(1).EndsWith(" (HH12:MI PM)"));
    EXPECT_EQ("When present", caOptions::GetString(2));
    EXPECT_EQ("DD-MM-RR", caOptions::GetNlsDateFormat());
    EXPECT_EQ("HH12:MI PM", caOptions::GetNlsTimeFormat());
    EXPECT_EQ("HH12:MI.FF5 PM", caOptions::GetNlsTimestampFormat());
    // Each format also has a strftime pattern for wxDateTime: DD-MM-RR becomes %d-%m-%y, and
    // HH12:MI PM becomes %I:%M %p.
    EXPECT_EQ("%d-%m-%y", caOptions::GetDatePattern());
    EXPECT_EQ("%I:%M %p", caOptions::GetTimePattern());
    EXPECT_EQ(500, caOptions::GetInt(9));
    EXPECT_EQ(1000000, caOptions::GetInt(7));
    EXPECT_EQ(15, caOptions::GetInt(10));
    // Check box options give "true" or "false" through GetString and the same value through
    // GetBool.
    EXPECT_EQ("true", caOptions::GetString(3));
    EXPECT_EQ("false", caOptions::GetString(5));
    EXPECT_TRUE(caOptions::GetBool(3));
    EXPECT_FALSE(caOptions::GetBool(8));
    EXPECT_EQ("/", caOptions::GetString(19));
    EXPECT_EQ("Customize Value", caOptions::GetString(28));
    EXPECT_EQ(wxGetHomeDir(), caOptions::GetString(30));
    EXPECT_EQ("", caOptions::GetString(37));
    EXPECT_EQ("", caOptions::GetOciLibraryDir());
    EXPECT_EQ("sqlplus", caOptions::GetString(35));
    // The font value is a string of fields separated by semicolons; it starts with the point size,
    // and its third field holds the face name after a leading space.
    const wxString font = caOptions::GetString(26);
    EXPECT_TRUE(font.StartsWith("10; ")) << font;
    EXPECT_EQ(" Courier New", font.AfterFirst(';').AfterFirst(';').BeforeFirst(';')) << font;
    // Reading the defaults writes nothing, so the file does not exist until something saves it.
    EXPECT_FALSE(wxFileName::FileExists(XmlPath()));
}

TEST_F(caOptionsTest, BadIdsAreLoggedAndGiveEmptyValues)
{
    auto options = Make();
    // Each call with an id that has no property logs one message and returns its type's empty
    // value: false, 0 or "". 23 is in the table without a property, 39 lies past the last id, and
    // -1 lies below the first.
    LogCapture log;
    EXPECT_FALSE(caOptions::GetBool(23));
    EXPECT_EQ(0, caOptions::GetInt(39));
    EXPECT_EQ("", caOptions::GetString(-1));
    ASSERT_EQ(3u, log.messages.size());
    for (const auto& message : log.messages)
        EXPECT_TRUE(message.Contains("Propertid id is invalid")) << message;
}

TEST_F(caOptionsTest, EditsOfEveryKindRoundTripThroughPropertyXml)
{
    const wxString face = "DejaVu Sans Mono";
    {
        auto options = Make();
        // ShowModal blocks, so the edits run in a callback that the DialogAnswerer calls once the
        // dialog is up; the callback presses OK itself, and its return value is the result
        // ShowModal is expected to give.
        testsupport::DialogAnswerer answerer;
        answerer.Queue([&](wxDialog*) {
            Edit(*options, 6, wxVariant(true));                                 // check box
            Edit(*options, 9, wxVariant(2048L));                                // integer at its maximum
            EditChoice(*options, 0, 3);                                         // DD-Mon-RRRR
            EditChoice(*options, 1, 3);                                         // HH24:MI:SS
            EditChoice(*options, 2, 2);                                         // Always
            Edit(*options, 38, wxVariant(dir.Path()));                          // folder
            Edit(*options, 37, wxVariant("/opt/oracle/lib/libclntsh.so.19.1")); // file
            Edit(*options, 31, wxVariant(wxString::FromUTF8("-x \"a b\" <&> é")));  // text
            wxVariant font;
            font << wxFont(wxFontInfo(12).FaceName(face).Bold());
            Edit(*options, 26, font);
            Click(*options, wxID_OK);
            return wxID_OK;
        });
        EXPECT_EQ(wxID_OK, options->ShowModal());
        // A successful save clears every modified mark.
        EXPECT_FALSE(options->GetPropertyGrid()->IsAnyModified());
    }
    ASSERT_TRUE(wxFileName::FileExists(XmlPath()));
    wxString xml;
    ASSERT_TRUE(TextFile::Read(XmlPath(), xml));
    // A choice is stored as the bare format text, without its index and without the dated sample.
    EXPECT_TRUE(xml.Contains("VALUE=\"DD-Mon-RRRR\"")) << xml;
    EXPECT_TRUE(xml.Contains("VALUE=\"HH24:MI:SS\"")) << xml;

    // A fresh dialog loads the file again; every kind of value must come back unchanged, and
    // loading must not count as an edit.
    auto options = Make();
    EXPECT_TRUE(caOptions::GetString(0).EndsWith(" (DD-Mon-RRRR)"));
    EXPECT_EQ(3, options->GetProperty(0)->GetChoiceSelection());
    EXPECT_EQ("DD-Mon-RRRR", caOptions::GetNlsDateFormat());
    EXPECT_EQ("HH24:MI:SS", caOptions::GetNlsTimeFormat());
    EXPECT_EQ("Always", caOptions::GetString(2));
    EXPECT_TRUE(caOptions::GetBool(6));
    EXPECT_EQ(2048, caOptions::GetInt(9));
    EXPECT_EQ(dir.Path(), caOptions::GetString(38));
    // The library directory is the folder part of file option 37, so
    // /opt/oracle/lib/libclntsh.so.19.1 gives /opt/oracle/lib.
    EXPECT_EQ("/opt/oracle/lib", caOptions::GetOciLibraryDir());
    // Quotes, angle brackets, an ampersand and a non-ASCII letter must all survive being written
    // to and read from XML.
    EXPECT_EQ(wxString::FromUTF8("-x \"a b\" <&> é"), caOptions::GetString(31));
    const wxString font = caOptions::GetString(26);
    EXPECT_TRUE(font.StartsWith("12; ")) << font;
    EXPECT_EQ(" " + face, font.AfterFirst(';').AfterFirst(';').BeforeFirst(';')) << font;
    EXPECT_TRUE(font.Contains("; Bold;")) << font;
    EXPECT_FALSE(options->GetPropertyGrid()->IsAnyModified());
}

TEST_F(caOptionsTest, PropertyXmlHoldsEveryCategoryAndProperty)
{
    {
        auto options = Make();
        Edit(*options, 5, wxVariant(true));
        // A single edit is enough for OK to write the file, and the file then holds the whole
        // tree, not just the edited option.
        Click(*options, wxID_OK);
    }
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(XmlPath().utf8_str().data()));
    const TiXmlDeclaration* declaration = doc.FirstChild()->ToDeclaration();
    ASSERT_NE(nullptr, declaration);
    EXPECT_STREQ("1.0", declaration->Version());
    // The declaration carries a version but no encoding.
    EXPECT_STREQ("", declaration->Encoding());
    const TiXmlElement* root = doc.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("BrevoltDev", root->Value());

    std::vector<std::string> top;
    // Only categories sit directly under the root, and they appear in the dialog's order.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        EXPECT_STREQ("CATEGORY", e->Value());
        top.push_back(e->Attribute("NAME"));
    }
    const std::vector<std::string> expected = {"General",     "Session",           "Extract DDL",
                                               "Code Editor", "DIFFERENCE VIEWER", "External Program",
                                               "Oracle"};
    EXPECT_EQ(expected, top);

    int properties = 0;
    std::vector<std::string> nested;
    // Walks the tree recursively: every PROPERTY must sit inside a CATEGORY and carry a VALUE, and
    // every other element below the top level is recorded as parent>child, which finds the nested
    // categories.
    std::function<void(const TiXmlElement*, int)> walk = [&](const TiXmlElement* parent, int depth) {
        for (const TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (std::string(e->Value()) == "PROPERTY") {
                ++properties;
                EXPECT_STREQ("CATEGORY", parent->Value());
                EXPECT_NE(nullptr, e->Attribute("VALUE"));
            } else if (depth > 0) {
                nested.push_back(std::string(parent->Attribute("NAME")) + ">" + e->Attribute("NAME"));
            }
            walk(e, depth + 1);
        }
    };
    walk(root, 0);
    // One PROPERTY for each property the dialog shows: the 39 ids from 0 to 38, less option 23.
    EXPECT_EQ(38, properties);
    const std::vector<std::string> expectedNested = {"General>Automatically Show Output Window",
                                                     "Extract DDL>Table/View Specific"};
    EXPECT_EQ(expectedNested, nested);
}

TEST_F(caOptionsTest, MissingOrDamagedPropertyXmlGivesTheDefaults)
{
    // Every entry is wrong in some way: a fetch size beyond the maximum of 2048, text where a
    // number is due, a bool that is neither true nor false, a format and a choice the lists do not
    // offer, an unreadable font, the option without a property, a category name used as a
    // property, an unknown name and a property without a name. Each one must leave the default in
    // place.
    const std::string badValues =
        "<?xml version=\"1.0\" ?><BrevoltDev><CATEGORY NAME=\"Session\">"
        "<PROPERTY NAME=\"Fetch Size\" VALUE=\"5000\"/>"
        "<PROPERTY NAME=\"Check idle time after\" VALUE=\"abc\"/>"
        "<PROPERTY NAME=\"DBMS Output On by default\" VALUE=\"maybe\"/>"
        "<PROPERTY NAME=\"Date display format\" VALUE=\"XX-YY\"/>"
        "<PROPERTY NAME=\"Display time in DATE fields\" VALUE=\"Sometimes\"/>"
        "<PROPERTY NAME=\"Font\" VALUE=\"garbage\"/>"
        "<PROPERTY NAME=\"Include &quot;Primary key&quot; in Table Defination\" VALUE=\"true\"/>"
        "<PROPERTY NAME=\"Session\" VALUE=\"x\"/><PROPERTY NAME=\"No such\" VALUE=\"x\"/>"
        "<PROPERTY VALUE=\"orphan\"/></CATEGORY></BrevoltDev>";
    const struct {
        const char* what;
        const char* text;  // null: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\" ?><BrevoltDev><PROPERTY NAME=\"Fetch Size\" VALUE=\"100\"/><CATE"},
        {"not xml", "\x01\x02garbage\xff\xfe"},
        {"unclosed", "<BrevoltDev><PROPERTY NAME=\"Fetch Size\" VALUE=\"100\">"},
        {"values the options cannot take", badValues.c_str()},
    };
    // Any file left by the previous case is removed first, so each case starts from its own text
    // or from no file.
    for (const auto& c : cases) {
        if (wxFileName::FileExists(XmlPath()))
            wxRemoveFile(XmlPath());
        if (c.text)
            WriteXml(c.text);
        auto options = Make();
        EXPECT_EQ(500, caOptions::GetInt(9)) << c.what;
        EXPECT_EQ(15, caOptions::GetInt(10)) << c.what;
        EXPECT_FALSE(caOptions::GetBool(6)) << c.what;
        EXPECT_EQ("DD-MM-RR", caOptions::GetNlsDateFormat()) << c.what;
        EXPECT_EQ("When present", caOptions::GetString(2)) << c.what;
        EXPECT_TRUE(caOptions::GetString(26).StartsWith("10; ")) << c.what;
        // A stored value for option 23 must not create a property for it.
        EXPECT_EQ(nullptr, options->GetPropertyGrid()->GetPropertyByName("Include \"Primary key\" in Table Defination"));
        // Falling back to defaults must not mark anything modified.
        EXPECT_FALSE(options->GetPropertyGrid()->IsAnyModified()) << c.what;
    }
}

TEST_F(caOptionsTest, PropertiesAreFoundAtAnyDepthAndStoredFormatsMatchTodaysLabels)
{
    // The loader finds PROPERTY elements at any depth and under any root name, skips comments and
    // text, and also reads NAME and VALUE from an element with another tag.
    WriteXml("<?xml version=\"1.0\" ?><!-- saved --><Anything><Deep><PROPERTY NAME=\"Fetch Size\" VALUE=\"40\"/>"
             "</Deep><X NAME=\"Date display format\" VALUE=\"YYYY/MM/DD\">text</X>"
             "<PROPERTY NAME=\"Time display format\" VALUE=\"HH24:MI\"/></Anything>");
    auto options = Make();
    EXPECT_EQ(40, caOptions::GetInt(9));
    EXPECT_EQ("YYYY/MM/DD", caOptions::GetNlsDateFormat());
    // The stored format alone is enough: the label is rebuilt around today's date, so on 5 March
    // 2026 it reads "2026/03/05 (YYYY/MM/DD)".
    EXPECT_EQ(wxDateTime::Now().Format("%Y/%m/%d") + " (YYYY/MM/DD)", caOptions::GetString(0));
    EXPECT_EQ("HH24:MI", caOptions::GetNlsTimeFormat());
}

TEST_F(caOptionsTest, OkWithoutEditsSavesNothingAndTellsNoOne)
{
    auto options = Make();
    RecordingObserver observer;
    options->SetObserver(&observer);
    Click(*options, wxID_OK);
    // With nothing modified, OK writes no file and calls no observer method.
    EXPECT_FALSE(wxFileName::FileExists(XmlPath()));
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(caOptionsTest, OkTellsTheMainWindowAboutTheOptionsItHolds)
{
    // Each case makes some edits and lists the observer calls OK must make, in order. Choice 10 of
    // the date list is YYYY/MM/DD, and a date or time change calls ApplyNlsDateFormatAll and then
    // ShowNlsFormats with both current formats. An edit to option 6 still saves the file but calls
    // nothing.
    const struct {
        const char* what;
        std::function<void(caOptions&)> edit;
        std::vector<wxString> calls;
    } cases[] = {
        {"none of them", [](caOptions& o) { Edit(o, 6, wxVariant(true)); }, {}},
        {"dba views", [](caOptions& o) { Edit(o, 8, wxVariant(true)); }, {"dba"}},
        {"date format", [](caOptions& o) { EditChoice(o, 0, 10); }, {"nls", "status YYYY/MM/DD HH12:MI PM"}},
        {"time format", [](caOptions& o) { EditChoice(o, 1, 2); }, {"nls", "status DD-MM-RR HH24:MI"}},
        {"fetch size", [](caOptions& o) { Edit(o, 9, wxVariant(100L)); }, {"fetch 100"}},
        {"idle limit", [](caOptions& o) { Edit(o, 10, wxVariant(30L)); }, {"idle 30"}},
        {"all", [](caOptions& o) {
             // The calls follow a fixed order, not the order of the edits: the edits touch 10, 8,
             // 9 and 0, but the expected calls run dba, nls, status, fetch, idle.
             Edit(o, 10, wxVariant(30L));
             Edit(o, 8, wxVariant(true));
             Edit(o, 9, wxVariant(100L));
             EditChoice(o, 0, 10);
         },
         {"dba", "nls", "status YYYY/MM/DD HH12:MI PM", "fetch 100", "idle 30"}},
    };
    for (const auto& c : cases) {
        if (wxFileName::FileExists(XmlPath()))
            wxRemoveFile(XmlPath());
        auto options = Make();
        RecordingObserver observer;
        options->SetObserver(&observer);
        c.edit(*options);
        Click(*options, wxID_OK);
        EXPECT_EQ(c.calls, observer.calls) << c.what;
        EXPECT_TRUE(wxFileName::FileExists(XmlPath())) << c.what;
    }
}

TEST_F(caOptionsTest, CancelKeepsEditsUnsavedUntilHelpReloads)
{
    auto options = Make();
    Edit(*options, 9, wxVariant(300L));
    Click(*options, wxID_CANCEL);
    // Cancel neither saves nor undoes, so the getters already give the edited value.
    EXPECT_EQ(300, caOptions::GetInt(9));
    EXPECT_FALSE(wxFileName::FileExists(XmlPath()));

    // Help without a file changes nothing.
    Click(*options, wxID_HELP);
    EXPECT_EQ(300, caOptions::GetInt(9));

    // A later OK saves the earlier edit along with the rest.
    Edit(*options, 10, wxVariant(60L));
    // The file now holds 300 for option 9 and 60 for option 10.
    Click(*options, wxID_OK);
    ASSERT_TRUE(wxFileName::FileExists(XmlPath()));

    // Help puts the saved values back over unsaved edits.
    Edit(*options, 9, wxVariant(1000L));
    Edit(*options, 10, wxVariant(90L));
    EXPECT_EQ(1000, caOptions::GetInt(9));
    // Help reloads the saved file, so both unsaved edits are dropped, in the grid as well as in
    // the getters.
    Click(*options, wxID_HELP);
    EXPECT_EQ(300, caOptions::GetInt(9));
    EXPECT_EQ(60, caOptions::GetInt(10));
    EXPECT_EQ(300, options->GetProperty(9)->GetValue().GetLong());
}

TEST_F(caOptionsTest, FailedSaveIsReportedAndKeepsTheEdits)
{
    auto options = Make();
    // The folder made in SetUp is removed first, so that a file can take its name.
    ASSERT_TRUE(wxFileName::Rmdir(ConfigFolder()));
    // A file where the Config folder should be: nothing can be written under it.
    ASSERT_TRUE(TextFile::WriteAtomic(ConfigFolder(), "x"));
    LogCapture log;
    Edit(*options, 9, wxVariant(100L));
    Click(*options, wxID_OK);
    EXPECT_EQ(100, caOptions::GetInt(9));
    // After the failed save both the edited value and the modified mark remain.
    EXPECT_TRUE(options->GetPropertyGrid()->IsAnyModified());
    bool reported = false;
    for (const auto& message : log.messages)
        reported = reported || message.Contains("Options not saved");
    EXPECT_TRUE(reported);
}

TEST_F(caOptionsTest, DateOperationsUseTheChosenFormats)
{
    // Because the time is always shown, a formatted date carries a time even at midnight, as the
    // second FormatParts call checks.
    WriteXml("<BrevoltDev><PROPERTY NAME=\"Date display format\" VALUE=\"YYYY/MM/DD\"/>"
             "<PROPERTY NAME=\"Time display format\" VALUE=\"HH24:MI:SS\"/>"
             "<PROPERTY NAME=\"Display time in DATE fields\" VALUE=\"Always\"/></BrevoltDev>");
    auto options = Make();
    // FormatParts takes a zero-based month as wxDateTime does, so (2026, 2, 5, 9, 7, 0) is 5 March
    // and gives "2026/03/05 09:07:00".
    EXPECT_EQ("2026/03/05 09:07:00", caOptions::FormatParts(2026, 2, 5, 9, 7, 0));
    EXPECT_EQ("2026/03/05 00:00:00", caOptions::FormatParts(2026, 2, 5, 0, 0, 0));
    // The timestamp format adds .FF5 after the seconds or minutes and keeps any PM last: the
    // default HH12:MI PM gives HH12:MI.FF5 PM.
    EXPECT_EQ("HH24:MI:SS.FF5", caOptions::GetNlsTimestampFormat());
    const wxDateTime parsed = caOptions::ParseDateTime("2026/03/05 09:07:00");
    ASSERT_TRUE(parsed.IsValid());
    EXPECT_EQ("2026-03-05 09:07:00", parsed.Format("%Y-%m-%d %H:%M:%S"));
    EXPECT_FALSE(caOptions::ParseDateTime("").IsValid());

    // Each part out of range gives an empty string instead of a date that rolls over: 30 February,
    // month 12 or -1 in the zero-based range, day 0, hour 24 and minute 60.
    const struct {
        int year, month, day, hour, minute, second;
    } bad[] = {{2026, 1, 30, 0, 0, 0}, {2026, 12, 1, 0, 0, 0}, {2026, -1, 1, 0, 0, 0},
               {2026, 0, 0, 0, 0, 0},  {2026, 0, 1, 24, 0, 0}, {2026, 0, 1, 0, 60, 0}};
    for (const auto& b : bad)
        EXPECT_EQ("", caOptions::FormatParts(b.year, b.month, b.day, b.hour, b.minute, b.second))
            << b.year << "-" << b.month << "-" << b.day;
}

TEST_F(caOptionsTest, AutoCompleteButtonOpensTheRegisteredDialog)
{
    auto options = Make();
    wxPropertyGrid* grid = options->GetPropertyGrid();
    wxPGProperty* property = options->GetProperty(28);
    ASSERT_NE(nullptr, property);
    grid->SelectProperty(property);
    auto press = [&] {
        // The adapter is created afresh for each press and owned by the unique_ptr.
        std::unique_ptr<wxPGEditorDialogAdapter> adapter(property->GetEditorDialog());
        ASSERT_NE(nullptr, adapter);
        adapter->ShowDialog(grid, property);
    };

    {
        // The editor has not registered its dialog: the user is told, and nothing changes.
        testsupport::DialogAnswerer answerer;
        answerer.QueueResult(wxID_OK);
        press();
        ASSERT_EQ(1u, answerer.Shown().size());
        EXPECT_EQ("Customize AutoComplete", answerer.Shown()[0].title);
        EXPECT_TRUE(answerer.Shown()[0].message.Contains("not available"));
    }
    // Closing the notice leaves the value as it was.
    EXPECT_EQ("Customize Value", property->GetValueAsString());

    int created = 0;
    // The factory decides how the customize dialog is built; the test counts its calls, checks the
    // size and resizable style it is asked for, and returns a plain dialog that the answerer
    // closes with OK.
    wxAutoCompleteStringProperty::SetDialogFactory([&](wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style) {
        ++created;
        EXPECT_EQ(wxSize(478, 390), size);
        EXPECT_TRUE(style & wxRESIZE_BORDER);
        return new wxDialog(parent, id, title, pos, size, style);
    });
    {
        testsupport::DialogAnswerer answerer;
        answerer.QueueResult(wxID_OK);
        press();
        ASSERT_EQ(1u, answerer.Shown().size());
        EXPECT_EQ("Customize AutoComplete", answerer.Shown()[0].title);
    }
    // Passing nullptr removes the factory, so it does not outlive the local counter it captured.
    wxAutoCompleteStringProperty::SetDialogFactory(nullptr);
    EXPECT_EQ(1, created);
    // Confirming the plain dialog, which has no editing controls, leaves the value unchanged in
    // the grid and in the getter.
    EXPECT_EQ("Customize Value", property->GetValueAsString());
    EXPECT_EQ("Customize Value", caOptions::GetString(28));
}

}  // namespace
