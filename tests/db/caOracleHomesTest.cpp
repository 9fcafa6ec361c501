// Client discovery on a fake machine: homes, Instant Client folders, the local database,
// preselection, library versions and where tnsnames.ora and sqlnet.ora are found.
#include "caOracleHomesFixture.h"
#include "db/caOracleHomes.h"
#include "db/caTnsNames.h"

#include <gtest/gtest.h>

using logintest::FakeMachine;

namespace {

// Display names of the discovered entries in their listed order, so one comparison checks both
// which clients were found and their order.
std::vector<wxString> Names(const caOracleClients& found)
{
    std::vector<wxString> names;
    for (const caOracleClient& client : found.entries)
        names.push_back(client.name);
    return names;
}

// Each test gets a fresh FakeMachine, whose constructor installs the fake environment and whose
// destructor restores the previous one.
class caOracleHomesTest : public ::testing::Test {
protected:
    FakeMachine machine;
    // Declared after machine, so the scratch folder exists when this path is built. It is the
    // local database's folder handed to Discover, and no test creates it before discovery.
    wxString local = machine.dir.Path() + "/config/localdb";

    caOracleClients Discover() const { return caOracleHomes::Discover(*machine.fake, local); }
};

}  // namespace

TEST_F(caOracleHomesTest, NoClientAtAllGivesOnlyTheLocalDatabase)
{
    // No ORACLE_HOME, oratab or inventory is set up and PATH holds no client library, so only the
    // local database is left and it is preselected.
    machine.fake->variables["PATH"] = "/usr/bin:/bin";
    const caOracleClients found = Discover();
    ASSERT_EQ(Names(found), std::vector<wxString>{"Local database"});
    EXPECT_EQ(found.preselected, 0);
    EXPECT_EQ(found.entries[0].kind, caOracleClient::LocalDatabase);

    // Its tnsnames.ora is written on first use and lists the demo database.
    const wxString path = caOracleHomes::FindNetworkFile(found.entries[0], "tnsnames.ora", *machine.fake);
    EXPECT_EQ(path, local + "/tnsnames.ora");
    EXPECT_EQ(ReadTnsAliases(path), std::vector<wxString>{"local:demo"});
    // No sqlnet.ora is written for the local database, so this lookup gives an empty path.
    EXPECT_TRUE(caOracleHomes::FindNetworkFile(found.entries[0], "sqlnet.ora", *machine.fake).empty());
}

TEST_F(caOracleHomesTest, HomesComeFromTheInventoryOratabAndOracleHome)
{
    // db19 and db12 are listed in the inventory, gone is listed but marked removed, tabOnly
    // appears only in oratab, and envOnly is reached only through ORACLE_HOME in the second half.
    const wxString db19 = machine.Folder("u01/db19");
    const wxString db12 = machine.Folder("u01/db12");
    const wxString gone = machine.Folder("u01/gone");
    const wxString tabOnly = machine.Folder("u01/tabonly");
    const wxString envOnly = machine.Folder("u01/envonly");
    machine.ClientLibrary("u01/db19/lib", "19.1");
    machine.Inventory({{"OraDB19Home1", db19, false}, {"OraGone", gone, true}, {"OraDB12Home1", db12, false}});
    // Comment and blank lines are skipped. db19 is written with a trailing slash and db12 under
    // the "*" entry, yet each appears once in the result, so an oratab folder already known from
    // the inventory adds no entry.
    machine.File("etc/oratab", ("# comment line\n\nORCL:" + db19 + "/:N\nTEST:" + tabOnly + ":Y\n*:" + db12 + ":N\n")
                                   .ToStdString());
    machine.fake->variables["ORACLE_HOME"] = db12;

    caOracleClients found = Discover();
    // Order: live inventory homes as listed, then oratab-only homes named by their folder, then
    // the local database last; the removed home is dropped.
    EXPECT_EQ(Names(found), (std::vector<wxString>{"OraDB19Home1", "OraDB12Home1", tabOnly, "Local database"}));
    EXPECT_EQ(found.preselected, 1) << "ORACLE_HOME's home";
    EXPECT_EQ(found.entries[0].version, "19.1");
    // The version comes from libclntsh.so.19.1 in db19/lib, and StatusText shows it after the
    // home's name.
    EXPECT_EQ(caOracleHomes::StatusText(found.entries[0]), "OraDB19Home1 (Version: 19.1)");

    // A home known only from ORACLE_HOME is added after the others, at index 3 of 5 just before
    // the local database, and becomes the preselected entry.
    machine.fake->variables["ORACLE_HOME"] = envOnly;
    found = Discover();
    ASSERT_EQ(found.entries.size(), 5u);
    EXPECT_EQ(found.entries[3].folder, envOnly);
    EXPECT_EQ(found.preselected, 3);
}

