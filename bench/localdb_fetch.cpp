// Fetch speed of the local database: 1,000,000 rows of 8 columns read through the driver
// interface (every value as text, as the result grid reads it), beside the same query run
// by the SQLite library alone on the same file. Prints rows per second and the peak
// memory of each run; each run is a child process of its own so that peaks do not mix.
#include "app/services/Prefs.h"
#include "db/driver/BackendRegistry.h"
#include "db/driver/Connection.h"
#include "db/driver/DriverError.h"
#include "db/driver/Statement.h"
#include "platform/localdb/LocalBackend.h"
#include <wx/filename.h>
#include <wx/init.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fill stops its insert at this many rows, and Measure counts a run as failed unless it returns
// exactly this count.
constexpr long kRows = 1000000;

// Each call opens a new connection to the local database named bench, so the parent and each child
// process use connections of their own.
std::unique_ptr<dbdriver::Connection> Connect()
{
    dbdriver::ConnectParams p;
    p.database = "local:bench";
    p.user = "scott";
    p.password = "tiger";
    return dbdriver::Connect(p);
}

// Creates and fills the table in one INSERT ... SELECT; the six-way cross join of emp only has to
// yield enough rows for ROWNUM to stop at 1000000. The commit makes the rows visible to the later
// connections.
void Fill()
{
    auto c = Connect();
    auto s = c->CreateStatement();
    s->ExecuteDirect("CREATE TABLE big (id NUMBER(10) PRIMARY KEY, amount NUMBER(12,2), name VARCHAR2(30), "
                     "city VARCHAR2(30), created DATE, ratio NUMBER, code VARCHAR2(10), qty NUMBER(8))");
    s->ExecuteDirect("INSERT INTO big SELECT n, n * 1.25, 'name ' || n, 'city ' || MOD(n, 97), "
                     "DATE '2020-01-01' + MOD(n, 1000), n / 7, 'C' || MOD(n, 13), MOD(n, 1000) FROM "
                     "(SELECT ROWNUM n FROM emp a, emp b, emp c, emp d, emp e, emp f WHERE ROWNUM <= 1000000)");
    c->Commit();
}

// On Linux ru_maxrss is in kilobytes, hence the division by 1024 at the caller.
long PeakKilobytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs f in a child process and prints its figures.
void Measure(const char* label, const std::function<long()>& f)
{
    // Flushing before fork keeps buffered output from being copied into the child and printed
    // twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const auto start = std::chrono::steady_clock::now();
        const long rows = f();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-28s %8ld rows  %6.2f s  %10.0f rows/s  peak memory %6.1f MB\n", label, rows, seconds,
                    rows / seconds, PeakKilobytes() / 1024.0);
        std::fflush(stdout);
        // The exit status of 0 or 1 tells the parent whether the count matched kRows.
        _exit(rows == kRows ? 0 : 1);
    }
    // The parent waits for each child in turn, so the runs never overlap; a crash or a nonzero
    // status prints the failure line.
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%s: failed\n", label);
}

// Reads every column of every row as a string. The summed lengths give the reads a use, and a
// total of zero turns into zero rows, which Measure reports as failed.
long FetchThroughDriver()
{
    auto c = Connect();
    auto s = c->CreateStatement();
    s->ExecuteDirect("SELECT id, amount, name, city, created, ratio, code, qty FROM big");
    dbdriver::ResultSet* rs = s->GetResultSet();
    long rows = 0;
    std::size_t chars = 0;
    while (rs->Next()) {
        for (int i = 1; i <= 8; ++i)
            chars += rs->GetString(i).length();
        ++rows;
    }
    return chars > 0 ? rows : 0;
}

// Opens the file read-only and reads the same table by the quoted upper-case names it has in the
// file; returns 0 when the file cannot be opened.
long FetchWithSqliteAlone(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 0;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"ID\", \"AMOUNT\", \"NAME\", \"CITY\", \"CREATED\", \"RATIO\", \"CODE\", \"QTY\" "
                       "FROM \"SCOTT.BIG\"",
                       -1, &stmt, nullptr);
    long rows = 0;
    std::size_t chars = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < 8; ++i) {
            // sqlite3_column_text converts the value to text, so the following
            // sqlite3_column_bytes gives the byte length of that text form, as the driver run also
            // reads text.
            sqlite3_column_text(stmt, i);
            chars += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return chars > 0 ? rows : 0;
}

}  // namespace

int main()
{
    wxInitializer init;
    char folder[] = "/tmp/localdb-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    // The local database files go under ConfigPath, as the path built below shows, so the run
    // works in a fresh folder.
    Prefs::Set("ConfigPath", folder);
    localdb::RegisterLocalBackend();
    try {
        const auto start = std::chrono::steady_clock::now();
        Fill();
        std::printf("filled %ld rows in %.1f s\n", kRows,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Builds folder/localdb/bench/database.db, the file of the database local:bench, for the
        // run that bypasses the driver.
        wxFileName file(folder, "database.db");
        file.AppendDir("localdb");
        file.AppendDir("bench");
        const std::string path = file.GetFullPath().utf8_string();
        // Each run forks from this process, so both start from the same memory state after Fill.
        Measure("sqlite3 library alone", [&] { return FetchWithSqliteAlone(path); });
        Measure("through the driver", FetchThroughDriver);
    } catch (const dbdriver::DriverError& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
