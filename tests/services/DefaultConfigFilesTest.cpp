/*
 * Tests the first-run setup done by DefaultConfigFiles::WriteIfFirstRun. On a first run it creates
 * the Config, Highlighters and template folders under a per-user path and writes the settings
 * files, the SQL highlighter file, seven code templates and an empty login.xml into them. Each
 * settings file is described as a table of Row values in file order, and ExpectCfgFile walks the
 * written lines against it, using ExpectedLine for one-line rows and ExpectWordLines for
 * multi-line word lists. Templates are checked by ExpectTemplate against a fixed head and header
 * plus an ordered skeleton. Every test gets a fresh TempDir, and the tests cover first writes,
 * later runs, runs where a folder cannot be created, and loading the result into Prefs.
 */
#include "app/services/DefaultConfigFiles.h"

#include "app/services/Prefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The default files as tables: one row per line (a word list spans several lines).
enum Kind { Comment, Import, Key, Words };
// ExpectedLine applies these spellings: Normal writes "key = value", TrailingBlank adds one blank
// after the value, and NoBlanks writes "key=value" with no blanks around the equals sign.
enum Spelling { Normal, TrailingBlank, NoBlanks };

// One expected row of a settings file. Comment and Import rows leave key empty and hold the whole
// line in value. A Words row holds the joined word list, which the file spreads over lines
// physical lines.
struct Row {
    Kind kind;
    const char* key;
    const char* value;
    // ExpectCfgFile moves its line cursor by this count, so a wrong count misaligns every later
    // comparison in the same file.
    int lines = 1;
    Spelling spelling = Normal;
};

// The SQL.KeyWords value as Prefs should return it once the 42 continued lines are joined.
// Adjacent string literals join into one, so "specifi" and "cation" form a single word.
const char kWordList1[] =
    "absolute action add admin after aggregate alias all allocate alter and any are array as asc assertion at "
    "authorization before begin binary bit blob both breadth by call cascade cascaded case cast catalog character "
    "check class close collate collation column commit completion connect connection constraint constraints "
    "constructor continue corresponding create cross cube current current_date current_path current_role "
    "current_time current_timestamp current_user cursor cycle data day deallocate declare default deferrable "
    "deferred delete depth deref desc describe descriptor destroy destructor deterministic dictionary diagnostics "
    "disconnect distinct domain drop dynamic each else end end-exec equals escape every except exception exec "
    "execute external false fetch first for foreign found from free full function general get global go goto "
    "grant group grouping having host hour identity ignore immediate in indicator initialize initially inner inout "
    "input insert intersect interval into is isolation iterate join key language large last lateral leading left "
    "less level like limit local localtime localtimestamp locator map match minute modifies modify module month "
    "names national nchar new next no none not null numeric object of off old on only open operation option or "
    "order ordinality out outer output pad parameter parameters partial path postfix precision prefix preorder "
    "prepare preserve primary prior privileges procedure public read reads recursive ref references referencing "
    "relative restrict return returns revoke right role rollback rollup routine row rows savepoint schema scroll "
    "scope search second section select sequence session session_user set sets size some| space specific "
    "specifictype sql sqlexception sqlstate sqlwarning start state statement static structure system_user table "
    "temporary terminate than then time timezone_hour timezone_minute to trailing transaction translation treat "
    "trigger true under union unique unknown unnest update usage user using value values variable varying view "
    "when whenever where with without work write year zone if elsif system flush shared_pool database loop exists "
    "exit analyze compute statistics enable disable package compile debug rownum rowtype type between nextval "
    "nocache cache noorder currval specifi" "cation buffer_pool keep noparallel parallel logging nologging refresh "
    "fast materialized nomonitoring monitoring directory access cluster pctfree pctused initrans maxtrans "
    "nocompress storage initial minextents maxextents pctincrease freelists freelist groups index identified "
    "tablespace profile flashback purge rename while bulk collect";
// The SQL.KeyWords2 value, which the file spreads over 8 lines.
const char kWordList2[] =
    "chartorowid convert hextoraw rawtohex rowidtochar to_char to_date sqlerrm to_multi_byte to_number "
    "to_single_byte decode dump greatest least nvl uid userenv vsize abs ceil cos cosh exp floor ln log mod power "
    "round sign sin sinh sqrt tan tanh trunc add_months last_day months_between new_time next_day round sysdate "
    "trunc avg count max min stddev sum variance ascii instr instrb length lengthb nlssort chr concat initcap lower "
    "lpad ltrim nls_initcap nls_lower replace body rpad rtrim soundex substr substrb translate upper";
// The SQL.KeyWords5 value, which the file spreads over 2 lines.
const char kWordList5[] =
    "varchar2 varchar int integer number char binary_integer double decimal binary_float binary_double timestamp "
    "numeric float smallint date long raw nchar blob rowid nclob positive natural clob urowid nvarchar2 boolean "
    "real dec sys_refcursor";

