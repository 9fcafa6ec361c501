/*
 * Checks both keyword maps through Find, where 0 means no entry. The command map stores each
 * command under every abbreviation from the full word down to its minimum length. The PL/SQL map
 * holds full words and delimiters only, and its set of first characters holds exactly the
 * characters that begin an entry.
 */
#include "Common/KeywordMap.h"
#include "Common/Token.h"

#include <gtest/gtest.h>

using namespace Common;

TEST(KeywordMapTest, CommandMapHoldsEveryAbbreviationDownToItsMinimum)
{
    const KeywordMapPtr map = BuildCommandKeywords();
    // The command map has 367 entries, one for every abbreviation of every command.
    EXPECT_EQ(367u, map->GetEntries().size());

    const struct {
        const wchar_t* text;
        // Ids are compared as plain numbers, so a case fails if the map's numbering changes.
        int id;  // 0: no key
    } cases[] = {
        {L"DEF", 70},       {L"DEFINE", 70},    {L"DE", 0},          {L"DESC", 71},
        {L"DES", 0},        {L"DESCRIBE", 71},  {L"EXEC", 73},       {L"EXE", 0},
        {L"QUIT", 16},      {L"EXIT", 16},      {L"R", 83},          {L"A", 61},
        // A text keeps the id of the first entry that yields it.
        {L"AP", 61},        {L"APP", 61},       {L"APPI", 94},       {L"COMP", 67},
        {L"COM", 103},      {L"CON", 104},      {L"CONN", 68},       {L"SHOW", 84},
        {L"SHOWM", 132},    {L"TI", 144},       {L"TIMI", 89},       {L"TIMING", 89},
        {L"SERVEROUT", 130}, {L"SERVE", 0},     {L"SERVEROUTPUT", 130}, {L"=", 50},
        {L":", 18},         {L"'", 20},         {L"\"", 21},         {L"SELECT", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, map->Find(c.text)) << wxString(c.text);
}

TEST(KeywordMapTest, PlSqlMapAndFirstCharacters)
{
    const KeywordMapPtr map = BuildPlSqlKeywords();
    EXPECT_EQ(48u, map->GetEntries().size());
    EXPECT_EQ(TokPackage, map->Find(L"PACKAGE"));
    EXPECT_EQ(TokEquals, map->Find(L"="));
    // PACK, a prefix of PACKAGE, is not found, because the PL/SQL map has no abbreviations.
    EXPECT_EQ(0, map->Find(L"PACK"));

    // Both a letter and a delimiter can start an entry, while a blank and a letter no entry starts
    // with are not members.
    EXPECT_TRUE(map->GetFirstChars().Contains(L'P'));
    EXPECT_TRUE(map->GetFirstChars().Contains(L';'));
    EXPECT_FALSE(map->GetFirstChars().Contains(L'Q'));
    EXPECT_FALSE(map->GetFirstChars().Contains(L' '));
    EXPECT_FALSE(map->GetFirstChars().Contains(L'\u0150'));  // 'P' + 256 is no member
}