// The home is reached only through ORACLE_HOME and so is named by its folder. Each case sets both
// search paths and checks which Instant Client folders are listed and which entry is preselected.
TEST_F(caOracleHomesTest, InstantClientFoldersOnTheSearchPaths)
{
    const wxString home = machine.Folder("u01/db19");
    machine.ClientLibrary("u01/db19/lib", "19.1");
    const wxString ic21 = machine.ClientLibrary("opt/instantclient_21_9", "21.1");
    const wxString ic19 = machine.ClientLibrary("opt/instantclient_19_8", "19.1");
    machine.fake->variables["ORACLE_HOME"] = home;
    // In the second case ic21 stands on both paths, once with a trailing slash, and is listed
    // once; home/lib on LD_LIBRARY_PATH adds no entry of its own. In the third case the first
    // entries are the home's lib folder and an empty PATH entry, so the ORACLE_HOME entry at index
    // 0 stays preselected.
    struct Case {
        const char* what;
        wxString libraryPath;
        wxString path;
        std::vector<wxString> names;
        int preselected;
    } cases[] = {
        {"a client first on PATH is preselected", "", ic19 + ":/usr/bin:" + ic21,
         {"u01", "Instant Client - 19.1", "Instant Client - 21.1", "Local database"}, 1},
        {"LD_LIBRARY_PATH comes first; a folder on both is listed once", ic21 + "/:" + home + "/lib", "/bin:" + ic21,
         {"u01", "Instant Client - 21.1", "Local database"}, 1},
        {"a client not first on either path leaves ORACLE_HOME preselected", home + "/lib/:" + ic21,
         ":/bin:" + home + "/bin",
         {"u01", "Instant Client - 21.1", "Local database"}, 0},
    };
    // Each case writes both variables, so nothing carries over from the case before. The first
    // expected name is set here because the home's folder path is only known at run time.
    for (Case& c : cases) {
        c.names[0] = home;
        machine.fake->variables["LD_LIBRARY_PATH"] = c.libraryPath;
        machine.fake->variables["PATH"] = c.path;
        const caOracleClients found = Discover();
        EXPECT_EQ(Names(found), c.names) << c.what;
        EXPECT_EQ(found.preselected, c.preselected) << c.what;
    }
}

TEST_F(caOracleHomesTest, LibraryVersionComesFromTheFileName)
{
    // The libclntsh.so link points at libclntsh.so.12.2, and the version is the part after ".so.".
    EXPECT_EQ(caOracleHomes::LibraryVersion(machine.ClientLibrary("linked", "12.2")), "12.2");
    // A plain libclntsh.so: the highest versioned name beside it.
    const wxString plain = machine.Folder("plain");
    // The result 19.1 rather than 9.2, which sorts higher as plain text, means the versioned names
    // are not ranked as plain text.
    for (const char* name : {"libclntsh.so", "libclntsh.so.11.1", "libclntsh.so.19.1", "libclntsh.so.9.2"})
        machine.File(wxString("plain/") + name, "ELF");
    EXPECT_EQ(caOracleHomes::LibraryVersion(plain), "19.1");
    machine.File("bare/libclntsh.so", "ELF");
    // With no versioned name beside libclntsh.so, or with no folder at all, the version is empty.
    EXPECT_EQ(caOracleHomes::LibraryVersion(machine.dir.Path() + "/bare"), "");
    EXPECT_EQ(caOracleHomes::LibraryVersion(machine.dir.Path() + "/none"), "");

    // Without a version the folder names the client.
    machine.fake->variables["PATH"] = machine.dir.Path() + "/bare";
    // A versionless folder on PATH is named by its full path in place of a version.
    EXPECT_EQ(Names(caOracleHomes::Discover(*machine.fake, "x"))[0], "Instant Client - " + machine.dir.Path() + "/bare");
}

// Four clients are built directly as kind, name, folder and version, without discovery. The files
// sit under network/admin for the home and the Instant Client, and under net8/admin for the old
// home.
TEST_F(caOracleHomesTest, NetworkFilesAreLookedForInTnsAdminThenTheClientsFolders)
{
    const wxString home = machine.Folder("u01/db19");
    const wxString homeFile = machine.File("u01/db19/network/admin/tnsnames.ora", "A = (x)\n");
    const wxString oldHome = machine.Folder("u01/db8");
    const wxString net8File = machine.File("u01/db8/net8/admin/sqlnet.ora", "");
    const wxString ic = machine.ClientLibrary("opt/ic", "19.1");
    const wxString icFile = machine.File("opt/ic/network/admin/tnsnames.ora", "B = (x)\n");
    const wxString tnsAdmin = machine.Folder("tnsadmin");
    const caOracleClient homeClient{caOracleClient::Home, "H", home, "19.1"};
    const caOracleClient oldClient{caOracleClient::Home, "O", oldHome, ""};
    const caOracleClient icClient{caOracleClient::InstantClient, "I", ic, "19.1"};
    const caOracleClient localClient{caOracleClient::LocalDatabase, "Local database", local, ""};
    machine.File("config/localdb/tnsnames.ora", "MINE = (x)\n");
    auto find = [&](const caOracleClient& client, const char* file) {
        return caOracleHomes::FindNetworkFile(client, file, *machine.fake);
    };

    // With TNS_ADMIN naming a folder that lacks the file, the lookup falls back to each client's
    // own folders. An Instant Client with no sqlnet.ora gives an empty path.
    machine.fake->variables["TNS_ADMIN"] = tnsAdmin;  // without the files
    EXPECT_EQ(find(homeClient, "tnsnames.ora"), homeFile);
    EXPECT_EQ(find(icClient, "tnsnames.ora"), icFile);
    EXPECT_EQ(find(oldClient, "sqlnet.ora"), net8File);
    EXPECT_EQ(find(icClient, "sqlnet.ora"), "");

    // Once TNS_ADMIN holds tnsnames.ora, that file wins over the home's and the Instant Client's
    // own.
    const wxString adminFile = machine.File("tnsadmin/tnsnames.ora", "C = (x)\n");
    EXPECT_EQ(find(homeClient, "tnsnames.ora"), adminFile);
    EXPECT_EQ(find(icClient, "tnsnames.ora"), adminFile);
    EXPECT_EQ(find(localClient, "tnsnames.ora"), local + "/tnsnames.ora") << "the local database keeps its own";
    EXPECT_EQ(ReadTnsAliases(find(localClient, "tnsnames.ora")), std::vector<wxString>{"MINE"})
        << "an existing local file is not rewritten";
    // An Instant Client's status text is its folder alone, unlike a home's "name (Version: v)".
    EXPECT_EQ(caOracleHomes::StatusText(icClient), ic);
}
