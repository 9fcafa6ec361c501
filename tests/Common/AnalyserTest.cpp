/*
 * Tests the two syntax analysers by feeding text, line by line, through the lexer with a keyword
 * map. The script analyser works with the command keywords and the PL/SQL analyser with the PL/SQL
 * ones. The script analyser decides whether a line is a client command, accepting an abbreviation
 * only down to that command's minimum length, and keeps its tokens and bind names. The PL/SQL
 * analyser reports what kind of unit a text opens and whether that unit has ended. Each failing
 * case prints its input text.
 */
#include "Common/PlSqlAnalyser.h"
#include "Common/PlsSqlParser.h"
#include "Common/ScriptAnalyser.h"

#include "ScriptRecorder.h"

#include <gtest/gtest.h>

using namespace Common;

namespace {

// Lines are numbered from 0 and passed as wide characters with their length. Line numbers in
// tokens therefore start at the first line of the case text.
void Feed(PlsSqlParser& lexer, const char* text)
{
    int line = 0;
    for (const wxString& l : scripttest::SplitLines(text))
        lexer.PutLine(line++, l.wc_str(), static_cast<int>(l.length()));
}

// Only PutLine is called and never PutEof, so a state such as Body means the text has not ended
// yet.
ScriptAnalyser ScriptOf(const char* line)
{
    ScriptAnalyser analyser;
    PlsSqlParser lexer(&analyser, BuildCommandKeywords());
    Feed(lexer, line);
    return analyser;
}

PlSqlAnalyser UnitOf(const char* text)
{
    PlSqlAnalyser analyser;
    PlsSqlParser lexer(&analyser, BuildPlSqlKeywords());
    Feed(lexer, text);
    return analyser;
}

}  // namespace

TEST(ScriptAnalyserTest, CommandOrStatement)
{
    // SET alone is a complete command with one token. A PROMPT line ending inside an open literal
    // stays at Command, not CommandComplete. Comment-only and empty lines leave the analyser at
    // Start with no tokens.
    const struct {
        const char* line;
        ScriptAnalyser::State state;
        // Number of tokens the analyser kept; it is 0 whenever the line is not a command.
        size_t tokens;
    } cases[] = {
        {"SET SERVEROUTPUT ON", ScriptAnalyser::CommandComplete, 3},
        {"set serverout on", ScriptAnalyser::CommandComplete, 3},
        {"SET SERVEROUTP ON", ScriptAnalyser::CommandComplete, 3},
        {"SET SERVE ON", ScriptAnalyser::NotCommand, 0},  // shorter than SERVEROUT
        {"SET TRANSACTION READ ONLY", ScriptAnalyser::NotCommand, 0},
        {"SET ROLE ALL", ScriptAnalyser::NotCommand, 0},
        {"SET APP ON", ScriptAnalyser::NotCommand, 0},   // APP is APPEND's
        {"SET COMP ON", ScriptAnalyser::NotCommand, 0},  // COMP is COMPUTE's
        {"SET COM ON", ScriptAnalyser::CommandComplete, 3},
        {"SET TIMI ON", ScriptAnalyser::CommandComplete, 3},
        {"SET", ScriptAnalyser::CommandComplete, 1},
        {"DESC EMP", ScriptAnalyser::CommandComplete, 2},
        {"DES EMP", ScriptAnalyser::NotCommand, 0},
        {"  /* c */ quit -- bye", ScriptAnalyser::CommandComplete, 1},
        {"PROMPT it's", ScriptAnalyser::Command, 2},  // ends inside a literal
        {"select 1 from dual", ScriptAnalyser::NotCommand, 0},
        {"-- only a comment", ScriptAnalyser::Start, 0},
        {"", ScriptAnalyser::Start, 0},
    };
    for (const auto& c : cases) {
        const ScriptAnalyser a = ScriptOf(c.line);
        EXPECT_EQ(c.state, a.GetState()) << c.line;
        EXPECT_EQ(c.tokens, a.GetTokens().size()) << c.line;
    }
    // IsEmpty is true when only comments were seen.
    EXPECT_TRUE(ScriptOf("-- c").IsEmpty());
    EXPECT_FALSE(ScriptOf("select").IsEmpty());
}

