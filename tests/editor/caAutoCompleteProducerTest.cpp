/*
 * Drives caAutoCompleteProducer, a background loader that answers completion requests by querying
 * a data dictionary and filling an AutoCompleteCache, against a scripted source instead of a
 * database. Script holds the canned rows, a record of every statement asked, and a gate that can
 * hold one statement. ScriptedSource runs on the loader's thread and reads Script under its mutex;
 * each test sets its answers first, then makes the loader, then sends requests. RequestAndWait
 * gives the cache key that answers a request, or empty on nothing found, failure or time-out. The
 * last test checks AutoCompleteCache's key lookup on its own.
 */
#include "editor/caAutoCompleteProducer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using Rows = std::vector<AutoCompleteSource::Row>;

// Expected dictionary texts. Script::Key compares them character for character, so the loader must
// send exactly these, bind markers included.
const char kObjectTypeSql[] =
    "SELECT object_type FROM SYS.ALL_OBJECTS WHERE owner = :F1<CHAR[129]> AND OBJECT_NAME = :name<CHAR[129]>";
const char kPublicSynonymSql[] =
    "select table_owner,table_name from all_synonyms where OWNER = :F1<CHAR[129]> AND SYNONYM_NAME = :F2<CHAR[129]>";
const char kColumnsSql[] =
    "SELECT COLUMN_NAME FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :F1<CHAR[129]> AND TABLE_NAME = :F2<CHAR[129]> "
    "order by COLUMN_NAME";
// By the decode in this text, tables come back marked ?1 and views ?2.
const char kOwnerObjectsSql[] =
    "SELECT object_name||decode(object_type,'TABLE','?1','VIEW','?2') FROM ALL_OBJECTS OBJ "
    "WHERE OBJ.owner = :F1<CHAR[129]> AND obj.object_type in ('TABLE','VIEW') ORDER BY OBJECT_NAME";

// A dictionary that answers given statements and binds with given rows, records what was
// asked, and can hold a statement until the test lets it go. Shared with the test, which
// outlives the loader that owns the source.
struct Script {
    std::mutex mutex;
    std::condition_variable changed;
    wxString user = "scott";
    std::map<wxString, Rows> answers;    // sql + "|" + binds joined by "|"
    std::map<wxString, bool> failures;   // same keys: throw instead of answering
    std::vector<wxString> asked;
    wxString holdKey;                    // a statement that waits until released
    bool holding = false, released = false;
    bool endless = false;                // the held statement yields rows until told to stop

    // Joins the text and its binds with |; kColumnsSql with SCOTT and EMP gives kColumnsSql +
    // "|SCOTT|EMP". answers, failures, asked and holdKey all use this form.
    static wxString Key(const wxString& sql, const std::vector<wxString>& binds)
    {
        wxString key = sql;
        for (const auto& b : binds)
            key << "|" << b;
        return key;
    }
    // Takes no lock, so it is only called before the loader is made.
    void Answer(const wxString& sql, const std::vector<wxString>& binds, Rows rows)
    {
        answers[Key(sql, binds)] = std::move(rows);
    }
    size_t Count(const wxString& sql, const std::vector<wxString>& binds)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count(asked.begin(), asked.end(), Key(sql, binds));
    }
    // Waits up to 20 seconds for the loader to enter the held statement; false means it never did.
    bool WaitHolding()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return holding; });
    }
    // Lets a held statement go on to its scripted answer. Tests call it before the loader is
    // destroyed so the thread is not left waiting.
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

class ScriptedSource : public AutoCompleteSource {
public:
    explicit ScriptedSource(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    wxString GetUser() override
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        return m_script->user;
    }
    void Query(const wxString& sql, const std::vector<wxString>& binds,
               const std::function<bool(const Row&)>& row) override
    {
        const wxString key = Script::Key(sql, binds);
        Rows rows;
        {
            std::unique_lock<std::mutex> lock(m_script->mutex);
            // Every call is recorded first, including ones that then fail or hold.
            m_script->asked.push_back(key);
            if (m_script->failures.count(key))
                throw std::runtime_error("ORA-00942: table or view does not exist");
            if (key == m_script->holdKey) {
                m_script->holding = true;
                m_script->changed.notify_all();
                // An endless hold drops the lock before yielding rows, so the test thread can
                // still use Count and Release. It stops only when the loader's callback returns
                // false.
                if (m_script->endless) {
                    lock.unlock();
                    while (row({"COL"})) {
                    }
                    return;
                }
                // Waits for Release with the lock given up; holding has already told WaitHolding
                // that the loader reached this point.
                m_script->changed.wait(lock, [&] { return m_script->released; });
            }
            // Rows are copied under the lock and handed over after it, so the callback never runs
            // while the lock is held. An unanswered statement yields no rows.
            const auto it = m_script->answers.find(key);
            if (it != m_script->answers.end())
                rows = it->second;
        }
        for (const auto& r : rows)
            if (!row(r))
                break;
    }

private:
    std::shared_ptr<Script> m_script;
};

