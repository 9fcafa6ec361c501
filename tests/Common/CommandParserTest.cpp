/*
 * Tests the script command parser through RunScript from the test recorder. RunScript returns the
 * parser's events as strings plus the text of any exception. Events are STMT@n with the
 * statement's start line, BINDS with its bind names, MSG, CMD, CONNECT, DISCONNECT, VAR, INPUT for
 * substitution prompts, and BEFORE@n. Most tests are tables of script, expected events and
 * expected error, grouped into plain statements, PL/SQL units, client commands, VARIABLE, DEFINE
 * and substitution. The last test checks that the parser's exception is an AppException.
 */
#include "Common/CommandParser.h"
#include "Common/DefineTable.h"

#include "ScriptRecorder.h"

#include <gtest/gtest.h>

using scripttest::RunScript;
using Events = std::vector<std::string>;

namespace {

struct ScriptCase {
    const char* what;
    const char* script;
    Events expected;
    // The error is compared as a std::string, so an empty value means the script must run without
    // an exception.
    const char* error;  // expected exception text, or empty
};

void CheckCases(const std::vector<ScriptCase>& cases)
{
    for (const auto& c : cases) {
        // These scripts run with RunScript's defaults, under which & passes unchanged, as the last
        // case of the first test shows.
        const scripttest::RunResult result = RunScript(c.script);
        EXPECT_EQ(c.expected, result.events) << c.what;
        EXPECT_EQ(std::string(c.error), result.error) << c.what;
    }
}

}  // namespace

TEST(CommandParserTest, StatementsAndTheirStartLines)
{
    // A final ; and the line end are removed. The start line is the 0-based line of the first line
    // that is not blank or comment-only, e.g. STMT@5 after a blank line, a comment line and a
    // whitespace line. Only a ; at the very end is removed, so one followed by a comment stays.
    // Two statements on one line are handed on as a single text.
    CheckCases({
        {"one statement: the final ; and line end go", "select 1 from dual;\n",
         {"STMT@0: select 1 from dual"}, ""},
        {"a statement over lines", "select 1 from dual;\nselect 2\n  from dual;\n",
         {"STMT@0: select 1 from dual", "STMT@1: select 2\n  from dual"}, ""},
        {"blank and comment lines start the next statement afresh",
         "select 1 from dual;\n\n-- note\n/* c */\n  \nselect 2 from dual;\n",
         {"STMT@0: select 1 from dual", "STMT@5: select 2 from dual"}, ""},
        {"slash on its own line ends a statement", "select 1 from dual\n/\nselect 2 from dual;\n",
         {"STMT@0: select 1 from dual", "STMT@2: select 2 from dual"}, ""},
        {"a blank line inside a statement stays in it", "select 1\n\nfrom dual;\n",
         {"STMT@0: select 1\n\nfrom dual"}, ""},
        {"a statement that never ends is handed on at the end of input", "select 1\nfrom dual\n",
         {"STMT@0: select 1\nfrom dual"}, ""},
        {"only a final ; is taken off", "select 1 from dual; -- note\n",
         {"STMT@0: select 1 from dual; -- note"}, ""},
        {"two statements on one line are one statement text",
         "select 1 from dual; select 2 from dual;\n",
         {"STMT@0: select 1 from dual; select 2 from dual"}, ""},
        {"; and / inside literals, quoted names and comments end nothing",
         "select ';', '/' \"a;/b\" /* ; */ from dual -- ;\n/* ; */ where 1 = 1;\n",
         {"STMT@0: select ';', '/' \"a;/b\" /* ; */ from dual -- ;\n/* ; */ where 1 = 1"}, ""},
        {"a literal over several lines", "insert into t values ('a;\n/\nb');\nselect 1 from dual;\n",
         {"STMT@0: insert into t values ('a;\n/\nb')", "STMT@3: select 1 from dual"}, ""},
        {"a slash after a statement ended by ; is an empty statement at the end",
         "select 1 from dual;\n/\n", {"STMT@0: select 1 from dual", "STMT@1: "}, ""},
        {"... and the first line of the next statement before more lines",
         "select 1 from dual;\n/\nselect 2 from dual;\n",
         {"STMT@0: select 1 from dual", "STMT@1: /\nselect 2 from dual"}, ""},
        {"CR LF line ends", "select 1 from dual;\r\nbegin\r\n  null;\r\nend;\r\n/\r\nselect 2\r\n",
         {"STMT@0: select 1 from dual", "STMT@1: begin\r\n  null;\r\nend;", "STMT@5: select 2"},
         ""},
        {"a comment closing on the statement's first line belongs to the statement",
         "/* header\n   more */ select 1 from dual;\n",
         {"STMT@0: /* header\n   more */ select 1 from dual"}, ""},
        {"commented-out lines after /*/ stay commented out",
         "/*/ select 1 from dual;\nselect 2 from dual;\n*/\nselect 3 from dual;\n",
         {"STMT@3: select 3 from dual"}, ""},
        {"an unclosed comment at the end hands nothing on", "select 1 from dual;\n/* open\n",
         {"STMT@0: select 1 from dual"}, ""},
        {"with substitution off & passes unchanged", "select '&x' from dual;\n",
         {"STMT@0: select '&x' from dual"}, ""},
    });
}