// The rows of Global.cfg, 22 lines in all. The $(...) references are written literally, and Prefs
// resolves them only when the file is loaded. The Highlighters row must end with one blank after
// "SQL".
const std::vector<Row> kGlobalCfg = {
    {Comment, "", "# Global Options/Imports"},
    {Comment, "", "# Set some initial paths"},
    {Comment, "", "# Note that / is used on all platforms as the path separator"},
    {Key, "Dir.Config", "$(ConfigPath)/Config"},
    {Key, "Dir.Documentation", "$(SharePath)/Documentation"},
    {Key, "Dir.Highlighters", "$(ConfigPath)/Highlighters"},
    {Key, "Dir.Locale", "$(SharePath)/Locale"},
    {Key, "Dir.Templates", "$(ConfigPath)/Templates"},
    {Comment, "", "# An extension of .cfg is assumed, so"},
    {Comment, "", "# it doesn't need to be specified here"},
    {Key, "File.Prefs", "$(Dir.Config)/Prefs"},
    {Key, "File.Recent", "$(Dir.Config)/RecentFiles"},
    {Key, "File.Style", "$(Dir.Config)/Style"},
    {Comment, "", "# Import prefs, recent files and styles"},
    {Import, "", "import $(File.Prefs)"},
    {Import, "", "import $(File.Recent)"},
    {Import, "", "import $(File.Style)"},
    {Comment, "", "# Full Highlighter List"},
    {Key, "Highlighters", "SQL", 1, TrailingBlank},
    {Comment, "", "# File Filter for the open and save dialogs"},
    {Comment, "", "# The order of this must correspond to the order in the Highlighters option"},
    {Key, "FileFilter", "SQL files (*.sql)|*.sql|All files (*.*)|*.*"},
};

// The rows of Prefs.cfg. This is the only file whose empty values are spelled "key = " with a
// trailing blank, so Prefs.WorkingDirectory must read "Prefs.WorkingDirectory = ".
const std::vector<Row> kPrefsCfg = {
    {Comment, "", "# Preferences = "},
    {Key, "Prefs.AllowMultipleInstances", "false"},
    {Key, "Prefs.AutoIndent", "true"},
    {Key, "Prefs.BackspaceUnIndents", "true"},
    {Key, "Prefs.BraceHighlighting", "true"},
    {Key, "Prefs.BufferedDraw", "true"},
    {Key, "Prefs.DetectExternalChanges", "true"},
    {Key, "Prefs.EnableFolding", "true"},
    {Key, "Prefs.EndAtLastLine", "true"},
    {Key, "Prefs.EolMode", "0"},
    {Key, "Prefs.HardTabs", "false"},
    {Key, "Prefs.LayoutCache", "1"},
    {Key, "Prefs.RemoveTrailingSpaces", "true"},
    {Key, "Prefs.ReverseSort", "false"},
    {Key, "Prefs.ScrollWidth", "4000"},
    {Key, "Prefs.TabIndents", "true"},
    {Key, "Prefs.TabSize", "4"},
    {Key, "Prefs.TwoPhaseDraw", "true"},
    {Key, "Prefs.UndoAfterSave", "true"},
    {Key, "Prefs.WordWrap", "false"},
    {Key, "Prefs.WorkingDirectory", ""},
    {Key, "Prefs.TraceDirectory", ""},
    {Comment, "", "# Doesn't have an effect on some platforms"},
    {Key, "Prefs.UseAntiAliasing", "true"},
    {Key, "Caret.Foreground", "#000000"},
    {Key, "Caret.Period", "500"},
    {Key, "Caret.Width", "1"},
    {Comment, "", "# 0 = Don't highlight, 1 = highlight line, 2 = highlight col,"},
    {Comment, "", "# 3 = highlight to end from column, 4 = highlight to start from column,"},
    {Comment, "", "# 5 = highlight word at pos"},
    {Key, "GoTo.PrimarySelectMode", "0"},
    {Key, "GoTo.SecondarySelectMode", "0"},
    {Key, "GoTo.AutoBookmark", "false"},
    {Key, "SaveAs.AutoSwitchLanguage", "false"},
    {Comment, "", "# Format is the same as the C strftime function"},
    {Key, "DateTime.Format", "%c"},
    {Key, "View.Eol", "false"},
    {Key, "View.IndentGuides", "false"},
    {Key, "View.Magnification", "0"},
    {Key, "View.Whitespace", "false"},
    {Key, "View.CurrentLine", "false"},
    {Key, "View.ToolBar", "true"},
    {Key, "View.StatusBar", "true"},
    {Key, "View.BookmarkMargin", "true"},
    {Key, "View.FoldMargin", "true"},
    {Key, "View.LineMargin", "true"},
    {Key, "View.LineMarginWidth", "3"},
    {Key, "Edge.Column", "80"},
    {Key, "Edge.Mode", "1"},
    {Key, "TabBar.FixedWidth", "false"},
    {Key, "TabBar.MultiLine", "true"},
    {Key, "TabBar.ChangeWorkingDirectory", "true"},
    {Key, "Highlighting.Default", "Text"},
    {Key, "Highlighting.Unknown", "Text"},
    {Key, "Styling.WithinPreprocessor", "false"},
    {Key, "BlockComment.AddSpace", "true"},
    {Key, "BlockComment.AfterWhitespace", "true"},
    {Key, "AutoComplete.UserDefine", "Shift+SPACE"},
    {Key, "AutoComplete.UserLogin", "Ctrl+SPACE"},
    {Key, "AutoComplete.CaseSensitive", "true"},
    {Key, "AutoComplete.ChooseSingle", "true"},
    {Key, "Font.FixedWidth", "Courier New"},
    {Comment, "", "# Font.FixedWidth = Lucida Console"},
    {Key, "Font.VariableWidth", "Arial"},
    {Comment, "", "# Change this to 12 for GTK 1"},
    {Key, "Font.Size", "10"},
    {Key, "Font.UseFixedWidth", "true"},
    {Key, "Window.X", "0"},
    {Key, "Window.Y", "0"},
    {Key, "Window.AlignMultipleInstances", "true"},
    {Key, "Window.AlwaysOnTop", "false"},
    {Key, "Window.AutoSave", "false"},
    {Key, "Window.Maximized", "false"},
    {Key, "Window.Minimized", "false"},
};

