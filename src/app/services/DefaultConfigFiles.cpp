/*
 * Writes the default settings, highlighter settings and code templates into a per-user folder on a
 * first start, and on later starts only adds the Java template when it is absent. Each file is a
 * table of C strings that L pairs with its length and Join turns into line-feed-ended text; a
 * DefaultFile ties that text to a folder under the config path and a file name. WriteIfFirstRun
 * decides by whether Global.cfg exists: when it does not, it creates the config folder owner-only
 * with any missing parents, writes every other file, the empty login file and the Java template,
 * and writes Global.cfg only after all of them succeeded.
 */
#include "app/services/DefaultConfigFiles.h"

#include "app/services/TextFile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <string>
#include <sys/stat.h>

namespace DefaultConfigFiles {

namespace {

// A file's text, one entry per line; every line is written with a line feed after it.
struct Lines {
    // Points at a file-scope table; Lines owns nothing and relies on the table outliving it.
    const char* const* lines;
    // Number of entries, each written as one line.
    size_t count;
};

// N is deduced from the array, so the count always matches the table. Example: L(kRecentFilesCfg)
// gives count 10, the header line and nine slots.
template <size_t N>
constexpr Lines L(const char* const (&lines)[N])
{
    // Only the table's address and size are returned; no text is copied.
    return {lines, N};
}

// Paths keep "/": the settings store turns it into the platform's separator.
const char* const kGlobalCfg[] = {
    "# Global Options/Imports",
    "# Set some initial paths",
    "# Note that / is used on all platforms as the path separator",
    "Dir.Config = $(ConfigPath)/Config",
    "Dir.Documentation = $(SharePath)/Documentation",
    "Dir.Highlighters = $(ConfigPath)/Highlighters",
    "Dir.Locale = $(SharePath)/Locale",
    "Dir.Templates = $(ConfigPath)/Templates",
    "# An extension of .cfg is assumed, so",
    "# it doesn't need to be specified here",
    "File.Prefs = $(Dir.Config)/Prefs",
    "File.Recent = $(Dir.Config)/RecentFiles",
    "File.Style = $(Dir.Config)/Style",
    "# Import prefs, recent files and styles",
    "import $(File.Prefs)",
    "import $(File.Recent)",
    "import $(File.Style)",
    "# Full Highlighter List",
    "Highlighters = SQL ",
    "# File Filter for the open and save dialogs",
    "# The order of this must correspond to the order in the Highlighters option",
    "FileFilter = SQL files (*.sql)|*.sql|All files (*.*)|*.*",
};

// Prefs.cfg: one key = value per line with # lines as notes, and a value may be empty, as for the
// working and trace directories.
const char* const kPrefsCfg[] = {
    "# Preferences = ",
    "Prefs.AllowMultipleInstances = false",
    "Prefs.AutoIndent = true",
    "Prefs.BackspaceUnIndents = true",
    "Prefs.BraceHighlighting = true",
    "Prefs.BufferedDraw = true",
    "Prefs.DetectExternalChanges = true",
    "Prefs.EnableFolding = true",
    "Prefs.EndAtLastLine = true",
    "Prefs.EolMode = 0",
    "Prefs.HardTabs = false",
    "Prefs.LayoutCache = 1",
    "Prefs.RemoveTrailingSpaces = true",
    "Prefs.ReverseSort = false",
    "Prefs.ScrollWidth = 4000",
    "Prefs.TabIndents = true",
    "Prefs.TabSize = 4",
    "Prefs.TwoPhaseDraw = true",
    "Prefs.UndoAfterSave = true",
    "Prefs.WordWrap = false",
    "Prefs.WorkingDirectory = ",
    "Prefs.TraceDirectory = ",
    "# Doesn't have an effect on some platforms",
    "Prefs.UseAntiAliasing = true",
    "Caret.Foreground = #000000",
    "Caret.Period = 500",
    "Caret.Width = 1",
    "# 0 = Don't highlight, 1 = highlight line, 2 = highlight col,",
    "# 3 = highlight to end from column, 4 = highlight to start from column,",
    "# 5 = highlight word at pos",
    "GoTo.PrimarySelectMode = 0",
    "GoTo.SecondarySelectMode = 0",
    "GoTo.AutoBookmark = false",
    "SaveAs.AutoSwitchLanguage = false",
    "# Format is the same as the C strftime function",
    "DateTime.Format = %c",
    "View.Eol = false",
    "View.IndentGuides = false",
    "View.Magnification = 0",
    "View.Whitespace = false",
    "View.CurrentLine = false",
    "View.ToolBar = true",
    "View.StatusBar = true",
    "View.BookmarkMargin = true",
    "View.FoldMargin = true",
    "View.LineMargin = true",
    "View.LineMarginWidth = 3",
    "Edge.Column = 80",
    "Edge.Mode = 1",
    "TabBar.FixedWidth = false",
    "TabBar.MultiLine = true",
    "TabBar.ChangeWorkingDirectory = true",
    "Highlighting.Default = Text",
    "Highlighting.Unknown = Text",
    "Styling.WithinPreprocessor = false",
    "BlockComment.AddSpace = true",
    "BlockComment.AfterWhitespace = true",
    "AutoComplete.UserDefine = Shift+SPACE",
    "AutoComplete.UserLogin = Ctrl+SPACE",
    "AutoComplete.CaseSensitive = true",
    "AutoComplete.ChooseSingle = true",
    "Font.FixedWidth = Courier New",
    "# Font.FixedWidth = Lucida Console",
    "Font.VariableWidth = Arial",
    "# Change this to 12 for GTK 1",
    "Font.Size = 10",
    "Font.UseFixedWidth = true",
    "Window.X = 0",
    "Window.Y = 0",
    "Window.AlignMultipleInstances = true",
    "Window.AlwaysOnTop = false",
    "Window.AutoSave = false",
    "Window.Maximized = false",
    "Window.Minimized = false",
};

// Style.cfg: the Style entries refer to Color entries defined above them through $(...), and
// SQL.cfg's SQL.Style lines in turn refer to these Style names.
const char* const kStyleCfg[] = {
    "# Style Settings",
    "# Default color values for certain styles",
    "Color.Char = fore:#7F007F",
    "Color.Comment = fore:#008000",
    "Color.Default = fore:#000000",
    "Color.Error = fore:#AAFF00",
    "Color.Keyword = fore:#0000FF",
    "Color.Number = fore:#007F7F",
    "Color.Operator = fore:#FF0000",
    "Color.Preprocessor = fore:#7F7F00",
    "Color.String = fore:#A31515",
    "Color.Whitespace = fore:#808080",
    "# Set some global styles",
    "Style.Default = $(Color.Default)",
    "Style.LineNumbers = $(Color.Default)",
    "Style.Brace = fore:#0000FF,bold",
    "Style.BraceBad = fore:#FF0000,bold",
    "Style.ControlChar = $(Color.Default)",
    "Style.IndentGuide = fore:#C0C0C0",
    "# Set some default styles",
    "Style.Char = $(Color.Char)",
    "Style.Comment = $(Color.Comment),italic",
    "Style.Error = $(Color.Error)",
    "Style.Keyword = $(Color.Keyword),bold",
    "Style.Number = $(Color.Number)",
    "Style.Operator = $(Color.Operator)",
    "Style.Preprocessor = $(Color.Preprocessor)",
    "Style.String = $(Color.String)",
    "Style.Whitespace = $(Color.Whitespace)",
};

// RecentFiles.cfg starts with nine empty slots, RecentFile.1 to RecentFile.9.
const char* const kRecentFilesCfg[] = {
    "# Recent Files List",
    "RecentFile.1 =",
    "RecentFile.2 =",
    "RecentFile.3 =",
    "RecentFile.4 =",
    "RecentFile.5 =",
    "RecentFile.6 =",
    "RecentFile.7 =",
    "RecentFile.8 =",
    "RecentFile.9 =",
};

// Each keyword line but the last of a list ends in " \", which continues the value.
const char* const kSqlCfg[] = {
    "# ------------------------",
    "# SQL Highlighter Settings",
    "# ------------------------",
    "SQL.Highlighter = sql",
    "SQL.FilePatterns = *.sql",
    "SQL.FileFilter = SQL files (*.sql)|$(SQL.FilePatterns)|",
    "SQL.KeyWords = absolute action add admin after aggregate alias all allocate \\",
    "alter and any are array as asc assertion at \\",
    "authorization before begin binary bit blob both breadth by \\",
    "call cascade cascaded case cast catalog character check class \\",
    "close collate collation column commit completion connect connection constraint \\",
    "constraints constructor continue corresponding create cross cube current current_date \\",
    "current_path current_role current_time current_timestamp current_user cursor cycle data day \\",
    "deallocate declare default deferrable deferred delete depth deref desc \\",
    "describe descriptor destroy destructor deterministic dictionary diagnostics disconnect distinct \\",
    "domain drop dynamic each else end end-exec equals escape \\",
    "every except exception exec execute external false fetch \\",
    "first for foreign found from free full function \\",
    "general get global go goto grant group grouping \\",
    "having host hour identity ignore immediate in indicator \\",
    "initialize initially inner inout input insert intersect interval \\",
    "into is isolation iterate join key language large \\",
    "last lateral leading left less level like limit \\",
    "local localtime localtimestamp locator map match minute modifies \\",
    "modify module month names national nchar new next \\",
    "no none not null numeric object of off \\",
    "old on only open operation option or order \\",
    "ordinality out outer output pad parameter parameters partial \\",
    "path postfix precision prefix preorder prepare preserve primary \\",
    "prior privileges procedure public read reads recursive ref \\",
    "references referencing relative restrict return returns revoke right \\",
    "role rollback rollup routine row rows savepoint schema \\",
    "scroll scope search second section select sequence session \\",
    "session_user set sets size some| space specific specifictype \\",
    "sql sqlexception sqlstate sqlwarning start state statement static \\",
    "structure system_user table temporary terminate than then time \\",
    "timezone_hour timezone_minute to trailing transaction translation treat trigger \\",
    "true under union unique unknown unnest update usage \\",
    "user using value values variable varying view when \\",
    "whenever where with without work write year zone \\",
    "if elsif system flush shared_pool database loop exists \\",
    "exit analyze compute statistics enable disable package compile \\",
    "debug rownum rowtype type between nextval nocache cache \\",
    "noorder currval specifi" "cation buffer_pool keep noparallel parallel logging \\",
    "nologging refresh fast materialized nomonitoring monitoring directory access \\",
    "cluster pctfree pctused initrans maxtrans nocompress storage initial \\",
    "minextents maxextents pctincrease freelists freelist groups index identified \\",
    "tablespace profile flashback purge rename while bulk collect",
    "SQL.KeyWords2 = chartorowid convert hextoraw rawtohex rowidtochar to_char to_date sqlerrm to_multi_byte to_number \\",
    "to_single_byte decode dump greatest least nvl uid userenv vsize abs \\",
    "ceil cos cosh exp floor ln log mod power round \\",
    "sign sin sinh sqrt tan tanh trunc add_months last_day \\",
    "months_between new_time next_day round sysdate trunc avg count max \\",
    "min stddev sum variance ascii instr instrb length lengthb \\",
    "nlssort chr concat initcap lower lpad ltrim nls_initcap nls_lower \\",
    "replace body rpad rtrim soundex substr substrb translate upper",
    "SQL.KeyWords4 = rem~mark pro~mpt",
    "SQL.KeyWords5 = varchar2 varchar int integer number char binary_integer double decimal binary_float binary_double timestamp numeric float smallint date \\",
    "long raw nchar blob rowid nclob positive natural clob urowid nvarchar2 boolean real dec sys_refcursor",
    "SQL.BlockComment = #",
    "SQL.StreamStart = /*",
    "SQL.StreamEnd = */",
    "SQL.IndentWords =",
    "SQL.StatementEnd =",
    "SQL.StyleIgnore =",
    "SQL.BlockStart =",
    "SQL.BlockEnd =",
    "SQL.Compile =",
    "SQL.Build =",
    "SQL.Run =",
    "SQL.Help =",
    "# ------------------",
    "# SQL Style Settings",
    "# ------------------",
    "# Default",
    "SQL.Style.32 = $(Style.Default)",
    "# White space",
    "SQL.Style.0 = $(Style.Whitespace)",
    "# Comment",
    "SQL.Style.1 = $(Style.Comment)",
    "# Line Comment",
    "SQL.Style.2 = $(Style.Comment)",
    "# Doc comment",
    "SQL.Style.3 = $(Style.Comment)",
    "# Number",
    "SQL.Style.4 = $(Style.Number)",
    "# Keyword",
    "SQL.Style.5 = $(Style.Keyword)",
    "# Double quoted string",
    "SQL.Style.6 = $(Style.String)",
    "# Single quoted string",
    "SQL.Style.7 = $(Style.String)",
    "# Symbols",
    "SQL.Style.8 = fore:#007F7F",
    "# Preprocessor",
    "#SQL.Style.9 = $(Style.Preprocessor)",
    "SQL.Style.9 = $(Style.Comment)",
    "# Operators",
    "SQL.Style.10 = $(Style.Operator)",
    "# Identifiers",
    "SQL.Style.11 =",
    "# End of line where string is not closed",
    "SQL.Style.12 = fore:#000000,back:#E0C0E0,eol",
    "# SQLPLUS  Comment",
    "SQL.Style.13 = $(Style.Comment)",
    "# Keywords2: Database objects",
    "SQL.Style.16=fore:#000000,bold",
    "# Keywords5: User Keywords 1",
    "SQL.Style.19=fore:#800080,bold",
};

// The code templates hold what follows "PROCEDURE name" (and the like) in a new unit.
const char* const kFuncTxt[] = {
    "( param1 IN datatype DEFAULT default_value,",
    "param2 IN OUT datatype)",
    "RETURN  datatype IS",
    "--",
    "-- To modify this template, edit file FUNC.TXT in TEMPLATE ",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the function",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  -------------------------------------------",
    "   variable_name   datatype;",
    "-- Declare program variables as shown above",
    "BEGIN",
    "    statements ;",
    "    RETURN return_value;",
    "EXCEPTION",
    "   WHEN exception_name THEN",
    "\tstatements ;",
    "END;",
};

// Unlike the function and procedure templates, which start with a parameter list, the package body
// template begins at IS.
const char* const kPkgbodyTxt[] = {
    "IS",
    "--",
    "-- To modify this template, edit file PKGBODY.TXT in TEMPLATE",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the package body",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  ------------------------------------------",
    "   -- Enter procedure, function bodies as shown below",
    "   PROCEDURE procedure_name",
    "     ( param1 IN datatype DEFAULT defaultValue,",
    "       param2 IN OUT datatype)",
    "   IS",
    "      -- Enter the procedure variables here. As shown below",
    "      variable_name  datatype NOT NULL DEFAULT default_value;",
    "   BEGIN",
    "      statements;",
    "   EXCEPTION",
    "      WHEN exception_name THEN",
    "         statements;",
    "   END;",
    "   -- Enter further code below as specified in the Package spec.",
    "END;",
};

// The package spec template also starts at IS, indented by two blanks, and ends with END marked as
// the spec.
const char* const kPkgspecTxt[] = {
    "  IS",
    "--",
    "-- To modify this template, edit file PKGSPEC.TXT in TEMPLATE",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the package",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  ------------------------------------------",
    "   -- Enter package declarations as shown below",
    "   variable_name   datatype;",
    "   PROCEDURE procedure_name",
    "     ( param1 IN datatype DEFAULT defaultValue,",
    "       param2 IN OUT datatype);",
    "   FUNCTION function_name",
    "     ( param1 IN datatype DEFAULT defaultValue,",
    "       param2 IN OUT datatype)",
    "     RETURN  datatype;",
    "END; -- Package spec",
};

// Proc.txt starts with the parameter list, as Func.txt does, but has no RETURN clause.
const char* const kProcTxt[] = {
    "( param1 IN datatype DEFAULT defaultValue,",
    "     param2 IN OUT datatype)",
    "   IS",
    "--",
    "-- To modify this template, edit file PROC.TXT in TEMPLATE",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the procedure",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  -------------------------------------------",
    "   variable_name   datatype;",
    "   -- Declare program variables as shown above",
    "BEGIN",
    "   statements;",
    "EXCEPTION",
    "   WHEN exception_name THEN",
    "      statements;",
    "END; -- Procedure",
};

// Typbody.txt holds one member procedure body and one member function body as examples.
const char* const kTypbodyTxt[] = {
    "IS",
    "--",
    "-- To modify this template, edit file TYPBODY.TXT in TEMPLATE",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the type body",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  ------------------------------------------",
    "--",
    "--",
    "   -- Enter type method definitions as shown below",
    "   MEMBER PROCEDURE procedure_name",
    "     ( param1 IN OUT datatype,",
    "       param2 IN datatype DEFAULT defaultValue)",
    "   IS",
    "     -- Enter the method variables here. As shown below",
    "     variable_name  datatype NOT NULL DEFAULT default_value;",
    "   BEGIN",
    "     statements;",
    "   EXCEPTION",
    "     WHEN exception_name THEN",
    "        statements;",
    "   END;",
    "   --",
    "   --",
    "   MEMBER FUNCTION function_name",
    "     ( param1 IN OUT datatype,",
    "       param2 IN datatype DEFAULT defaultValue)",
    "     RETURN  datatype",
    "   IS",
    "     -- Enter the method variables here. As shown below",
    "     variable_name  datatype NOT NULL DEFAULT default_value;",
    "   BEGIN",
    "     statements;",
    "     RETURN return_value;",
    "   EXCEPTION",
    "     WHEN exception_name THEN",
    "        statements;",
    "   END;",
    "   --",
    "   --",
    "END;",
};

// Typspec.txt starts at AS OBJECT and puts the attributes and method declarations inside
// parentheses, separated by commas.
const char* const kTypspecTxt[] = {
    "AS OBJECT",
    "--",
    "-- To modify this template, edit file TYPSPEC.TXT in TEMPLATE",
    "-- directory of BrevoltDev",
    "--",
    "-- Purpose: Briefly explain the functionality of the type",
    "--",
    "-- MODIFICATION HISTORY",
    "-- Person      Date    Comments",
    "-- ---------   ------  ------------------------------------------",
    "--",
    "--",
    "(",
    "   --",
    "   -- Enter type attributes as shown below",
    "   --",
    "   attribute_name   datatype,",
    "   -- Enter type methods as shown below",
    "  MEMBER PROCEDURE procedure_name",
    "     ( param1 IN OUT datatype,",
    "       param2 IN datatype DEFAULT defaultValue),",
    "  MEMBER FUNCTION function_name",
    "     ( param1 IN OUT datatype,",
    "       param2 IN datatype DEFAULT defaultValue)",
    "     RETURN  datatype",
    ")",
};

// javas.txt is a whole Java class with // comments rather than a fragment after a unit header;
// WriteJavaTemplate writes it apart from the first-run list.
const char* const kJavasTxt[] = {
    "// To modify this template, edit file javas.txt in TEMPLATE",
    "// directory of BrevoltDev",
    "//",
    "// Purpose: Briefly explain the functionality of the procedure",
    "//",
    "// MODIFICATION HISTORY",
    "// Person      Date    Comments",
    "// ---------   ------  ------------------------------------------",
    "//",
    "import java.awt.*;",
    "import java.applet.*;",
    "import java.lang.*;",
    "public class JavaClassName",
    "{",
    "  public void ClassMethod_1()",
    "  {",
    "    try",
    "    {",
    "      return;",
    "    }",
    "    catch (Exception e)",
    "    {",
    "      return;",
    "    }",
    "  }",
    "  public void ClassMethod_2()",
    "  {",
    "    try",
    "    {",
    "      return;",
    "    }",
    "    catch (Exception e)",
    "    {",
    "      return;",
    "    }",
    "  }",
    "}",
};

// Where one default file goes and what it holds; PathOf joins folder and name onto the config
// path.
struct DefaultFile {
    const char* folder;  // under ConfigPath
    const char* name;
    Lines text;
};

// Global.cfg's Dir.Config, Dir.Highlighters and File entries name a Config folder, a Highlighters
// folder and Prefs, RecentFiles and Style files, matching the folders and names in kFirstRunFiles.
const DefaultFile kGlobal = {"Config", "Global.cfg", L(kGlobalCfg)};

// Global.cfg is left out: it marks a finished first run, so it is written last.
const DefaultFile kFirstRunFiles[] = {
    {"Config", "Prefs.cfg", L(kPrefsCfg)},
    {"Config", "Style.cfg", L(kStyleCfg)},
    {"Config", "RecentFiles.cfg", L(kRecentFilesCfg)},
    {"Highlighters", "SQL.cfg", L(kSqlCfg)},
    {"template", "Func.txt", L(kFuncTxt)},
    {"template", "Pkgbody.txt", L(kPkgbodyTxt)},
    {"template", "Pkgspec.txt", L(kPkgspecTxt)},
    {"template", "Proc.txt", L(kProcTxt)},
    {"template", "Typbody.txt", L(kTypbodyTxt)},
    {"template", "Typspec.txt", L(kTypspecTxt)},
};

// Kept out of kFirstRunFiles because WriteIfFirstRun checks for it on every start, not only the
// first.
const DefaultFile kJavaTemplate = {"template", "javas.txt", L(kJavasTxt)};

// Every line gets a trailing line feed, the last included: a table of 10 lines yields 10 line
// feeds, and an empty table an empty string.
std::string Join(const Lines& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.count; ++i) {
        bytes += text.lines[i];
        bytes += '\n';
    }
    return bytes;
}

wxString FolderOf(const wxString& configPath, const char* folder)
{
    // configPath with folder as its last component, joined with the platform's separator.
    return wxFileName(configPath, folder).GetFullPath();
}

wxString PathOf(const wxString& configPath, const char* folder, const char* name)
{
    // The name is joined onto FolderOf's result, so the folder made by MakeFolder and the file
    // written always agree.
    return wxFileName(FolderOf(configPath, folder), name).GetFullPath();
}

// The toolkit logs a folder it cannot create.
bool MakeFolder(const wxString& path, int perm = wxS_DIR_DEFAULT, int flags = 0)
{
    // An existing folder returns true at once, so perm and flags matter only when the folder is
    // made; with flags 0 only the last level is created and its parent must already exist.
    return wxFileName::DirExists(path) || wxFileName::Mkdir(path, perm, flags);
}

// mode 0644 by default, owner reads and writes and others read; the login file passes 0600
// instead.
bool WriteBytes(const wxString& path, const std::string& bytes, int mode = 0644)
{
    wxString error;
    if (TextFile::WriteAtomic(path, bytes, &error, mode))
        return true;
    // The error text is passed as an argument, not as the format, so a % in a path prints as it
    // is.
    wxLogError("%s", error);
    return false;
}

bool WriteDefault(const wxString& configPath, const DefaultFile& file)
{
    // The folder is made first; && skips the write when that fails, so either failure gives false.
    return MakeFolder(FolderOf(configPath, file.folder)) &&
           WriteBytes(PathOf(configPath, file.folder, file.name), Join(file.text));
}

// Written when missing only, so a later version's folder gains it.
bool WriteJavaTemplate(const wxString& configPath)
{
    const wxString path = PathOf(configPath, kJavaTemplate.folder, kJavaTemplate.name);
    // An existing file, edited or not, is left alone. No folder is made here; on a first run the
    // template folder comes from the template entries written before this call.
    return wxFileName::FileExists(path) || WriteBytes(path, Join(kJavaTemplate.text));
}

// The saved logins go here: created empty and readable by the owner alone; kept when present.
bool CreateLoginFile(const wxString& configPath)
{
    const wxString path = PathOf(configPath, "Config", "login.xml");
    // An existing login file keeps its content and permissions.
    if (wxFileName::FileExists(path))
        return true;
    // The Config folder is made if missing, then the file is written with no content and mode
    // 0600, owner read and write only.
    if (!MakeFolder(FolderOf(configPath, "Config")) || !WriteBytes(path, std::string(), 0600))
        return false;
    // A stale temporary file would have kept its own permissions through the rename.
    return ::chmod(path.utf8_str(), 0600) == 0;
}

}  // namespace

