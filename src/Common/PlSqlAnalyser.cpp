/*
 * Follows one statement token by token through Head, Name, Body and Complete. PutToken grows a
 * head of token ids and matches it against the table of unit openings. It then moves the tokens
 * after a matched opening into the unit's name and watches the body for its end. Comments are
 * dropped before any state sees them, bind names are gathered in every state, and Clear resets all
 * of it for the next statement.
 */
#include "Common/PlSqlAnalyser.h"

#include <algorithm>
#include <iterator>

namespace Common {

namespace {

// The head never grows past the longest row, so it is compared whole.
const size_t patternLength = 6;

// One opening of a unit; only the first count ids of tokens take part in a comparison.
struct UnitPattern {
    PlSqlAnalyser::UnitKind kind;
    int tokens[patternLength];  // unused places are 0 and never compared
    size_t count;
};

const UnitPattern unitPatterns[] = {
    {PlSqlAnalyser::Block, {TokLess, TokLess}, 2},
    {PlSqlAnalyser::Block, {TokDeclare}, 1},
    {PlSqlAnalyser::Block, {TokBegin}, 1},
    {PlSqlAnalyser::Function, {TokCreate, TokFunction}, 2},
    {PlSqlAnalyser::PackageBody, {TokCreate, TokPackage, TokBody}, 3},
    {PlSqlAnalyser::Package, {TokCreate, TokPackage}, 2},
    {PlSqlAnalyser::Procedure, {TokCreate, TokProcedure}, 2},
    {PlSqlAnalyser::Trigger, {TokCreate, TokTrigger}, 2},
    {PlSqlAnalyser::TypeBody, {TokCreate, TokType, TokBody}, 3},
    {PlSqlAnalyser::Type, {TokCreate, TokType}, 2},
    {PlSqlAnalyser::Function, {TokCreate, TokOr, TokReplace, TokFunction}, 4},
    {PlSqlAnalyser::PackageBody, {TokCreate, TokOr, TokReplace, TokPackage, TokBody}, 5},
    {PlSqlAnalyser::Package, {TokCreate, TokOr, TokReplace, TokPackage}, 4},
    {PlSqlAnalyser::Procedure, {TokCreate, TokOr, TokReplace, TokProcedure}, 4},
    {PlSqlAnalyser::Trigger, {TokCreate, TokOr, TokReplace, TokTrigger}, 4},
    {PlSqlAnalyser::TypeBody, {TokCreate, TokOr, TokReplace, TokType, TokBody}, 5},
    {PlSqlAnalyser::Type, {TokCreate, TokOr, TokReplace, TokType}, 4},
};

enum class HeadMatch { Match, Prefix, NoPattern };

// The first row equal to the head decides its kind; failing that, a longer row that begins
// with the head keeps the head open.
HeadMatch MatchHead(const std::vector<int>& head, PlSqlAnalyser::UnitKind& kind)
{
    bool prefix = false;
    for (const auto& pattern : unitPatterns) {
        // A row shorter than the head cannot match it; std::equal reads only head.size() ids,
        // which count bounds, so the zero fill is never read.
        if (pattern.count < head.size() ||
            !std::equal(head.begin(), head.end(), std::begin(pattern.tokens)))
            continue;
        if (pattern.count == head.size()) {
            kind = pattern.kind;
            return HeadMatch::Match;
        }
        prefix = true;
    }
    return prefix ? HeadMatch::Prefix : HeadMatch::NoPattern;
}

}  // namespace

void PlSqlAnalyser::Clear()
{
    m_state = Head;
    m_kind = NoUnit;
    m_head.clear();
    m_bindTokens.clear();
    m_nameTokens.clear();
    m_previous.Clear();
}

// Builds a dotted name without its dots: the first token is always taken, a token right after a
// dot joins it, dots are skipped, and any other token ends the name and moves to Body without
// being checked for the statement's end. In CREATE PROCEDURE HR.PAY IS the name tokens are HR and
// PAY, and IS starts the body.
void PlSqlAnalyser::PutNameToken(const Token& token)
{
    if (m_nameTokens.empty() || (m_previous.id == TokDot && token.id != TokDot))
        m_nameTokens.push_back(token);
    else if (token.id != TokDot)
        m_state = Body;
}

void PlSqlAnalyser::PutToken(const Token& token)
{
    if (token.id == TokComment)
        return;
    switch (m_state) {
    case Head: {
        if (token.id == TokEndOfLine)
            break;
        UnitKind kind = NoUnit;
        m_head.push_back(token.id);
        // Trace of CREATE PACKAGE BODY X: the heads of one, two and three tokens each match or
        // prefix a row, so the head stays open; X fits no row and is popped, the three-token head
        // matches PackageBody, and X becomes the first name token.
        if (MatchHead(m_head, kind) == HeadMatch::NoPattern) {
            m_head.pop_back();
            if (MatchHead(m_head, kind) == HeadMatch::Match) {
                m_kind = kind;
                m_state = Name;
                PutNameToken(token);
            } else {
                // A head that fits no row, such as a lone SELECT (whose popped head is empty and
                // only a prefix of every row), makes a plain SQL statement of kind NoUnit.
                m_state = Body;
            }
        }
        break;
    }
    case Name:
        PutNameToken(token);
        break;
    case Body:
        // A slash at the start of a line ends any statement; otherwise a unit runs to the end of
        // input and a plain statement to its first semicolon.
        if (token.id == TokSlash && token.offset == 0)
            m_state = Complete;
        else if (IsUnit() ? token.id == TokEndOfInput : token.id == TokSemicolon)
            m_state = Complete;
        break;
    case Complete:
        break;
    }
    // A line end is no name: ":" at the end of a line gives no bind variable.
    if (m_previous.id == TokColon && token.id != TokEquals && token.id != TokEndOfLine &&
        token.id != TokEndOfInput)
        m_bindTokens.push_back(token);
    m_previous = token;
}

}  // namespace Common