// The rows of Style.cfg. The Style rows refer to Color rows defined earlier in the same file, and
// Prefs resolves a reference only against keys it has already read, so the order matters.
const std::vector<Row> kStyleCfg = {
    {Comment, "", "# Style Settings"},
    {Comment, "", "# Default color values for certain styles"},
    {Key, "Color.Char", "fore:#7F007F"},
    {Key, "Color.Comment", "fore:#008000"},
    {Key, "Color.Default", "fore:#000000"},
    {Key, "Color.Error", "fore:#AAFF00"},
    {Key, "Color.Keyword", "fore:#0000FF"},
    {Key, "Color.Number", "fore:#007F7F"},
    {Key, "Color.Operator", "fore:#FF0000"},
    {Key, "Color.Preprocessor", "fore:#7F7F00"},
    {Key, "Color.String", "fore:#A31515"},
    {Key, "Color.Whitespace", "fore:#808080"},
    {Comment, "", "# Set some global styles"},
    {Key, "Style.Default", "$(Color.Default)"},
    {Key, "Style.LineNumbers", "$(Color.Default)"},
    {Key, "Style.Brace", "fore:#0000FF,bold"},
    {Key, "Style.BraceBad", "fore:#FF0000,bold"},
    {Key, "Style.ControlChar", "$(Color.Default)"},
    {Key, "Style.IndentGuide", "fore:#C0C0C0"},
    {Comment, "", "# Set some default styles"},
    {Key, "Style.Char", "$(Color.Char)"},
    {Key, "Style.Comment", "$(Color.Comment),italic"},
    {Key, "Style.Error", "$(Color.Error)"},
    {Key, "Style.Keyword", "$(Color.Keyword),bold"},
    {Key, "Style.Number", "$(Color.Number)"},
    {Key, "Style.Operator", "$(Color.Operator)"},
    {Key, "Style.Preprocessor", "$(Color.Preprocessor)"},
    {Key, "Style.String", "$(Color.String)"},
    {Key, "Style.Whitespace", "$(Color.Whitespace)"},
};

// The rows of RecentFiles.cfg: nine empty slots, each written as "RecentFile.N =" because this
// file spells an empty value as " =".
const std::vector<Row> kRecentFilesCfg = {
    {Comment, "", "# Recent Files List"},
    {Key, "RecentFile.1", ""},
    {Key, "RecentFile.2", ""},
    {Key, "RecentFile.3", ""},
    {Key, "RecentFile.4", ""},
    {Key, "RecentFile.5", ""},
    {Key, "RecentFile.6", ""},
    {Key, "RecentFile.7", ""},
    {Key, "RecentFile.8", ""},
    {Key, "RecentFile.9", ""},
};