TEST(CommandParserTest, PlSqlUnitsAreKeptWholeUpToTheirSlash)
{
    // Units keep their final ; and end only at a slash alone in column zero, or at the end of
    // input. Bind names are uppercased unless quoted, and the colon of := is never a bind.
    CheckCases({
        {"anonymous block keeps its ;", "begin null; end;\n/\nselect 1 from dual;\n",
         {"STMT@0: begin null; end;", "STMT@2: select 1 from dual"}, ""},
        {"an indented slash does not end a unit", "begin\n  null;\n /\nend;\n/\n",
         {"STMT@0: begin\n  null;\n /\nend;"}, ""},
        {"declare block with bind variables (not the : of :=)",
         "declare\n  x number := :a;\nbegin\n  :b := x;\nend;\n/\n",
         {"STMT@0: declare\n  x number := :a;\nbegin\n  :b := x;\nend; BINDS A B"}, ""},
        {"a label opens a block", "<<outer>>\nbegin null; end;\n/\n",
         {"STMT@0: <<outer>>\nbegin null; end;"}, ""},
        {"create or replace procedure",
         "create or replace procedure p is\nbegin\n  null;\nend;\n/\nselect 1 from dual;\n",
         {"STMT@0: create or replace procedure p is\nbegin\n  null;\nend;",
          "STMT@5: select 1 from dual"}, ""},
        {"create function", "create function f return number is\nbegin return 1; end;\n/\n",
         {"STMT@0: create function f return number is\nbegin return 1; end;"}, ""},
        {"package and package body",
         "create package p as\n  procedure x;\nend;\n/\ncreate or replace package body p as\n"
         "  procedure x is begin null; end;\nend;\n/\n",
         {"STMT@0: create package p as\n  procedure x;\nend;",
          "STMT@4: create or replace package body p as\n  procedure x is begin null; end;\nend;"},
         ""},
        {"trigger: :NEW and :B are bind names",
         "create or replace trigger trg before insert on t for each row\nbegin\n"
         "  :new.x := :b;\nend;\n/\n",
         {"STMT@0: create or replace trigger trg before insert on t for each row\nbegin\n"
          "  :new.x := :b;\nend; BINDS NEW B"},
         ""},
        {"type keeps its ; and runs to its slash",
         "create type t as object (x number);\n/\ncreate table u (x number);\n",
         {"STMT@0: create type t as object (x number);", "STMT@2: create table u (x number)"},
         ""},
        {"a unit without its slash runs to the end of input", "begin\n  null;\nend;\n",
         {"STMT@0: begin\n  null;\nend;"}, ""},
        {"a quoted bind name keeps its case", "select :\"MixEd\", :x from dual;\n",
         {"STMT@0: select :\"MixEd\", :x from dual BINDS MixEd X"}, ""},
    });
}