// True only when every file needed was written or already present; false when any folder or write
// failed.
bool WriteIfFirstRun(const wxString& configPath)
{
    // Global.cfg present means a finished first run: nothing is rewritten, and only a missing Java
    // template is added.
    if (wxFileName::FileExists(PathOf(configPath, kGlobal.folder, kGlobal.name)))
        return WriteJavaTemplate(configPath);

    // The per-user folder may be missing altogether on a new account; it holds the saved logins.
    if (!MakeFolder(configPath, 0700, wxPATH_MKDIR_FULL))
        return false;
    bool ok = true;
    // Each write call stands left of && so it still runs after an earlier failure, and ok only
    // records that failure. Example: if Style.cfg fails, RecentFiles.cfg, SQL.cfg and the
    // templates are still written, and ok ends false.
    for (const DefaultFile& file : kFirstRunFiles)
        ok = WriteDefault(configPath, file) && ok;
    // After the Config files; CreateLoginFile makes the Config folder itself when an earlier write
    // could not.
    ok = CreateLoginFile(configPath) && ok;
    // After the template entries, so the template folder normally exists by the time the Java
    // template is written.
    ok = WriteJavaTemplate(configPath) && ok;
    // Without Global.cfg the next start is a first run again and repairs what failed now.
    return ok && WriteDefault(configPath, kGlobal);
}

}  // namespace DefaultConfigFiles
