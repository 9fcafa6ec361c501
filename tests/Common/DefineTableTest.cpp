/*
 * Four threads each parse 2000 scripts against the one DEFINE table. Each script defines a shared
 * symbol and a symbol of the thread's own, substitutes both into a select, and then undefines its
 * own. The test checks that each thread still gets its own value back while the others write.
 */
#include "Common/CommandParser.h"
#include "Common/DefineTable.h"

#include "ScriptRecorder.h"

#include <gtest/gtest.h>
#include <thread>

// Worksheet threads of several sessions define, read and drop symbols at the same time.
TEST(DefineTableTest, ParsersOnSeveralThreadsShareTheTable)
{
    const int threads = 4;
    const int rounds = 2000;
    std::vector<std::thread> workers;
    std::vector<std::string> failures(threads);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &failures] {
            const std::string own = "SCRIPTTEST_OWN" + std::to_string(t);
            // Each thread stops at its first failure and keeps the error or statement text it saw
            // there.
            for (int i = 0; i < rounds && failures[t].empty(); ++i) {
                const std::string value = "v" + std::to_string(t);
                const scripttest::RunResult r = scripttest::RunScript(
                    "DEFINE scripttest_shared = " + value + "\nDEFINE " + own + " = " + value +
                        "\nselect &" + own + ", &scripttest_shared from dual;\nUNDEFINE " +
                        own + "\n",
                    true);
                // The first four events come from the two DEFINEs, a MSG and a CMD each, so the
                // statement is the fifth.
                const std::string& stmt = r.events.size() > 4 ? r.events[4] : std::string();
                // The thread's own value must come through exactly. The shared value may come from
                // any thread, so only its leading v is checked.
                if (!r.error.empty() || stmt.rfind("STMT@2: select " + value + ", v", 0) != 0)
                    failures[t] = r.error + stmt;
            }
        });
    }
    for (auto& w : workers)
        w.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ("", failures[t]) << t;
    wxString value;
    // The shared symbol is left defined by the last writer, while every thread's own symbol has
    // been undefined.
    EXPECT_TRUE(Common::DefineTable::Lookup("SCRIPTTEST_SHARED", value));
    EXPECT_FALSE(Common::DefineTable::Lookup("SCRIPTTEST_OWN0", value));
    Common::DefineTable::Remove("SCRIPTTEST_SHARED");
}
