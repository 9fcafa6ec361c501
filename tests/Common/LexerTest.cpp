/*
 * Tests the lexer alone by recording each token it hands to a SyntaxAnalyser as
 * id@line:offset+length. Lines go in through PutLine with their numbers. A literal, quoted name or
 * block comment that spans lines is reported once, at its start, with a length that counts the
 * line ends inside it. IsIdle tells whether the lexer is between such tokens. The keyword map can
 * be swapped between lines, and PutEof adds one last token.
 */
#include "Common/PlsSqlParser.h"

#include <gtest/gtest.h>

using namespace Common;

namespace {

class TokenRecorder : public SyntaxAnalyser {
public:
    std::vector<std::string> tokens;
    void Clear() override { tokens.clear(); }
    void PutToken(const Token& t) override
    {
        // The recorded string holds id, line, offset and length, so any of the four changing fails
        // the comparison.
        tokens.push_back(std::to_string(t.id) + "@" + std::to_string(t.line) + ":" +
                         std::to_string(t.offset) + "+" + std::to_string(t.length));
    }
};

std::vector<std::string> Lex(const std::vector<std::wstring>& lines, KeywordMapPtr keywords,
                             int firstLine = 0)
{
    TokenRecorder recorder;
    PlsSqlParser lexer(&recorder, keywords);
    // firstLine lets a case number its lines from elsewhere; every case here starts at 0.
    int line = firstLine;
    for (const std::wstring& text : lines)
        lexer.PutLine(line++, text.c_str(), static_cast<int>(text.size()));
    return recorder.tokens;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(LexerTest, TokensOfLines)
{
    // In the first case, select is a token of length 6 at 0, x$y is one word at 7, and a
    // zero-length token at 31 follows the line's last character. With CR LF, that token comes
    // after both characters, at 11. A literal from 2 to "b'" on the next line has length 6,
    // counting the line feed.
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
        Tokens expected;
    } cases[] = {
        {"words, keywords and delimiters",
         {L"select x$y, a_1 from v$session;"},
         {"29@0:0+6", "0@0:7+3", "0@0:10+1", "0@0:12+3", "37@0:16+4", "0@0:21+9", "19@0:30+1",
          "51@0:31+0"}},
        {"CR LF line end", {L"select 1;\r\n"}, {"29@0:0+6", "0@0:7+1", "19@0:8+1", "51@0:11+0"}},
        {"a literal over two lines is one token at its opening apostrophe",
         {L"x 'a;\n", L"b' y\n"},
         {"0@0:0+1", "56@0:2+6", "0@1:3+1", "51@1:5+0"}},
        {"quoted name", {L"\"a b\".c"}, {"57@0:0+5", "17@0:5+1", "0@0:6+1", "51@0:7+0"}},
        {"line comment runs to the end of the line, terminator included",
         {L"a -- b;\n"},
         {"0@0:0+1", "58@0:2+6", "51@0:8+0"}},
        {"two minus signs at the very end are dropped", {L"a --"}, {"0@0:0+1", "51@0:4+0"}},
        {"block comment over two lines; no end of line inside it",
         {L"a /* x\n", L"y */ b\n"},
         {"0@0:0+1", "58@0:2+9", "0@1:5+1", "51@1:7+0"}},
        {"the opener's own star does not close a block comment",
         {L"/*/ a */ b"},
         {"58@0:0+8", "0@0:9+1", "51@0:10+0"}},
        {"a star at the end of one line and a slash at the start of the next do not close",
         {L"/* a*\n", L"/ b */"},
         {"58@0:0+12", "51@1:6+0"}},
        {"a character above U+00FF never ends a word",
         {L"a\u0100b c\u00e9"},
         {"0@0:0+3", "0@0:4+2", "51@0:6+0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Lex(c.lines, BuildPlSqlKeywords())) << c.what;
}

TEST(LexerTest, IdleOnlyOutsideMultiLineTokens)
{
    // IsIdle is false after a line that leaves a literal, block comment or quoted name open. It
    // turns true again once the token closes.
    TokenRecorder recorder;
    PlsSqlParser lexer(&recorder, BuildPlSqlKeywords());
    const struct {
        const wchar_t* line;
        bool idle;
    } steps[] = {{L"select 'a\n", false}, {L"b'\n", true}, {L"/* x\n", false},
                 {L"*/ \"q\n", false},   {L"\"\n", true},  {L"-- c\n", true}};
    int line = 0;
    for (const auto& s : steps) {
        lexer.PutLine(line++, s.line, static_cast<int>(wcslen(s.line)));
        EXPECT_EQ(s.idle, lexer.IsIdle()) << wxString(s.line);
    }
}

TEST(LexerTest, KeywordsComeFromTheInstalledMap)
{
    // DESC is a command abbreviation, not a PL/SQL keyword; the end of input comes last.
    TokenRecorder recorder;
    PlsSqlParser lexer(&recorder, BuildCommandKeywords());
    lexer.PutLine(3, L"desc emp", 8);
    lexer.SetKeywords(BuildPlSqlKeywords());
    lexer.PutLine(4, L"desc emp", 8);
    lexer.PutEof(5);
    EXPECT_EQ((Tokens{"71@3:0+4", "0@3:5+3", "51@3:8+0", "0@4:0+4", "0@4:5+3", "51@4:8+0",
                      "52@5:0+0"}),
              recorder.tokens);
}