// The rows of SQL.cfg: 60 rows that make 109 lines, because the three word lists take 42, 8 and 2
// lines, which adds 49 lines beyond one per row. Style.16 and Style.19 are the only rows written
// without blanks around the equals sign.
const std::vector<Row> kSqlCfg = {
    {Comment, "", "# ------------------------"},
    {Comment, "", "# SQL Highlighter Settings"},
    {Comment, "", "# ------------------------"},
    {Key, "SQL.Highlighter", "sql"},
    {Key, "SQL.FilePatterns", "*.sql"},
    {Key, "SQL.FileFilter", "SQL files (*.sql)|$(SQL.FilePatterns)|"},
    {Words, "SQL.KeyWords", kWordList1, 42},
    {Words, "SQL.KeyWords2", kWordList2, 8},
    {Key, "SQL.KeyWords4", "rem~mark pro~mpt"},
    {Words, "SQL.KeyWords5", kWordList5, 2},
    {Key, "SQL.BlockComment", "#"},
    {Key, "SQL.StreamStart", "/*"},
    {Key, "SQL.StreamEnd", "*/"},
    {Key, "SQL.IndentWords", ""},
    {Key, "SQL.StatementEnd", ""},
    {Key, "SQL.StyleIgnore", ""},
    {Key, "SQL.BlockStart", ""},
    {Key, "SQL.BlockEnd", ""},
    {Key, "SQL.Compile", ""},
    {Key, "SQL.Build", ""},
    {Key, "SQL.Run", ""},
    {Key, "SQL.Help", ""},
    {Comment, "", "# ------------------"},
    {Comment, "", "# SQL Style Settings"},
    {Comment, "", "# ------------------"},
    {Comment, "", "# Default"},
    {Key, "SQL.Style.32", "$(Style.Default)"},
    {Comment, "", "# White space"},
    {Key, "SQL.Style.0", "$(Style.Whitespace)"},
    {Comment, "", "# Comment"},
    {Key, "SQL.Style.1", "$(Style.Comment)"},
    {Comment, "", "# Line Comment"},
    {Key, "SQL.Style.2", "$(Style.Comment)"},
    {Comment, "", "# Doc comment"},
    {Key, "SQL.Style.3", "$(Style.Comment)"},
    {Comment, "", "# Number"},
    {Key, "SQL.Style.4", "$(Style.Number)"},
    {Comment, "", "# Keyword"},
    {Key, "SQL.Style.5", "$(Style.Keyword)"},
    {Comment, "", "# Double quoted string"},
    {Key, "SQL.Style.6", "$(Style.String)"},
    {Comment, "", "# Single quoted string"},
    {Key, "SQL.Style.7", "$(Style.String)"},
    {Comment, "", "# Symbols"},
    {Key, "SQL.Style.8", "fore:#007F7F"},
    {Comment, "", "# Preprocessor"},
    {Comment, "", "#SQL.Style.9 = $(Style.Preprocessor)"},
    {Key, "SQL.Style.9", "$(Style.Comment)"},
    {Comment, "", "# Operators"},
    {Key, "SQL.Style.10", "$(Style.Operator)"},
    {Comment, "", "# Identifiers"},
    {Key, "SQL.Style.11", ""},
    {Comment, "", "# End of line where string is not closed"},
    {Key, "SQL.Style.12", "fore:#000000,back:#E0C0E0,eol"},
    {Comment, "", "# SQLPLUS  Comment"},
    {Key, "SQL.Style.13", "$(Style.Comment)"},
    {Comment, "", "# Keywords2: Database objects"},
    {Key, "SQL.Style.16", "fore:#000000,bold", 1, NoBlanks},
    {Comment, "", "# Keywords5: User Keywords 1"},
    {Key, "SQL.Style.19", "fore:#800080,bold", 1, NoBlanks},
};

// Describes one settings file: its folder under the per-user path, its file name, its expected
// rows, and the total line count, which is checked on its own as a cross-check on the rows. rows
// refers to one of the static tables above.
struct CfgFile {
    const char* folder;
    const char* name;
    const std::vector<Row>& rows;
    size_t lineCount;
    const char* emptyValue;  // how a key with an empty value is spelled in this file
};

const CfgFile kCfgFiles[] = {
    {"Config", "Global.cfg", kGlobalCfg, 22, " ="},
    {"Config", "Prefs.cfg", kPrefsCfg, 74, " = "},
    {"Config", "Style.cfg", kStyleCfg, 29, " ="},
    {"Config", "RecentFiles.cfg", kRecentFilesCfg, 10, " ="},
    {"Highlighters", "SQL.cfg", kSqlCfg, 109, " ="},
};

// Builds the exact text expected for a one-line row; Words rows are routed to ExpectWordLines
// instead. NoBlanks is checked first, so "SQL.Style.16" gives "SQL.Style.16=fore:#000000,bold". An
// empty value takes the file's own spelling: "RecentFile.1" + " =" gives "RecentFile.1 =". Any
// other value gives "key = value", plus one blank for TrailingBlank.
std::string ExpectedLine(const Row& row, const char* emptyValue)
{
    const std::string key = row.key, value = row.value;
    switch (row.kind) {
    case Comment:
    case Import:
        return value;
    default:
        if (row.spelling == NoBlanks)
            return key + "=" + value;
        if (value.empty())
            return key + emptyValue;
        return key + " = " + value + (row.spelling == TrailingBlank ? " " : "");
    }
}