TEST(CommandParserTest, CommandsAndTheirAbbreviations)
{
    // SET SERVE is shorter than SERVEROUT and DES is shorter than DESC, so both pass through as
    // SQL statements. Unsupported commands are reported with their word uppercased as typed, e.g.
    // SHO and R. PROMPT and REM pass their whole line, but an unclosed apostrophe makes them an
    // error. After a PROMPT between statements, the next statement still reports its own line, 4.
    CheckCases({
        {"SET is skipped", "SET SERVEROUTPUT ON\nset serverout on\n",
         {"MSG: SET is unsupported. Skipped.", "MSG: SET is unsupported. Skipped."}, ""},
        {"SET SERVE is SQL", "SET SERVE ON\n", {"STMT@0: SET SERVE ON"}, ""},
        {"SET TRANSACTION is SQL", "set transaction read only;\n",
         {"STMT@0: set transaction read only"}, ""},
        {"DESC is a command, DES is not", "DESC EMP\nDES EMP;\n",
         {"MSG: DESC is unsupported. Skipped.", "STMT@1: DES EMP"}, ""},
        {"other commands are skipped with their own word",
         "exit\nQUIT\nspool x.log\nSHO errors\nr\n",
         {"MSG: EXIT is unsupported. Skipped.", "MSG: QUIT is unsupported. Skipped.",
          "MSG: SPOOL is unsupported. Skipped.", "MSG: SHO is unsupported. Skipped.",
          "MSG: R is unsupported. Skipped."},
         ""},
        {"PROMPT and REMARK pass their whole line", "PROMPT hello world\nrem note\n",
         {"MSG: PROMPT hello world\n", "MSG: rem note\n"}, ""},
        {"PROMPT with one apostrophe is incomplete", "PROMPT it's\n", {}, "PROMPT is incomplete"},
        {"REM with one apostrophe is incomplete", "REM don't\n", {}, "REM is incomplete"},
        {"CONNECT with user, password and alias", "CONNECT scott/tiger@orcl\nconn scott\n",
         {"CONNECT: scott/tiger@orcl\n", "CONNECT: "}, ""},
        {"DISCONNECT", "disc\n", {"DISCONNECT"}, ""},
        {"EXEC wraps its line in a block",
         "select 1 from dual;\nEXEC p(1)\nexecute q(:a, :\"b\", x => 1);\n",
         {"STMT@0: select 1 from dual", "STMT@1: begin\np(1)\n;\nend;",
          "STMT@2: begin\nq(:a, :\"b\", x => 1);\n\nend; BINDS A b"},
         ""},
        {"EXEC with nothing to run", "EXEC\n", {}, "EXEC is incomplete"},
        {"commands between statements keep the line numbers",
         "select 1\nfrom dual;\nprompt x\n\nselect 2 from dual;\n",
         {"STMT@0: select 1\nfrom dual", "MSG: prompt x\n", "STMT@4: select 2 from dual"}, ""},
    });
}

TEST(CommandParserTest, VariableIsChecked)
{
    // VARCHAR2 takes a size from 1 to 4000. A size of 99999999999, too large for an int, still
    // reports the same 4000 limit. NUMBER and CLOB take no size and are reported as -1. The name
    // is uppercased in the VAR event.
    CheckCases({
        {"varchar2 at the limit", "VARIABLE v VARCHAR2(4000)\n", {"VAR V 1 4000"}, ""},
        {"varchar2 with blanks", "var v varchar2 ( 12 )\n", {"VAR V 1 12"}, ""},
        {"number", "variable v number\n", {"VAR V 2 -1"}, ""},
        {"clob", "VARIABLE v CLOB\n", {"VAR V 3 -1"}, ""},
        {"no type declares nothing", "VARIABLE v\n", {"CMD"}, ""},
        {"above the limit", "VARIABLE v VARCHAR2(4001)\n", {},
         "VARCHAR2 bind variable length cannot exceed 4000."},
        {"far above the limit", "VARIABLE v VARCHAR2(99999999999)\n", {},
         "VARCHAR2 bind variable length cannot exceed 4000."},
        {"varchar2 without size", "VARIABLE v VARCHAR2\n", {}, "Size is required for \""},
        {"unclosed size", "VARIABLE v VARCHAR2(10\n", {}, "Invalid variable parameters : \""},
        {"size in brackets", "VARIABLE v VARCHAR2[10]\n", {},
         "Variable size must be in parentheses."},
        {"size zero", "VARIABLE v VARCHAR2(0)\n", {}, "Variable size must be non-zero number."},
        {"size not a number", "VARIABLE v VARCHAR2(x)\n", {},
         "Variable size must be non-zero number."},
        {"unknown type", "VARIABLE v DATE\n", {}, "- Unrecognized type."},
        {"number with size", "VARIABLE v NUMBER(5)\n", {}, "Unexpected variable parameters : \""},
    });
}

