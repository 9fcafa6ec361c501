/*
 * Checks how a database string picks its backend by case-insensitive longest prefix, the error
 * raised when no backend serves it, and the per-thread record of the last driver error.
 */
#include "db/driver/BackendRegistry.h"
#include "db/driver/DriverError.h"
#include "support/FakeDriver.h"
#include <gtest/gtest.h>
#include <thread>

using namespace dbdriver;

// Each FakeDriver stays registered under its prefix while it lives. "local:special:x" matches two
// prefixes and takes the longer. "localhost/xe" lacks "local:", so the empty prefix serves it.
TEST(BackendRegistry, TheLongestMatchingPrefixServesWithoutRegardToCase)
{
    testsupport::FakeDriver local("local:");
    testsupport::FakeDriver special("local:special:");
    testsupport::FakeDriver oracle("");
    const struct { const char* database; const char* prefix; } cases[] = {
        {"local:demo", "local:"}, {"LOCAL:Demo", "local:"}, {"local:special:x", "local:special:"},
        {"orcl", ""}, {"(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1521)))", ""},
        {"localhost/xe", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefixFor(c.database), c.prefix) << c.database;

    // Lookups through one prefix return the same instance, whatever the case of the text.
    EXPECT_EQ(&BackendFor("local:a"), &BackendFor("LOCAL:b")) << "one instance per prefix";
    EXPECT_NE(&BackendFor("local:a"), &BackendFor("orcl"));
}

// ClearLastError comes first, so HasLastError proves that the failed lookup itself both threw and
// recorded the error.
TEST(BackendRegistry, ATextNoBackendServesFailsAsAMissingClientLibrary)
{
    ASSERT_FALSE(IsBackendRegistered(""));
    ClearLastError();
    try {
        BackendFor("orcl");
        FAIL() << "no backend is registered";
    } catch (const DriverError& e) {
        EXPECT_EQ(e.Message(), "OCI_Initialize() Fail..Oracle share lib not setup properly.");
        EXPECT_EQ(e.Code(), 0);
    }
    EXPECT_TRUE(HasLastError());
    EXPECT_EQ(GetLastError().Message(), kInitializeFailedMessage);
}

TEST(BackendRegistry, UnregisteringDropsTheInstance)
{
    {
        testsupport::FakeDriver fake("gone:");
        EXPECT_TRUE(IsBackendRegistered("gone:"));
        BackendFor("gone:x");
    }
    EXPECT_FALSE(IsBackendRegistered("gone:"));
    // Once the fake is destroyed, its prefix no longer serves any lookup.
    EXPECT_THROW(BackendFor("gone:x"), DriverError);
}

TEST(DriverError, TheLastErrorBelongsToTheThreadThatRaisedIt)
{
    ClearLastError();
    std::thread other([] {
        try {
            // Raise records the error as this thread's last error and throws it; the catch only
            // swallows the throw.
            Raise(DriverError(942, OraMessage(942, "table or view does not exist"), 14, "SELECT * FROM nope"));
        } catch (const DriverError&) {
        }
        EXPECT_EQ(GetLastError().Code(), 942);
        EXPECT_EQ(GetLastError().Offset(), 14);
    });
    other.join();
    EXPECT_FALSE(HasLastError()) << "another thread's error is not this thread's";
    EXPECT_EQ(GetLastError().Code(), 0);
}

TEST(DriverError, CarriesItsTextForStandardCatchers)
{
    const DriverError e(1, OraMessage(1, "unique constraint (SCOTT.PK_EMP) violated"));
    // what() gives the OraMessage text, with the code as ORA- and five digits.
    EXPECT_STREQ(e.what(), "ORA-00001: unique constraint (SCOTT.PK_EMP) violated");
    EXPECT_FALSE(e.HasStatement());
}