// Reads the whole file in binary mode so that CR bytes and a byte-order mark reach the checks in
// LinesOf unchanged. If the file is missing, the stream fails and the result is an empty string.
std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or truncates the file and replaces its bytes. A failing ASSERT_TRUE here returns only
// from this helper, so the calling test goes on running.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// The lines of a default file, after checking the form every one of them has:
// plain UTF-8 without a byte-order mark, LF line breaks, a line break at the end.
std::vector<std::string> LinesOf(const wxString& path)
{
    const std::string bytes = ReadBytes(path);
    // An empty result also covers a file that is missing or unreadable.
    EXPECT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(std::string::npos, bytes.find('\r')) << path;
    EXPECT_NE(0, bytes.compare(0, 3, "\xEF\xBB\xBF")) << path;
    // The ternary avoids calling back() on an empty string; the 0 it yields then fails the check.
    EXPECT_EQ('\n', bytes.empty() ? 0 : bytes.back()) << path;
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on LF only and drops the final LF. For example, "a\n\nb\n" gives "a", "" and "b".
    // Text after the last LF is not collected, which is why the file must end in a line break.
    for (size_t nl; (nl = bytes.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(bytes.substr(start, nl - start));
    return lines;
}

// A word list's lines: the first starts with "key = ", each but the last ends in " \",
// and together they give the words separated by single blanks.
void ExpectWordLines(const Row& row, const std::vector<std::string>& lines, size_t first)
{
    const std::string prefix = std::string(row.key) + " = ";
    // Checked before any indexing, so a word list that runs past the end of the file stops this
    // helper instead of reading out of range.
    ASSERT_LE(first + row.lines, lines.size()) << row.key;
    // The first line must start with the key followed by " = ".
    ASSERT_EQ(0, lines[first].compare(0, prefix.size(), prefix)) << lines[first];
    std::string joined;
    for (int i = 0; i < row.lines; ++i) {
        std::string line = lines[first + i];
        if (i == 0)
            line.erase(0, prefix.size());
        const bool last = i == row.lines - 1;
        // A line continues only if it ends in a blank and a backslash. That pair is removed, and
        // the next line is joined with one blank.
        const bool continues = line.size() >= 2 && line.compare(line.size() - 2, 2, " \\") == 0;
        // Every line except the last must continue, and the last must not.
        EXPECT_EQ(!last, continues) << row.key << " line " << i + 1 << ": " << line;
        if (continues)
            line.erase(line.size() - 2);
        // Joins the pieces with single blanks. For example, "K = a b \" followed by "c" gives "a b
        // c". A line ending in two blanks before the backslash would leave a double blank and fail
        // the comparison below.
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(row.value, joined) << row.key;
}

// Reads configPath/folder/name and walks the rows in order, with a cursor that advances by each
// row's line count. It checks the total line count twice: once against lineCount, and once against
// the cursor after the last row, so a missing or extra line shows up even when every compared line
// matches.
void ExpectCfgFile(const wxString& configPath, const CfgFile& file)
{
    SCOPED_TRACE(file.name);
    const std::vector<std::string> lines =
        LinesOf(wxFileName(wxFileName(configPath, file.folder).GetFullPath(), file.name).GetFullPath());
    EXPECT_EQ(file.lineCount, lines.size());
    size_t at = 0;
    for (const Row& row : file.rows) {
        if (row.kind == Words) {
            ExpectWordLines(row, lines, at);
        } else {
            // Stops this file's check before indexing past the end when the file is shorter than
            // its rows.
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(ExpectedLine(row, file.emptyValue), lines[at]) << "line " << at + 1;
        }
        at += row.lines;
    }
    // Every line must be consumed by a row, so trailing lines the table does not describe are
    // caught.
    EXPECT_EQ(at, lines.size());
}

// The code templates: their head and header comment line by line, then the lines the
// skeleton must show in this order; the last of them is the file's last line.
struct TemplateFile {
    // The template's file name in the template folder.
    const char* name;
    // The lines that open the file, before the header comment; javas.txt has none.
    std::vector<std::string> head;
    // The header comment, compared line by line right after the head.
    std::vector<std::string> header;
    // The lines that must appear in this order after the header, though not necessarily next to
    // each other.
    std::vector<std::string> skeleton;
};

// Builds the nine-line PL/SQL header comment. fileCaps is the upper-case file name that the text
// mentions, and trailingBlank puts one blank after "TEMPLATE", which only Func.txt uses. The last
// line ends in two blanks, and ExpectTemplate treats it as the prefix of a dash line.
std::vector<std::string> PlsqlHeader(const std::string& fileCaps, const std::string& purpose,
                                     bool trailingBlank = false)
{
    return {"--",
            "-- To modify this template, edit file " + fileCaps + " in TEMPLATE" + (trailingBlank ? " " : ""),
            "-- directory of BrevoltDev",
            "--",
            "-- Purpose: Briefly explain the functionality of the " + purpose,
            "--",
            "-- MODIFICATION HISTORY",
            "-- Person      Date    Comments",
            "-- ---------   ------  "};
}

// The header of javas.txt uses "//" instead of "--" and ends with a lone "//" after its dash line.
const std::vector<std::string> kJavaHeader = {
    "// To modify this template, edit file javas.txt in TEMPLATE",
    "// directory of BrevoltDev",
    "//",
    "// Purpose: Briefly explain the functionality of the procedure",
    "//",
    "// MODIFICATION HISTORY",
    "// Person      Date    Comments",
    "// ---------   ------  ",
    "//"};

// The expected content of each template. Skeleton entries are searched forward one after another,
// so a repeated entry such as "--" in Typbody.txt needs its own later line. The final skeleton
// entry must be the file's last line.
const TemplateFile kTemplates[] = {
    {"Func.txt",
     {"( param1 IN datatype DEFAULT default_value,", "param2 IN OUT datatype)", "RETURN  datatype IS"},
     PlsqlHeader("FUNC.TXT", "function", true),
     {"-- Declare program variables as shown above", "BEGIN", "EXCEPTION", "END;"}},
    {"Pkgbody.txt",
     {"IS"},
     PlsqlHeader("PKGBODY.TXT", "package body"),
     {"   -- Enter procedure, function bodies as shown below",
      "      -- Enter the procedure variables here. As shown below", "   -- Enter further code below as specified in the Package spec.",
      "END;"}},
    {"Pkgspec.txt",
     {"  IS"},
     PlsqlHeader("PKGSPEC.TXT", "package"),
     {"   -- Enter package declarations as shown below", "     RETURN  datatype;", "END; -- Package spec"}},
    {"Proc.txt",
     {"( param1 IN datatype DEFAULT defaultValue,", "     param2 IN OUT datatype)", "   IS"},
     PlsqlHeader("PROC.TXT", "procedure"),
     {"   -- Declare program variables as shown above", "BEGIN", "EXCEPTION", "END; -- Procedure"}},
    {"Typbody.txt",
     {"IS"},
     PlsqlHeader("TYPBODY.TXT", "type body"),
     {"--", "--", "   -- Enter type method definitions as shown below",
      "     -- Enter the method variables here. As shown below", "   --", "   --",
      "     -- Enter the method variables here. As shown below", "   --", "   --", "END;"}},
    {"Typspec.txt",
     {"AS OBJECT"},
     PlsqlHeader("TYPSPEC.TXT", "type"),
     {"--", "--", "(", "   --", "   -- Enter type attributes as shown below", "   --", "   attribute_name   datatype,",
      "   -- Enter type methods as shown below", "     RETURN  datatype", ")"}},
    {"javas.txt",
     {},
     kJavaHeader,
     {"import java.awt.*;", "import java.applet.*;", "import java.lang.*;", "public class JavaClassName",
      "  public void ClassMethod_1()", "  public void ClassMethod_2()", "}"}},
};

// Reports whether a line is the given prefix followed only by dashes, 42 or 43 of them, so either
// width passes.
bool IsDashLine(const std::string& line, const std::string& prefix)
{
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = line.substr(prefix.size());
    return (rest.size() == 42 || rest.size() == 43) && rest.find_first_not_of('-') == std::string::npos;
}

// Compares the head and header exactly, except for dash lines, then finds each skeleton line in
// order after them.
void ExpectTemplate(const wxString& configPath, const TemplateFile& file)
{
    SCOPED_TRACE(file.name);
    const std::vector<std::string> lines =
        LinesOf(wxFileName(wxFileName(configPath, "template").GetFullPath(), file.name).GetFullPath());
    std::vector<std::string> fixed = file.head;
    fixed.insert(fixed.end(), file.header.begin(), file.header.end());
    // The file must be longer than its fixed part, which makes indexing the fixed lines safe and
    // leaves room for the skeleton.
    ASSERT_GT(lines.size(), fixed.size());
    for (size_t i = 0; i < fixed.size(); ++i) {
        // A fixed line longer than three characters that ends in two blanks stands for a dash
        // line. "-- ---------   ------  " qualifies, while "  IS" does not, because its last two
        // characters are "IS".
        if (fixed[i].size() > 3 && fixed[i].compare(fixed[i].size() - 2, 2, "  ") == 0)
            EXPECT_TRUE(IsDashLine(lines[i], fixed[i])) << lines[i];
        else
            EXPECT_EQ(fixed[i], lines[i]) << "line " << i + 1;
    }
    size_t at = fixed.size();
    // Each match moves the search past the matched line, so lines can appear between skeleton
    // entries but never out of order.
    for (const std::string& wanted : file.skeleton) {
        while (at < lines.size() && lines[at] != wanted)
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << wanted;
        ++at;
    }
    // at equals the line count only when the last skeleton entry matched the final line.
    EXPECT_EQ(lines.size(), at) << "the skeleton ends with: " << file.skeleton.back();
}

// Returns configPath/folder, or configPath/folder/name when a name is given.
wxString In(const wxString& configPath, const char* folder, const char* name = nullptr)
{
    const wxString dir = wxFileName(configPath, folder).GetFullPath();
    return name ? wxFileName(dir, name).GetFullPath() : dir;
}

// Returns the sorted file names (no subfolders) in a folder, hidden files included. The sort
// orders by character code, upper case before lower case, so "Style.cfg" sorts before "login.xml"
// and "Typspec.txt" before "javas.txt", matching the expected lists.
std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> names;
    for (const wxString& path : found)
        names.push_back(wxFileName(path).GetFullName());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a new temporary folder.
class DefaultConfigFilesTest : public ::testing::Test {
protected:
    // ConfigPath itself does not exist yet, as on a new account.
    wxString ConfigPath() const { return dir.File("BrevoltDev"); }
    // A fresh temporary folder for each test, under which ConfigPath names a child that has not
    // been created yet.
    testsupport::TempDir dir;
};

// The first run must leave exactly these files in each folder. login.xml must be empty and
// readable and writable only by its owner.
TEST_F(DefaultConfigFilesTest, FirstRunWritesEveryFolderAndFile)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    const struct {
        const char* folder;
        std::vector<wxString> files;
    } folders[] = {
        {"Config", {"Global.cfg", "Prefs.cfg", "RecentFiles.cfg", "Style.cfg", "login.xml"}},
        {"Highlighters", {"SQL.cfg"}},
        {"template", {"Func.txt", "Pkgbody.txt", "Pkgspec.txt", "Proc.txt", "Typbody.txt", "Typspec.txt", "javas.txt"}},
    };
    for (const auto& f : folders)
        EXPECT_EQ(f.files, FilesIn(In(ConfigPath(), f.folder))) << f.folder;

    const wxString login = In(ConfigPath(), "Config", "login.xml");
    struct stat st {};
    ASSERT_EQ(0, ::stat(login.utf8_str(), &st));
    EXPECT_EQ(0, st.st_size);
    // Masking with 0777 drops the file-type bits, so only the permission bits are compared.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
}

// Compares every settings file with its table.
TEST_F(DefaultConfigFilesTest, SettingsFilesHoldTheDefaultLines)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    for (const CfgFile& file : kCfgFiles)
        ExpectCfgFile(ConfigPath(), file);
}

// Checks every template, plus one byte-level detail that the line checks do not cover.
TEST_F(DefaultConfigFilesTest, TemplatesHoldHeadHeaderAndSkeleton)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    for (const TemplateFile& file : kTemplates)
        ExpectTemplate(ConfigPath(), file);
    // One line of the function template is indented by a tab.
    const std::string func = ReadBytes(In(ConfigPath(), "template", "Func.txt"));
    // "\n\t" means some line begins with a tab.
    EXPECT_NE(std::string::npos, func.find("\n\t")) << func;
}

