// The program-wide options: their ids, labels, categories, kinds, defaults and limits.
// Options are addressed by id everywhere; the label is also the property's name in the
// options grid and the NAME in property.xml.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>
#include <vector>

namespace OptionId {
enum : int {
    DateDisplayFormat = 0,
    TimeDisplayFormat = 1,
    DisplayTimeInDate = 2,
    ShowOutputOnErrors = 3,
    ShowOutputOnServerOutput = 4,
    ShowOutputOnInformation = 5,
    DbmsOutputOnByDefault = 6,
    DbmsOutputBuffer = 7,
    UseDbaViews = 8,
    FetchSize = 9,
    IdleCheckMinutes = 10,
    DdlShowOptions = 11,
    DdlGenerateComments = 12,
    DdlPrefixSchema = 13,
    DdlTablespace = 14,
    DdlStorage = 15,
    DdlPhysicalAttributes = 16,
    DdlGrant = 17,
    DdlBodyAndSpec = 18,
    DdlSeparator = 19,
    DdlConstraints = 20,
    DdlTriggers = 21,
    DdlIndexes = 22,
    DdlPrimaryKeyInTable = 23,  // has a label but no property
    AutomaticDotLookup = 24,
    CompletionDelay = 25,
    EditorFont = 26,
    EditorFetchSize = 27,
    AutoCompleteKeys = 28,
    CompareProgram = 29,
    CompareFilePath = 30,
    CompareSwitches = 31,
    TextEditor = 32,
    Tkprof = 33,
    FtpClient = 34,
    SqlPlus = 35,
    TnsPing = 36,
    OciLibrary = 37,
    TnsNamesDir = 38,
    Count = 39
};
}  // namespace OptionId

enum class caOptionKind { None, Choice, Bool, Int, Font, AutoComplete, File, Folder, Text };

struct caOptionCategory {
    const char* name;
    int parent;  // index into caOptionsTable::Categories(), -1 at the top level
};

struct caOptionDef {
    int id;
    const char* label;
    int category;  // index into caOptionsTable::Categories(), -1 for an option without property
    caOptionKind kind;
    // Value text of the default: "true"/"false", decimal digits, a choice label (options 0
    // and 1: the Oracle format of the choice), the font text, or the text of a path.
    const char* defaultText;
    int minimum;
    int maximum;
    bool spinEditor;
    const char* choices;      // "|"-separated labels of a fixed choice
    const char* wildcard;     // file dialog filter
    const char* dialogTitle;  // file dialog title
};

namespace caOptionsTable {

const std::vector<caOptionCategory>& Categories();

// The definition of id, or null for an id outside 0 to 38.
const caOptionDef* Find(int id);
// The option whose label is label, or null (the option without property included).
const caOptionDef* FindByLabel(const wxString& label);

// Every option in id order, which is also the order of the grid within each category.
const std::vector<caOptionDef>& Options();

// The choice labels of a choice option; those of options 0 and 1 show sample in each pattern.
std::vector<wxString> ChoiceLabels(const caOptionDef& def, const wxDateTime& sample);
// The choice label that stands for a stored value text (options 0 and 1 store the Oracle
// format); the text itself for every other option.
wxString ChoiceLabelOf(const caOptionDef& def, const wxString& text, const wxDateTime& sample);

// Whether the value text (as ChoiceLabelOf gives it for a choice) is one the option can take:
// "true" or "false", an integer within the limits, one of the choices, a font text; any text
// for a path or text option. Nothing for the option without property.
bool Accepts(const caOptionDef& def, const wxString& text, const wxDateTime& sample);

// The default value text of def; the compare folder's default is the user's home folder.
wxString DefaultText(const caOptionDef& def);

}  // namespace caOptionsTable