class caAutoCompleteProducerTest : public ::testing::Test {
protected:
    // Every test starts from an empty cache, with SCOTT.EMP scripted as a table of four columns.
    void SetUp() override
    {
        cache.ClearForTesting();
        script->Answer(kObjectTypeSql, {"SCOTT", "EMP"}, {{"TABLE"}});
        script->Answer(kColumnsSql, {"SCOTT", "EMP"}, {{"COMM"}, {"DEPTNO"}, {"EMPNO"}, {"ENAME"}});
    }
    std::unique_ptr<caAutoCompleteProducer> MakeLoader()
    {
        // The source shares Script with the test, so the test can inspect and release it while the
        // loader owns the source.
        return std::make_unique<caAutoCompleteProducer>(std::make_unique<ScriptedSource>(script), cache);
    }
    // Gives the cached list for a key, or empty when nothing is stored.
    wxString Entry(const wxString& key)
    {
        wxString list;
        cache.Find(key, list);
        return list;
    }

    AutoCompleteCache cache;
    std::shared_ptr<Script> script = std::make_shared<Script>();
};

TEST_F(caAutoCompleteProducerTest, BareNameOfTheUsersTableGivesItsColumns)
{
    auto loader = MakeLoader();
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("", "EMP", 20s));
    // Columns are lower-cased, marked ?3 and joined by single spaces, with none at the end.
    EXPECT_EQ("comm?3 deptno?3 empno?3 ename?3", Entry("SCOTT.EMP"));
    // The login name is upper-cased as unquoted names are in the dictionary.
    EXPECT_EQ(1u, script->Count(kObjectTypeSql, {"SCOTT", "EMP"}));
    // Once the name is found under the user, it is never looked up under PUBLIC.
    EXPECT_EQ(0u, script->Count(kObjectTypeSql, {"PUBLIC", "EMP"}));
}

TEST_F(caAutoCompleteProducerTest, PublicSynonymGivesTheColumnsOfItsTarget)
{
    // The type query for SCOTT.EMPS has no answer, so the loader tries PUBLIC, finds a synonym and
    // follows it to SCOTT.EMP. The answer names the target, not the synonym.
    script->Answer(kObjectTypeSql, {"PUBLIC", "EMPS"}, {{"SYNONYM"}});
    script->Answer(kPublicSynonymSql, {"PUBLIC", "EMPS"}, {{"SCOTT", "EMP"}});
    auto loader = MakeLoader();
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("", "EMPS", 20s));
    EXPECT_EQ("comm?3 deptno?3 empno?3 ename?3", Entry("SCOTT.EMP"));
}

TEST_F(caAutoCompleteProducerTest, OtherPublicObjectIsLookedUpUnderPublic)
{
    script->Answer(kObjectTypeSql, {"PUBLIC", "DUAL"}, {{"TABLE"}});
    script->Answer(kColumnsSql, {"PUBLIC", "DUAL"}, {{"DUMMY"}});
    auto loader = MakeLoader();
    EXPECT_EQ("PUBLIC.DUAL", loader->RequestAndWait("", "DUAL", 20s));
    EXPECT_EQ("dummy?3", Entry("PUBLIC.DUAL"));
}

TEST_F(caAutoCompleteProducerTest, UnknownBareNameIsTakenAsAnOwnerOnce)
{
    script->Answer(kOwnerObjectsSql, {"HR"}, {{"Departments?1"}, {"EMP_DETAILS?2"}});
    auto loader = MakeLoader();
    EXPECT_EQ("HR", loader->RequestAndWait("", "HR", 20s));
    // Unlike a column list, an owner's list ends with a space and keeps names as the dictionary
    // gives them.
    EXPECT_EQ("Departments?1 EMP_DETAILS?2 ", Entry("HR"));
    EXPECT_EQ("HR", loader->RequestAndWait("", "HR", 20s));
    // The second request is answered from the cache, so the owner query ran only once.
    EXPECT_EQ(1u, script->Count(kOwnerObjectsSql, {"HR"}));
}

TEST_F(caAutoCompleteProducerTest, NothingFoundStoresNothingAndEndsTheWaitAtOnce)
{
    auto loader = MakeLoader();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("", loader->RequestAndWait("", "NOBODY", 20s));
    EXPECT_EQ("", loader->RequestAndWait("SCOTT", "NOTABLE", 20s));
    // Both requests end well under the 20 second limit, so the loader reports nothing found
    // instead of letting the wait run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_FALSE(cache.Has("NOBODY"));
    EXPECT_FALSE(cache.Has("SCOTT.NOTABLE"));
}