// After Prefs.cfg and Func.txt are edited and javas.txt is deleted, the second run must keep both
// edits and write javas.txt again with exactly its first-run bytes.
TEST_F(DefaultConfigFilesTest, LaterRunKeepsChangesAndAddsOnlyAMissingJavaTemplate)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    const wxString prefs = In(ConfigPath(), "Config", "Prefs.cfg");
    const wxString func = In(ConfigPath(), "template", "Func.txt");
    const wxString java = In(ConfigPath(), "template", "javas.txt");
    WriteBytes(prefs, "Prefs.TabSize = 8\n");
    WriteBytes(func, "mine\n");
    const std::string javaText = ReadBytes(java);
    ASSERT_TRUE(wxRemoveFile(java));

    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    EXPECT_EQ("Prefs.TabSize = 8\n", ReadBytes(prefs));
    EXPECT_EQ("mine\n", ReadBytes(func));
    EXPECT_EQ(javaText, ReadBytes(java));
}

// A missing Global.cfg makes the next run rewrite the defaults, replacing the edited Prefs.cfg,
// but login.xml must keep its saved contents.
TEST_F(DefaultConfigFilesTest, MissingGlobalRewritesDefaultsButKeepsSavedLogins)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    const wxString prefs = In(ConfigPath(), "Config", "Prefs.cfg");
    const wxString login = In(ConfigPath(), "Config", "login.xml");
    const std::string defaults = ReadBytes(prefs);
    WriteBytes(prefs, "Prefs.TabSize = 8\n");
    WriteBytes(login, "saved");
    ASSERT_TRUE(wxRemoveFile(In(ConfigPath(), "Config", "Global.cfg")));

    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    EXPECT_EQ(defaults, ReadBytes(prefs));
    EXPECT_EQ("saved", ReadBytes(login));
    EXPECT_TRUE(wxFileName::FileExists(In(ConfigPath(), "Config", "Global.cfg")));
}