TEST(ScriptAnalyserTest, ExecuteCollectsBindNames)
{
    const ScriptAnalyser a = ScriptOf("EXEC :r := f(:a, :\"b\")");
    std::vector<int> offsets;
    for (const Token& t : a.GetBindTokens())
        offsets.push_back(t.offset);
    // Offsets point at the name just after each colon, e.g. the colon at 5 gives r at 6, a at 14,
    // and the quoted name at its quote, 18. The colon of := at 8 is followed by = and yields
    // nothing.
    EXPECT_EQ((std::vector<int>{6, 14, 18}), offsets);  // R, A, "b"; not the "=" of ":="
    // PRINT :x collects no bind tokens.
    EXPECT_TRUE(ScriptOf("PRINT :x").GetBindTokens().empty());
}

TEST(PlSqlAnalyserTest, UnitKindsAndWhereTheyEnd)
{
    using A = PlSqlAnalyser;
    // A ; ends plain SQL, even one inside a CREATE TABLE or VIEW. Inside a unit, a ; does not end
    // it; a unit is complete only at a slash in column zero. An indented slash leaves even plain
    // SQL in Body, and a ; inside a literal, quoted name or comment ends nothing. A bare "create
    // or replace" is still in Head with no unit kind.
    const struct {
        const char* text;
        A::UnitKind kind;
        A::State state;
    } cases[] = {
        {"select 1 from dual;", A::NoUnit, A::Complete},
        {"select 1 from dual; select 2 from dual;", A::NoUnit, A::Complete},
        {"select 1\nfrom dual\n/", A::NoUnit, A::Complete},
        {"select 1\nfrom dual\n /", A::NoUnit, A::Body},
        {"select ';' \"x;\" /* ; */ from dual -- ;", A::NoUnit, A::Body},
        {"create table t (x number);", A::NoUnit, A::Complete},
        {"create or replace view v as select 1 from dual;", A::NoUnit, A::Complete},
        {"begin null; end;", A::Block, A::Body},
        {"begin null; end;\n /", A::Block, A::Body},
        {"begin null; end;\n/", A::Block, A::Complete},
        {"declare x number;", A::Block, A::Body},
        {"<<outer>> begin null; end;", A::Block, A::Body},
        {"create function f return number is", A::Function, A::Body},
        {"create package body p is", A::PackageBody, A::Body},
        {"create package p is", A::Package, A::Body},
        {"create procedure p is", A::Procedure, A::Body},
        {"create trigger t before insert on x", A::Trigger, A::Body},
        {"create type body t is", A::TypeBody, A::Body},
        {"create type t as object (x number);", A::Type, A::Body},
        {"create or replace function f", A::Function, A::Body},
        {"create or replace package body p as", A::PackageBody, A::Body},
        {"CREATE OR REPLACE\nPACKAGE\nBODY p AS", A::PackageBody, A::Body},
        {"create or replace package p as", A::Package, A::Body},
        {"create or replace procedure p as", A::Procedure, A::Body},
        {"create or replace trigger t", A::Trigger, A::Body},
        {"create or replace type body t as", A::TypeBody, A::Body},
        {"create or replace type t as", A::Type, A::Body},
        {"create or replace", A::NoUnit, A::Head},
    };
    for (const auto& c : cases) {
        const PlSqlAnalyser a = UnitOf(c.text);
        EXPECT_EQ(c.kind, a.GetUnitKind()) << c.text;
        EXPECT_EQ(c.state, a.GetState()) << c.text;
    }
}

TEST(PlSqlAnalyserTest, UnitNameAndEndOfInput)
{
    PlSqlAnalyser a;
    PlsSqlParser lexer(&a, BuildPlSqlKeywords());
    Feed(lexer, "create or replace package body scott.pkg as\n");
    // In "create or replace package body scott.pkg as", scott starts at 31 and pkg at 37. The dot
    // between them is not a name token.
    ASSERT_EQ(2u, a.GetNameTokens().size());
    EXPECT_EQ(31, a.GetNameTokens()[0].offset);
    EXPECT_EQ(37, a.GetNameTokens()[1].offset);
    EXPECT_EQ(PlSqlAnalyser::Body, a.GetState());
    lexer.PutEof(1);
    EXPECT_EQ(PlSqlAnalyser::Complete, a.GetState());  // a unit ends at the end of input
}
