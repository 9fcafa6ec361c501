// The editor keys of the first-run settings files, as the settings store holds them after
// reading (references expanded), for tests that build an editor from the defaults.
#include "EditorTestPrefs.h"

#include "app/services/Prefs.h"

namespace edtest {

namespace {

// Space-separated keywords for SQL.KeyWords, held as one string. Adjacent literals join at compile
// time, so the split "specifi" "cation" reads as a single word with no space inside.
const char kKeyWords[] =
    "absolute action add admin after aggregate alias all allocate alter and any are array as asc "
    "assertion at authorization before begin binary bit blob both breadth by call cascade cascaded "
    "case cast catalog character check class close collate collation column commit completion connect "
    "connection constraint constraints constructor continue corresponding create cross cube current "
    "current_date current_path current_role current_time current_timestamp current_user cursor cycle "
    "data day deallocate declare default deferrable deferred delete depth deref desc describe "
    "descriptor destroy destructor deterministic dictionary diagnostics disconnect distinct domain "
    "drop dynamic each else end end-exec equals escape every except exception exec execute external "
    "false fetch first for foreign found from free full function general get global go goto grant "
    "group grouping having host hour identity ignore immediate in indicator initialize initially "
    "inner inout input insert intersect interval into is isolation iterate join key language large "
    "last lateral leading left less level like limit local localtime localtimestamp locator map match "
    "minute modifies modify module month names national nchar new next no none not null numeric "
    "object of off old on only open operation option or order ordinality out outer output pad "
    "parameter parameters partial path postfix precision prefix preorder prepare preserve primary "
    "prior privileges procedure public read reads recursive ref references referencing relative "
    "restrict return returns revoke right role rollback rollup routine row rows savepoint schema "
    "scroll scope search second section select sequence session session_user set sets size some| "
    "space specific specifictype sql sqlexception sqlstate sqlwarning start state statement static "
    "structure system_user table temporary terminate than then time timezone_hour timezone_minute to "
    "trailing transaction translation treat trigger true under union unique unknown unnest update "
    "usage user using value values variable varying view when whenever where with without work write "
    "year zone if elsif system flush shared_pool database loop exists exit analyze compute statistics "
    "enable disable package compile debug rownum rowtype type between nextval nocache cache noorder "
    "currval specifi" "cation buffer_pool keep noparallel parallel logging nologging refresh fast "
    "materialized nomonitoring monitoring directory access cluster pctfree pctused initrans maxtrans "
    "nocompress storage initial minextents maxextents pctincrease freelists freelist groups index "
    "identified tablespace profile flashback purge rename while bulk collect";
// Function names for SQL.KeyWords2, in the same space-separated form as the store holds them after
// reading.
const char kKeyWords2[] =
    "chartorowid convert hextoraw rawtohex rowidtochar to_char to_date sqlerrm to_multi_byte "
    "to_number to_single_byte decode dump greatest least nvl uid userenv vsize abs ceil cos cosh exp "
    "floor ln log mod power round sign sin sinh sqrt tan tanh trunc add_months last_day "
    "months_between new_time next_day round sysdate trunc avg count max min stddev sum variance ascii "
    "instr instrb length lengthb nlssort chr concat initcap lower lpad ltrim nls_initcap nls_lower "
    "replace body rpad rtrim soundex substr substrb translate upper";
// Type names for SQL.KeyWords5. Like the other lists, this is kept as a named constant so the
// pairs table below stays readable.
const char kKeyWords5[] =
    "varchar2 varchar int integer number char binary_integer double decimal binary_float "
    "binary_double timestamp numeric float smallint date long raw nchar blob rowid nclob positive "
    "natural clob urowid nvarchar2 boolean real dec sys_refcursor";

}  // namespace

// Gives every editor test the same starting settings. The store is reset first so that keys set by
// an earlier test (for example EolMode or UndoAfterSave, which the file tests change) cannot leak
// into this one. Every key the pairs table lists is then written in table order.
void SetDefaultEditorPrefs()
{
    // This must come before the Set calls below, or the reset would wipe them. The fixture calls
    // this function from SetUp, before any editor is made, because the editor reads its settings
    // when it is built.
    Prefs::ResetForTesting();
    // Each row holds a key then its value as C strings, grouped by the settings file it comes
    // from. Booleans and numbers are stored as text ("true", "4"). Style values are comma lists of
    // fore:/back: colours and flags such as bold, italic and eol. The save tests show
    // Prefs.EolMode "0" producing CR LF line ends, and Prefs.RemoveTrailingSpaces and
    // Prefs.UndoAfterSave defaulting to true.
    static const char* const pairs[][2] = {
        // Prefs.cfg
        {"Prefs.AutoIndent", "true"}, {"Prefs.BackspaceUnIndents", "true"}, {"Prefs.BraceHighlighting", "true"},
        {"Prefs.BufferedDraw", "true"}, {"Prefs.EnableFolding", "true"}, {"Prefs.EndAtLastLine", "true"},
        {"Prefs.EolMode", "0"}, {"Prefs.HardTabs", "false"}, {"Prefs.LayoutCache", "1"},
        {"Prefs.RemoveTrailingSpaces", "true"}, {"Prefs.ScrollWidth", "4000"}, {"Prefs.TabIndents", "true"},
        {"Prefs.TabSize", "4"}, {"Prefs.TwoPhaseDraw", "true"}, {"Prefs.UndoAfterSave", "true"},
        {"Prefs.UseAntiAliasing", "true"}, {"Caret.Foreground", "#000000"}, {"Caret.Period", "500"},
        {"Caret.Width", "1"}, {"View.Eol", "false"}, {"View.IndentGuides", "false"},
        {"View.Magnification", "0"}, {"View.Whitespace", "false"}, {"View.CurrentLine", "false"},
        {"View.BookmarkMargin", "true"}, {"View.FoldMargin", "true"}, {"View.LineMargin", "true"},
        {"View.LineMarginWidth", "3"}, {"Edge.Column", "80"}, {"Edge.Mode", "1"},
        {"Styling.WithinPreprocessor", "false"}, {"AutoComplete.ChooseSingle", "true"},
        {"Font.FixedWidth", "Courier New"}, {"Font.VariableWidth", "Arial"},
        // Style.cfg
        {"Style.Default", "fore:#000000"}, {"Style.LineNumbers", "fore:#000000"},
        {"Style.Brace", "fore:#0000FF,bold"}, {"Style.BraceBad", "fore:#FF0000,bold"},
        {"Style.ControlChar", "fore:#000000"}, {"Style.IndentGuide", "fore:#C0C0C0"},
        // SQL.cfg
        {"SQL.Highlighter", "sql"}, {"SQL.KeyWords", kKeyWords}, {"SQL.KeyWords2", kKeyWords2},
        {"SQL.KeyWords4", "rem~mark pro~mpt"}, {"SQL.KeyWords5", kKeyWords5},
        {"SQL.Style.32", "fore:#000000"}, {"SQL.Style.0", "fore:#808080"},
        {"SQL.Style.1", "fore:#008000,italic"}, {"SQL.Style.2", "fore:#008000,italic"},
        {"SQL.Style.3", "fore:#008000,italic"}, {"SQL.Style.4", "fore:#007F7F"},
        {"SQL.Style.5", "fore:#0000FF,bold"}, {"SQL.Style.6", "fore:#A31515"}, {"SQL.Style.7", "fore:#A31515"},
        {"SQL.Style.8", "fore:#007F7F"}, {"SQL.Style.9", "fore:#008000,italic"},
        {"SQL.Style.10", "fore:#FF0000"}, {"SQL.Style.11", ""},
        {"SQL.Style.12", "fore:#000000,back:#E0C0E0,eol"}, {"SQL.Style.13", "fore:#008000,italic"},
        {"SQL.Style.16", "fore:#000000,bold"}, {"SQL.Style.19", "fore:#800080,bold"},
    };
    // Each pair is copied into the store one by one. The table is static and its strings are
    // literals, so the pointers stay valid for the whole run.
    for (const auto& p : pairs)
        Prefs::Set(p[0], p[1]);
}

}  // namespace edtest