// A regular file where a folder must go cannot be written through, even by the superuser.
TEST_F(DefaultConfigFilesTest, UnwritableFolderGivesFalseAndNoGlobalCfg)
{
    // Blocks each folder in turn by putting a regular file at its path. For the per-user folder
    // itself, the blocker is configPath.
    const struct {
        const char* what;
        const char* blocker;  // a folder under the per-user folder, or null for that folder
    } cases[] = {
        {"per-user folder", nullptr},
        {"Config folder", "Config"},
        {"Highlighters folder", "Highlighters"},
        {"template folder", "template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir scratch;
        const wxString configPath = scratch.File("BrevoltDev");
        // A folder blocker needs its parent folder to exist before the blocking file can be
        // written inside it.
        if (c.blocker)
            ASSERT_TRUE(wxFileName::Mkdir(configPath));
        const wxString blocker = c.blocker ? In(configPath, c.blocker) : configPath;
        WriteBytes(blocker, "x");
        {
            // Silences wx log messages for this block only, while the failing call runs.
            wxLogNull quiet;
            EXPECT_FALSE(DefaultConfigFiles::WriteIfFirstRun(configPath));
        }
        // No Global.cfg may be left after a failed run, so the next start still counts as a first
        // run.
        EXPECT_FALSE(wxFileName::FileExists(In(configPath, "Config", "Global.cfg")));

        // Once the way is clear the next start completes the first run.
        ASSERT_TRUE(wxRemoveFile(blocker));
        EXPECT_TRUE(DefaultConfigFiles::WriteIfFirstRun(configPath));
        // The run after the blocker is removed must write all seven templates.
        EXPECT_EQ(7u, FilesIn(In(configPath, "template")).size());
        EXPECT_TRUE(wxFileName::FileExists(In(configPath, "Config", "Global.cfg")));
    }
}

// Loads the written Global.cfg into the process-wide Prefs store, which it resets before and after
// so that other tests see an empty store. ConfigPath and SharePath are set first because
// Global.cfg refers to them.
TEST_F(DefaultConfigFilesTest, GlobalCfgReadsIntoTheSettingsStore)
{
    ASSERT_TRUE(DefaultConfigFiles::WriteIfFirstRun(ConfigPath()));
    Prefs::ResetForTesting();
    Prefs::Set("ConfigPath", ConfigPath());
    Prefs::Set("SharePath", "/opt/brevolt");
    Prefs::LoadFile(In(ConfigPath(), "Config", "Global.cfg"));
    // The highlighter file is found through the Dir.Highlighters value that Global.cfg has just
    // defined.
    Prefs::LoadFile(wxFileName(Prefs::Get("Dir.Highlighters"), "SQL.cfg").GetFullPath());

    const wxString config = In(ConfigPath(), "Config");
    // Expected resolved values. For example, Style.Comment = "$(Color.Comment),italic" becomes
    // "fore:#008000,italic", and SQL.Style.9 = "$(Style.Comment)" gives the same value. Each word
    // list must equal its constant once its continued lines are joined.
    const struct {
        const char* key;
        wxString value;
    } cases[] = {
        {"Dir.Config", config},
        {"Dir.Documentation", "/opt/brevolt/Documentation"},
        {"Dir.Highlighters", In(ConfigPath(), "Highlighters")},
        {"File.Prefs", config + "/Prefs"},
        {"File.Recent", config + "/RecentFiles"},
        {"File.Style", config + "/Style"},
        {"Highlighters", "SQL"},
        {"FileFilter", "SQL files (*.sql)|*.sql|All files (*.*)|*.*"},
        // from the imports of Prefs.cfg, RecentFiles.cfg and Style.cfg
        {"Prefs.TabSize", "4"},
        {"Prefs.WorkingDirectory", ""},
        {"DateTime.Format", "%c"},
        {"Font.FixedWidth", "Courier New"},
        {"Window.Minimized", "false"},
        {"RecentFile.9", ""},
        {"Style.Keyword", "fore:#0000FF,bold"},
        {"Style.Comment", "fore:#008000,italic"},
        // from SQL.cfg, read after them
        {"SQL.FileFilter", "SQL files (*.sql)|*.sql|"},
        {"SQL.KeyWords", kWordList1},
        {"SQL.KeyWords2", kWordList2},
        {"SQL.KeyWords4", "rem~mark pro~mpt"},
        {"SQL.KeyWords5", kWordList5},
        {"SQL.BlockComment", "#"},
        {"SQL.Style.5", "fore:#0000FF,bold"},
        {"SQL.Style.9", "fore:#008000,italic"},
        {"SQL.Style.11", ""},
        {"SQL.Style.19", "fore:#800080,bold"},
    };
    // Has is checked as well as Get, because a missing key also reads back as empty.
    for (const auto& c : cases) {
        EXPECT_TRUE(Prefs::Has(c.key)) << c.key;
        EXPECT_EQ(c.value, Prefs::Get(c.key)) << c.key;
    }
    // The stored strings must also parse as typed values, as an int and a bool.
    EXPECT_EQ(4, Prefs::GetInt("Prefs.TabSize"));
    EXPECT_FALSE(Prefs::GetBool("Prefs.WordWrap"));
    Prefs::ResetForTesting();
}

}  // namespace