TEST(CommandParserTest, DefineAndUndefine)
{
    // DEFINE uppercases the name and keeps the value's case. It drops quotes around a value and
    // keeps only the first word of an unquoted one. Each DEFINE and UNDEFINE also emits CMD. The
    // names carry the SCRIPTTEST_ prefix because the table outlives each RunScript call.
    CheckCases({
        {"a quoted value loses its quotes",
         "DEFINE scripttest_x = 'a b'\nDEFINE scripttest_x\n",
         {"MSG: DEFINE SCRIPTTEST_X= \"a b\"", "CMD", "MSG: DEFINE SCRIPTTEST_X= \"a b\"", "CMD"},
         ""},
        {"an unquoted value is one word, case kept", "def scripttest_x=Ab c\ndefine SCRIPTTEST_x\n",
         {"MSG: DEFINE SCRIPTTEST_X= \"Ab\"", "CMD", "MSG: DEFINE SCRIPTTEST_X= \"Ab\"", "CMD"},
         ""},
        {"undefine then show", "UNDEFINE scripttest_x\nDEFINE scripttest_x\n",
         {"MSG: UNDEFINE SCRIPTTEST_X", "CMD", "MSG: Symbol SCRIPTTEST_X is UNDEFINED", "CMD"},
         ""},
        {"DEFINE alone", "DEFINE\n",
         {"MSG: List of all DEFINEs is not implemented yet", "CMD"}, ""},
        {"UNDEFINE alone", "UNDEFINE\n", {"CMD"}, ""},
        {"no equal sign", "DEFINE scripttest_x 1\n", {}, "DEFINE requires an equal sign (=)"},
        {"no value", "DEFINE scripttest_x =\n", {},
         "DEFINE requires a value following equal sign"},
    });
}

TEST(CommandParserTest, SubstitutionFromTheDefineTable)
{
    using scripttest::RunResult;
    // The true argument turns substitution on. The dot after &scripttest_t ends the name and is
    // dropped, giving "from dual".
    RunResult r = RunScript("DEFINE scripttest_t = dual\nselect * from &scripttest_t.;\n", true);
    EXPECT_EQ((Events{"MSG: DEFINE SCRIPTTEST_T= \"dual\"", "CMD", "STMT@1: select * from dual"}),
              r.events);

    // A refused value abandons the statement: its first half must not run at the end of input.
    r = RunScript("delete from t\nwhere id = &scripttest_none;\n", true, 7);
    EXPECT_EQ((Events{"BEFORE@8", "INPUT: Enter value for \"SCRIPTTEST_NONE\":"}), r.events);
    // The refused prompt surfaces as this cancel exception text, and no STMT event follows.
    EXPECT_EQ("Dravenix: user requested cancel of current operation", r.error);

    // A single & asks every time; && keeps the answer in the DEFINE table.
    r = RunScript("select &scripttest_a, &scripttest_a, 'a & b' from dual;\n", true, 0,
                  {{"SCRIPTTEST_A", "42"}});
    // Each single & prompts again, giving two INPUT events for the same name. The & in 'a & b' is
    // followed by a blank and is kept as it is.
    EXPECT_EQ((Events{"BEFORE@0", "INPUT: Enter value for \"SCRIPTTEST_A\":", "BEFORE@0",
                      "INPUT: Enter value for \"SCRIPTTEST_A\":",
                      "STMT@0: select 42, 42, 'a & b' from dual"}),
              r.events);
    r = RunScript("select &&scripttest_k, &scripttest_k from dual;\n", true, 0,
                  {{"SCRIPTTEST_K", "7"}});
    // && prompts once and stores the answer in the table, so the later &scripttest_k is filled
    // from there without asking.
    EXPECT_EQ((Events{"BEFORE@0", "INPUT: Enter value for \"SCRIPTTEST_K\":",
                      "STMT@0: select 7, 7 from dual"}),
              r.events);
    // The names this test stored are removed so the shared table does not carry them into other
    // tests.
    Common::DefineTable::Remove("SCRIPTTEST_T");
    Common::DefineTable::Remove("SCRIPTTEST_K");
}

TEST(CommandParserTest, ExceptionIsAnAppException)
{
    // The parser's exception is caught as AppException and keeps its text both through what() and
    // through a copy's GetMessage.
    try {
        throw Common::CommandParserException("VARCHAR2 bind variable length cannot exceed 4000.");
    } catch (const Common::AppException& e) {
        EXPECT_STREQ("VARCHAR2 bind variable length cannot exceed 4000.", e.what());
        const Common::AppException copy = e;
        EXPECT_EQ(wxString("VARCHAR2 bind variable length cannot exceed 4000."),
                  copy.GetMessage());
    }
}
