/*
 * The static option table and its lookups. Options() lists every definition with its id equal to
 * its position, and Categories() lists the grid's tree. The remaining functions read from these
 * two lists: Find and FindByLabel locate a definition, ChoiceLabels and ChoiceLabelOf build choice
 * texts, and Accepts and DefaultText check and supply values. The date and time choices take their
 * labels from the DateFormats pattern maps, rendered with a sample date.
 */
#include "app/services/caOptionsTable.h"

#include "app/services/DateFormats.h"
#include "app/services/caOptionsFontText.h"

#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <climits>

namespace caOptionsTable {

namespace {

// Each value is a position in Categories(), so this order must match that list entry for entry:
// General is 0 and Oracle is 8.
enum Category { General, AutoShowOutput, Session, ExtractDdl, TableView, CodeEditor, DiffViewer, Programs, Oracle };

// File choosers list every file: programs and libraries carry no extension here.
const char* const kProgramWildcard = "All files (*)|*";
const char* const kLibraryWildcard = "Oracle client library (libclntsh.so*)|libclntsh.so*|All files (*)|*";

// Used as limits to mean unbounded, so any int passes that side of the check in Accepts.
constexpr int kNoMin = INT_MIN;
constexpr int kNoMax = INT_MAX;

// The helpers fill caOptionDef in field order, leaving the fields that do not apply to their kind
// as null or unbounded.
caOptionDef Flag(int id, const char* label, int category, bool on)
{
    return {id, label, category, caOptionKind::Bool, on ? "true" : "false", kNoMin, kNoMax, false, nullptr, nullptr, nullptr};
}
caOptionDef Number(int id, const char* label, int category, const char* def, int min, int max, bool spin = false)
{
    return {id, label, category, caOptionKind::Int, def, min, max, spin, nullptr, nullptr, nullptr};
}
caOptionDef Choice(int id, const char* label, int category, const char* def, const char* choices)
{
    return {id, label, category, caOptionKind::Choice, def, kNoMin, kNoMax, false, choices, nullptr, nullptr};
}
caOptionDef File(int id, const char* label, int category, const char* def, const char* wildcard, const char* title)
{
    return {id, label, category, caOptionKind::File, def, kNoMin, kNoMax, false, nullptr, wildcard, title};
}
caOptionDef Plain(int id, const char* label, int category, caOptionKind kind, const char* def)
{
    return {id, label, category, kind, def, kNoMin, kNoMax, false, nullptr, nullptr, nullptr};
}

bool IsDateOrTimeChoice(const caOptionDef& def)
{
    return def.id == OptionId::DateDisplayFormat || def.id == OptionId::TimeDisplayFormat;
}

// Any id other than option 0 yields the time patterns, so call this only after IsDateOrTimeChoice.
const std::map<wxString, wxString>& PatternsOf(const caOptionDef& def)
{
    return def.id == OptionId::DateDisplayFormat ? DateFormats::DatePatterns() : DateFormats::TimePatterns();
}

}  // namespace

const std::vector<caOptionCategory>& Categories()
{
    // A parent of -1 marks a top-level category; "Automatically Show Output Window" sits under
    // General and "Table/View Specific" under Extract DDL.
    static const std::vector<caOptionCategory> categories = {
        {"General", -1},           {"Automatically Show Output Window", General},
        {"Session", -1},           {"Extract DDL", -1},
        {"Table/View Specific", ExtractDdl}, {"Code Editor", -1},
        {"DIFFERENCE VIEWER", -1}, {"External Program", -1},
        {"Oracle", -1},
    };
    return categories;
}

const std::vector<caOptionDef>& Options()
{
    // Each id must equal its position because Find indexes the vector directly. Options 0 and 1
    // have no choice list, since their labels come from DateFormats, and option 23 has category -1
    // and kind None, so it gets no property.
    static const std::vector<caOptionDef> options = {
        Choice(0, "Date display format", General, "DD-MM-RR", nullptr),
        Choice(1, "Time display format", General, "HH12:MI PM", nullptr),
        Choice(2, "Display time in DATE fields", General, "When present", "Never|When present|Always"),
        Flag(3, "Errors", AutoShowOutput, true),
        Flag(4, "Server Output", AutoShowOutput, true),
        Flag(5, "Information", AutoShowOutput, false),
        Flag(6, "DBMS Output On by default", Session, false),
        Number(7, "DBMS Output buffer(bytes)", Session, "1000000", 1024, kNoMax, true),
        Flag(8, "Enable using DBA dictionary view", Session, false),
        Number(9, "Fetch Size", Session, "500", 40, 2048),
        Number(10, "Check idle time after", Session, "15", 5, 1440),
        Flag(11, "Show options before each Extract DDL", ExtractDdl, true),
        Flag(12, "Generate Comments", ExtractDdl, true),
        Flag(13, "Prefix with schema name", ExtractDdl, false),
        Flag(14, "Include \"Tablespace name\"", ExtractDdl, true),
        Flag(15, "Include \"Storage clause\"", ExtractDdl, true),
        Flag(16, "Include \"Physical attributes clauses\"", ExtractDdl, true),
        Flag(17, "Include \"Grant\"", ExtractDdl, false),
        Flag(18, "Body and Spec for packages/objects", ExtractDdl, true),
        Choice(19, "Separator Character", ExtractDdl, "/", "/|;"),
        Flag(20, "Include \"Constraints\"", TableView, true),
        Flag(21, "Include \"Triggers\"", TableView, true),
        Flag(22, "Include \"Indexes\"", TableView, true),
        Plain(23, "Include \"Primary key\" in Table Defination", -1, caOptionKind::None, ""),
        Flag(24, "Automatic Dot Lookup", CodeEditor, true),
        Number(25, "Code Completion Delays(milliseconds", CodeEditor, "300", 100, kNoMax, true),
        Plain(26, "Font", CodeEditor, caOptionKind::Font, "10; Modern; Courier New; Normal; Normal; Not Underlined"),
        Number(27, "SQL Editor Fetch Size", CodeEditor, "40", 40, 2048),
        Plain(28, "Define Autocomplete and Keys", CodeEditor, caOptionKind::AutoComplete, "Customize Value"),
        File(29, "External Comparison Executed File(Exe)", DiffViewer, "", kProgramWildcard,
             "Choose Exteranl Comparison Exe"),
        Plain(30, "Compare File Path", DiffViewer, caOptionKind::Folder, ""),
        Plain(31, "Addition Switch", DiffViewer, caOptionKind::Text, ""),
        // Empty: the process launcher then takes the user's own editor.
        File(32, "Text Editor", Programs, "", kProgramWildcard, "Choose Text Editor"),
        File(33, "Oracle Tkprof", Programs, "", kProgramWildcard, "Choose Oracle Tkprof Executed"),
        File(34, "Ftp Client", Programs, "", kProgramWildcard, "Choose Ftp Client"),
        File(35, "SQL*Plus", Programs, "sqlplus", kProgramWildcard, "Choose Oracle SQL*Plus"),
        File(36, "TnsPing", Programs, "tnsping", kProgramWildcard, "Choose Oracle Tnsping"),
        File(37, "OCI Library (empty is autodetect)", Oracle, "", kLibraryWildcard, "Choose libclntsh.so"),
        Plain(38, "Tnsname.ora directory", Oracle, caOptionKind::Folder, ""),
    };
    return options;
}

const caOptionDef* Find(int id)
{
    const auto& options = Options();
    // An id outside 0 to 38 returns null instead of reading out of range.
    if (id < 0 || id >= static_cast<int>(options.size()))
        return nullptr;
    return &options[static_cast<size_t>(id)];
}

const caOptionDef* FindByLabel(const wxString& label)
{
    // A linear scan with an exact, case-sensitive comparison.
    for (const auto& def : Options())
        if (label == def.label)
            return &def;
    return nullptr;
}

std::vector<wxString> ChoiceLabels(const caOptionDef& def, const wxDateTime& sample)
{
    std::vector<wxString> labels;
    if (def.kind != caOptionKind::Choice)
        return labels;
    if (IsDateOrTimeChoice(def)) {
        // Labels follow the map's key order, and each is built from the sample and the pattern
        // pair.
        for (const auto& entry : PatternsOf(def))
            labels.push_back(DateFormats::ChoiceLabel(sample, entry.second, entry.first));
        return labels;
    }
    // Fixed choices are split on "|": "/|;" gives "/" and ";".
    wxStringTokenizer tokens(def.choices, "|");
    while (tokens.HasMoreTokens())
        labels.push_back(tokens.GetNextToken());
    return labels;
}

wxString ChoiceLabelOf(const caOptionDef& def, const wxString& text, const wxDateTime& sample)
{
    // Every option except 0 and 1 stores its label text as is.
    if (!IsDateOrTimeChoice(def))
        return text;
    const auto& patterns = PatternsOf(def);
    const auto it = patterns.find(text);
    // A stored text missing from the map passes through unchanged, so Accepts later rejects it.
    return it == patterns.end() ? text : DateFormats::ChoiceLabel(sample, it->second, it->first);
}

bool Accepts(const caOptionDef& def, const wxString& text, const wxDateTime& sample)
{
    switch (def.kind) {
    case caOptionKind::None:
        return false;
    case caOptionKind::Bool:
        return text.IsSameAs("true", false) || text.IsSameAs("false", false);
    case caOptionKind::Int: {
        long long n = 0;
        // The first-character test rejects texts with a leading space or other non-numeric start
        // before conversion.
        if (text.empty() || !(wxIsdigit(text[0]) || text[0] == '-' || text[0] == '+') || !text.ToLongLong(&n))
            return false;
        // The check is done in long long, so a text beyond the int range fails here instead of
        // overflowing; for Fetch Size, "30" fails and "2048" passes.
        return n >= def.minimum && n <= def.maximum;
    }
    case caOptionKind::Choice: {
        const auto labels = ChoiceLabels(def, sample);
        // The text must equal a label exactly, and for options 0 and 1 that label depends on the
        // sample.
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
    case caOptionKind::Font: {
        caFontSpec spec;
        return caOptionsFontText::Parse(text, spec);
    }
    default:
        // AutoComplete, File, Folder and Text take any text, including an empty one.
        return true;
    }
}

wxString DefaultText(const caOptionDef& def)
{
    // The home folder is read at each call, not fixed in the table.
    if (def.id == OptionId::CompareFilePath)
        return wxGetHomeDir();
    return def.defaultText;
}

}  // namespace caOptionsTable