TEST_F(caAutoCompleteProducerTest, RequestWithOwnerGoesStraightToTheColumns)
{
    auto loader = MakeLoader();
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("SCOTT", "EMP", 20s));
    EXPECT_EQ(1u, script->Count(kColumnsSql, {"SCOTT", "EMP"}));
    EXPECT_EQ(0u, script->Count(kObjectTypeSql, {"SCOTT", "EMP"}));
    // Once cached, the answer is there without waiting for the loader.
    script->holdKey = Script::Key(kColumnsSql, {"SCOTT", "EMP"});
    // The held statement would block the loader, so this answer can only come from the cache.
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("SCOTT", "EMP", 20s));
    // Frees the loader in case it did enter the held statement, so its destruction can finish.
    script->Release();
}

TEST_F(caAutoCompleteProducerTest, DatabaseErrorIsSwallowedAndTheLoaderGoesOn)
{
    script->failures[Script::Key(kObjectTypeSql, {"SCOTT", "DEPT"})] = true;
    auto loader = MakeLoader();
    // The failed type query counts as nothing found; the loader thread keeps running and serves
    // the next request.
    EXPECT_EQ("", loader->RequestAndWait("", "DEPT", 20s));
    EXPECT_TRUE(loader->IsRunning());
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("", "EMP", 20s));
}

TEST_F(caAutoCompleteProducerTest, WaitGivesUpAfterItsTimeOut)
{
    script->holdKey = Script::Key(kObjectTypeSql, {"SCOTT", "EMP"});
    auto loader = MakeLoader();
    const auto start = std::chrono::steady_clock::now();
    // The wait returns empty after its 100 ms while the loader is still held.
    EXPECT_EQ("", loader->RequestAndWait("", "EMP", 100ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 100ms);
    EXPECT_LT(waited, 10s);
    script->Release();
    // The late answer still reaches the cache for the next request.
    EXPECT_EQ("SCOTT.EMP", loader->RequestAndWait("SCOTT", "EMP", 20s));
}

TEST_F(caAutoCompleteProducerTest, NewerRequestReplacesOneNotYetTaken)
{
    script->holdKey = Script::Key(kColumnsSql, {"SCOTT", "EMP"});
    script->Answer(kColumnsSql, {"SCOTT", "DEPT"}, {{"DNAME"}});
    auto loader = MakeLoader();
    loader->SetRequest("SCOTT", "EMP");
    ASSERT_TRUE(script->WaitHolding());
    // Handing over requests does not wait for the one in progress.
    loader->SetRequest("SCOTT", "BONUS");
    // Only the last waiting request is taken. BONUS is replaced by DEPT before the loader is free,
    // so BONUS is never queried, while the EMP request in progress still completes and is cached.
    loader->SetRequest("SCOTT", "DEPT");
    script->Release();
    EXPECT_EQ("SCOTT.DEPT", loader->RequestAndWait("SCOTT", "DEPT", 20s));
    EXPECT_EQ(0u, script->Count(kColumnsSql, {"SCOTT", "BONUS"}));
    EXPECT_EQ("comm?3 deptno?3 empno?3 ename?3", Entry("SCOTT.EMP"));
}

TEST_F(caAutoCompleteProducerTest, ClosingWhileTheLoaderReadsEndsItWithoutAPartialEntry)
{
    script->holdKey = Script::Key(kColumnsSql, {"SCOTT", "BIG"});
    script->endless = true;
    auto loader = MakeLoader();
    loader->SetRequest("SCOTT", "BIG");
    ASSERT_TRUE(script->WaitHolding());
    loader.reset();  // joins the thread
    // A loader stopped mid-read stores nothing for the table.
    EXPECT_FALSE(cache.Has("SCOTT.BIG"));
}

TEST_F(caAutoCompleteProducerTest, IdleLoaderEndsAtOnce)
{
    auto loader = MakeLoader();
    EXPECT_TRUE(loader->IsRunning());
    loader.reset();
    // asked is read without the lock only because the loader is already gone.
    EXPECT_TRUE(script->asked.empty());
}

TEST_F(caAutoCompleteProducerTest, WithoutSessionRequestsAreDroppedAtOnce)
{
    // With a null source, requests end at once with no answer.
    caAutoCompleteProducer loader(nullptr, cache);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("", loader.RequestAndWait("", "EMP", 20s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(AutoCompleteCacheTest, AnswerOfARequest)
{
    AutoCompleteCache cache;
    cache.Store("SCOTT.EMP", "empno?3");
    cache.Store("HR", "JOBS?1 ");
    cache.Store("EMPTY", "");
    // Stored keys are owner.name for columns and a bare owner for object lists. Without an owner,
    // EMP is answered by SCOTT.EMP and HR by its owner entry. An entry stored empty, a name
    // matching only part of a key, or an owner with no entry all give empty.
    const struct {
        const char* owner;
        const char* name;
        const char* key;
    } cases[] = {{"SCOTT", "EMP", "SCOTT.EMP"}, {"", "EMP", "SCOTT.EMP"}, {"", "HR", "HR"},
                 {"HR", "EMP", ""},            {"", "EMPTY", ""},         {"", "MP", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.key, cache.FindAnswer(c.owner, c.name)) << c.owner << "." << c.name;
}

}  // namespace
