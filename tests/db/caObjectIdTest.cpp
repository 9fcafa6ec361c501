/*
 * Checks the two lookups between numeric object-type codes and their words, and the default and
 * copy behavior of caObjectId. The first test walks every code the expected table covers and then
 * codes outside it. The second feeds words to GetObjectTypeCode and expects an exact match or 0.
 * The third checks a default id, and checks that a copy stays unchanged when the source and its
 * parent are edited afterwards. The tests share no state and can run in any order.
 */
#include "db/caObjectId.h"

#include <gtest/gtest.h>

namespace {

TEST(caObjectIdTest, EveryCodeGivesItsWord)
{
    // Indexed by code, so expected[14] is "Primary Key". Several codes share a word: 8 and 10 give
    // "TYPE", 18 to 20 give "INDEX", and 1 and 33 give "TABLE". Codes 22 and 28 give "NONE", the
    // same word an unknown code gets.
    const char* const expected[] = {
        "NONE",          "TABLE",        "CLUSTER",          "VIEW",        "PROCEDURE",
        "SEQUENCE",      "PACKAGE",      "PACKAGE BODY",     "TYPE",        "TYPE BODY",
        "TYPE",          "FUNCTION",     "TRIGGER",          "CONSTRAINT",  "Primary Key",
        "Unique Key",    "Foreign Key",  "Check Constraint", "INDEX",       "INDEX",
        "INDEX",         "SYNONYM",      "NONE",             "DATABASE LINK",
        "MATERIALIZED VIEW", "USER",     "MATERIALIZED VIEW LOG", "JAVA SOURCE", "NONE",
        "LIBRARY",       "QUEUE",        "JAVA CLASS",       "JAVA RESOURCE", "TABLE",
    };
    // The loop bound comes from the table itself, so adding an entry extends the check without
    // touching the loop.
    for (int code = 0; code < static_cast<int>(std::size(expected)); ++code)
        EXPECT_EQ(expected[code], GetObjectTypeName(code)) << code;
    // The table has 34 entries, so 34 is the first code past it; it, -1 and 1000 must all give
    // "NONE".
    for (int code : {-1, 34, 1000})
        EXPECT_EQ("NONE", GetObjectTypeName(code)) << code;
}

TEST(caObjectIdTest, WordsReadBackAsCodes)
{
    const struct {
        const char* word;
        int code;
    } cases[] = {
        {"TABLE", 1},          {"CLUSTER", 2},       {"VIEW", 3},
        {"PROCEDURE", 4},      {"SEQUENCE", 5},      {"PACKAGE", 6},
        {"PACKAGE BODY", 7},   {"TYPE", 8},          {"TYPE BODY", 9},
        {"FUNCTION", 11},      {"TRIGGER", 12},      {"CONSTRAINT", 13},
        {"PRIMARY", 14},       {"PRIMARY KEY", 14},  {"UNIQUE", 15},
        {"UNIQUE KEY", 15},    {"FOREIGN", 16},      {"FOREIGN KEY", 16},
        {"CHECK", 17},         {"CHECK CONSTRAINT", 17}, {"INDEX", 18},
        {"SYNONYM", 21},       {"DATABASE LINK", 23}, {"MATERIALIZED VIEW", 24},
        {"MATERIALIZED VIEW LOG", 26}, {"JAVA SOURCE", 27}, {"LIBRARY", 29},
        {"QUEUE", 30},         {"JAVA CLASS", 31},   {"JAVA RESOURCE", 32},
        // Exact comparison: case, blanks and the display words of keys do not match.
        {"table", 0},          {"TABLE ", 0},        {"Primary Key", 0},
        {"USER", 0},           {"NONE", 0},          {"", 0},
        {"DIRECTORY", 0},
    };
    // Reading back is not the inverse of the name table. "PRIMARY" and "PRIMARY KEY" both give 14,
    // while the display word "Primary Key" gives 0. "INDEX" gives only 18. "USER", although code
    // 25's word, reads as 0.
    for (const auto& c : cases)
        EXPECT_EQ(c.code, GetObjectTypeCode(c.word)) << c.word;
}

TEST(caObjectIdTest, CopiesAreWholeAndIndependent)
{
    // A default id has empty strings, type 0 and state caOS_EXISTING, and its parent's name and
    // type are empty and 0 as well.
    caObjectId empty;
    EXPECT_TRUE(empty.name.empty());
    EXPECT_TRUE(empty.owner.empty());
    EXPECT_EQ(0, empty.type);
    EXPECT_EQ(caOS_EXISTING, empty.state);
    EXPECT_TRUE(empty.parent.name.empty());
    EXPECT_EQ(0, empty.parent.type);

    caObjectId index;
    index.name = "EMP_PK";
    index.owner = "SCOTT";
    index.type = caOT_INDEX;
    index.state = caOS_MODIFIED;
    // The parent is filled in aggregate order: name, owner, type.
    index.parent = {"EMP", "SCOTT", caOT_TABLE};

    // The source's name and its nested parent's name are changed after copying. The copy keeping
    // "EMP_PK" and "EMP" shows it shares neither level with the source.
    caObjectId copy = index;
    index.name = "OTHER";
    index.parent.name = "DEPT";
    EXPECT_EQ("EMP_PK", copy.name);
    EXPECT_EQ("SCOTT", copy.owner);
    EXPECT_EQ(caOT_INDEX, copy.type);
    EXPECT_EQ(caOS_MODIFIED, copy.state);
    EXPECT_EQ("EMP", copy.parent.name);
    EXPECT_EQ("SCOTT", copy.parent.owner);
    EXPECT_EQ(caOT_TABLE, copy.parent.type);
}

}  // namespace
