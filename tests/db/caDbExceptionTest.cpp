/*
 * Tests caDbException on its own. It checks how an error position in the statement text becomes a
 * zero-based line and column, and that the exception can be caught as its message text and copies
 * its code, position and statement. It also checks the fixed fields of the busy-session exception,
 * and how ThrowLastOciError builds an exception from the driver error recorded for the calling
 * thread.
 */
#include "db/caDbException.h"
#include "db/driver/DriverError.h"
#include <gtest/gtest.h>

TEST(caDbException, LineAndColumnOfTheErrorPosition)
{
    const struct { const char* sql; int position; int line; int column; } cases[] = {
        {"SELECT\nFROM\nX", 10, 1, 4},     // line feeds at 6 and 11
        {"SELECT * FROM x", 5, 0, 5},      // one line
        {"SELECT\nFROM\nX", 12, 2, 1},     // right after the second line feed
        {"SELECT\nFROM\nX", 6, 0, 6},      // on the first line feed itself
        {"SELECT\nX", 0, 0, 0},
        {"SELECT\nX", 50, 1, 44},          // past the end: the whole text counts
        {"", 10, 0, 0},                    // no text: 0 and 0 whatever the position
        {"SELECT\nX", -1, 0, 0},           // no position
    };
    for (const auto& c : cases) {
        caDbException e("ORA-00923: FROM keyword not found where expected", c.position);
        e.SetSql(c.sql);
        EXPECT_EQ(e.GetErrorLine(), c.line) << c.sql << " @" << c.position;
        EXPECT_EQ(e.GetErrorColumn(), c.column) << c.sql << " @" << c.position;
    }
}

TEST(caDbException, IsItsOwnMessageAndCopiesItsFields)
{
    caDbException e("ORA-00942: table or view does not exist", 14);
    e.SetSql("SELECT * FROM nope");
    e.SetErrorCode(942);
    try {
        // Catching by const wxString& works only because wxString is a public base of
        // caDbException, so the thrown object is its own message.
        throw e;
    } catch (const wxString& text) {
        EXPECT_EQ(text, "ORA-00942: table or view does not exist") << "a plain text catcher sees the message";
    }
    const caDbException copy = e;
    EXPECT_EQ(copy.GetErrorCode(), 942);
    EXPECT_EQ(copy.GetErrorPos(), 14);
    EXPECT_EQ(copy.GetSql(), "SELECT * FROM nope");

    // A fresh exception starts with code 0 and no statement until SetErrorCode and SetSql are
    // called.
    const caDbException fresh("text", 3);
    EXPECT_EQ(fresh.GetErrorCode(), 0);
    EXPECT_TRUE(fresh.GetSql().empty());
}

TEST(caDbException, TheBusySession)
{
    const caDbException e = MakeBusyException("SELECT 1 FROM dual");
    EXPECT_EQ(e, "Task is running. Please Wait");
    EXPECT_EQ(e.GetErrorCode(), -999);
    EXPECT_EQ(e.GetErrorPos(), 1);
    EXPECT_EQ(e.GetErrorLine(), 0);
    EXPECT_EQ(e.GetErrorColumn(), 1);
    EXPECT_TRUE(MakeBusyException().GetSql().empty());
}

TEST(caDbException, ThrowLastOciErrorUsesTheCallingThreadsDriverError)
{
    dbdriver::SetLastError(dbdriver::DriverError(904, "ORA-00904: \"X\": invalid identifier", 7, "SELECT\nx FROM dual"));
    try {
        ThrowLastOciError();
        FAIL();
    } catch (const caDbException& e) {
        EXPECT_EQ(e, "ORA-00904: \"X\": invalid identifier");
        EXPECT_EQ(e.GetErrorCode(), 904);
        EXPECT_EQ(e.GetErrorPos(), 7);
        EXPECT_EQ(e.GetSql(), "SELECT\nx FROM dual");
        EXPECT_EQ(e.GetErrorLine(), 1);
        EXPECT_EQ(e.GetErrorColumn(), 1);
    }

    dbdriver::SetLastError(dbdriver::DriverError(1017, "ORA-01017: invalid username/password; logon denied"));
    try {
        ThrowLastOciError();
    } catch (const caDbException& e) {
        EXPECT_EQ(e.GetErrorCode(), 1017);
        EXPECT_EQ(e.GetErrorPos(), 0) << "no statement, no position";
        EXPECT_TRUE(e.GetSql().empty());
    }

    EXPECT_NO_THROW(ThrowIfOciFailed(true));
    EXPECT_THROW(ThrowIfOciFailed(false), caDbException);
}
