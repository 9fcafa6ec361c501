/*
 * Finds the Oracle client installations and the network files each one uses. Discover builds the
 * list in a fixed order: inventory homes, oratab homes, ORACLE_HOME, Instant Client folders from
 * LD_LIBRARY_PATH and then PATH, and finally the local database. Folders are compared with
 * trailing slashes ignored, so each folder appears once per kind, and a folder inside a home is
 * never listed again as an Instant Client. Versions come from the file that libclntsh.so resolves
 * to. FindNetworkFile searches TNS_ADMIN and then the client's folders, and writes a default
 * tnsnames.ora for the local database.
 */
#include "db/caOracleHomes.h"

#include "app/services/Prefs.h"
#include "app/services/TextFile.h"
#include "db/caDbTrace.h"
#include "db/caOracleEnvironment.h"

#include <tinyxml.h>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <filesystem>
#include <regex>

namespace caOracleHomes {

const char* const kLocalDatabaseName = "Local database";
const char* const kDemoAlias = "local:demo";

}  // namespace caOracleHomes

namespace {

const char* const kClientLibrary = "libclntsh.so";

// Written as the local database's tnsnames.ora when it is missing; its single alias is kDemoAlias.
const char* const kLocalTnsNames =
    "# Net service names of the local database: a name \"local:NAME\" opens the database\n"
    "# kept in the folder NAME beside this file, made on first use.\n"
    "local:demo =\n"
    "  (DESCRIPTION =\n"
    "    (CONNECT_DATA =\n"
    "      (SERVICE_NAME = demo)\n"
    "    )\n"
    "  )\n";

wxString WithoutTrailingSlash(wxString folder)
{
    // The length check keeps "/" itself; "/opt/oracle//" becomes "/opt/oracle".
    while (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder;
}

bool SameFolder(const wxString& a, const wxString& b) { return WithoutTrailingSlash(a) == WithoutTrailingSlash(b); }

wxString Join(const wxString& folder, const wxString& name) { return wxFileName(folder, name).GetFullPath(); }

std::vector<wxString> SplitSearchPath(const wxString& value)
{
    std::vector<wxString> parts;
    // An escape character of '\0' turns escaping off, so a backslash stays part of the folder
    // name.
    for (const wxString& part : wxSplit(value, ':', '\0'))
        if (!part.empty())  // an empty part would mean the current folder
            parts.push_back(part);
    return parts;
}

wxArrayString ReadLines(const wxString& path)
{
    wxString text;
    // A missing or unreadable file gives no lines, so callers simply find nothing; text without a
    // BOM is read as Latin-1.
    if (!TextFile::Read(path, text, TextFile::NoBomAs::Latin1))
        return {};
    // Removing CR lets files with CRLF line ends split into clean lines.
    text.Replace("\r", "");
    return wxSplit(text, '\n', '\0');
}

struct NamedFolder {
    wxString name;
    wxString folder;
};

// The homes of the Oracle inventory that oraInst.loc names, in file order; removed homes left out.
std::vector<NamedFolder> InventoryHomes(const caOracleEnvironment& env)
{
    wxString inventory;
    for (const wxString& line : ReadLines(env.InventoryPointerPath())) {
        const wxString trimmed = wxString(line).Trim(false);
        // The first line that starts with "inventory_loc=" after leading blanks wins; StartsWith
        // stores the text after the prefix in inventory.
        if (trimmed.StartsWith("inventory_loc=", &inventory))
            break;
    }
    inventory.Trim();
    if (inventory.empty())
        return {};
    wxString xml;
    if (!TextFile::Read(Join(Join(inventory, "ContentsXML"), "inventory.xml"), xml))
        return {};
    TiXmlDocument doc;
    doc.Parse(xml.utf8_str(), nullptr, TIXML_ENCODING_UTF8);
    // Expects root > HOME_LIST > HOME; when the XML cannot be parsed there is no root element and
    // the list stays empty.
    const TiXmlElement* list = doc.RootElement() ? doc.RootElement()->FirstChildElement("HOME_LIST") : nullptr;
    std::vector<NamedFolder> homes;
    for (const TiXmlElement* home = list ? list->FirstChildElement("HOME") : nullptr; home;
         home = home->NextSiblingElement("HOME")) {
        const char* removed = home->Attribute("REMOVED");
        const char* loc = home->Attribute("LOC");
        // A HOME without LOC is skipped, as is one with REMOVED "T" or "t".
        if (!loc || (removed && wxString::FromUTF8(removed).IsSameAs("T", false)))
            continue;
        const char* name = home->Attribute("NAME");
        // NAME may be absent; addHome then shows the folder as the name.
        homes.push_back({name ? wxString::FromUTF8(name) : wxString(), wxString::FromUTF8(loc)});
    }
    return homes;
}

// The home folders of the oratab lines "SID:folder:flag".
std::vector<wxString> OratabHomes(const caOracleEnvironment& env)
{
    std::vector<wxString> homes;
    for (const wxString& line : ReadLines(env.OratabPath())) {
        const wxString trimmed = wxString(line).Trim(false);
        if (trimmed.empty() || trimmed.StartsWith("#"))
            continue;
        const wxArrayString fields = wxSplit(trimmed, ':', '\0');
        // "orcl:/u01/app/oracle/product/19:N" gives "/u01/app/oracle/product/19"; lines with fewer
        // than two fields or a blank folder are skipped.
        const wxString folder = fields.size() >= 2 ? wxString(fields[1]).Trim() : wxString();
        if (!folder.empty())
            homes.push_back(folder);
    }
    return homes;
}

// The version numbers of a library file name, or an empty list.
std::vector<int> VersionOf(const std::string& fileName)
{
    // The whole file name must match, so "libclntsh.so" alone or "libclntsh.so.19.1.bak" give no
    // numbers.
    static const std::regex pattern(R"(^libclntsh\.so\.([0-9]+(\.[0-9]+)*)$)");
    std::vector<int> numbers;
    std::smatch match;
    if (!std::regex_match(fileName, match, pattern))
        return numbers;
    const wxArrayString parts = wxSplit(wxString(match.str(1)), '.', '\0');
    for (const wxString& part : parts)
        numbers.push_back(wxAtoi(part));
    return numbers;
}

wxString VersionText(const std::vector<int>& numbers)
{
    wxString text;
    for (int n : numbers)
        text << (text.empty() ? "" : ".") << n;
    return text;
}

int IndexOfFolder(const std::vector<caOracleClient>& entries, caOracleClient::Kind kind, const wxString& folder)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind && SameFolder(entries[i].folder, folder))
            return static_cast<int>(i);
    return -1;
}

// A folder that belongs to a registered home is that home's, not an Instant Client.
bool IsHomeFolder(const std::vector<caOracleClient>& entries, const wxString& folder)
{
    for (const caOracleClient& home : entries)
        if (home.kind == caOracleClient::Home)
            for (const char* sub : {"", "lib", "bin"})
                if (SameFolder(*sub ? Join(home.folder, sub) : home.folder, folder))
                    return true;
    return false;
}

}  // namespace

namespace caOracleHomes {

wxString LocalFolder() { return Join(Prefs::Get("ConfigPath"), "localdb"); }

wxString LibraryVersion(const wxString& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path library = fs::path(folder.fn_str().data()) / kClientLibrary;
    // canonical follows symbolic links; when libclntsh.so is missing the error makes the version
    // empty.
    const fs::path target = fs::canonical(library, error);
    if (error)
        return wxString();
    // A link libclntsh.so → libclntsh.so.19.1 gives "19.1" here.
    std::vector<int> best = VersionOf(target.filename().string());
    if (!best.empty())
        return VersionText(best);
    // A plain libclntsh.so: its versioned names lie beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(library.parent_path(), error)) {
        const std::vector<int> version = VersionOf(entry.path().filename().string());
        if (version > best)
            best = version;
    }
    return VersionText(best);
}

caOracleClients Discover(const caOracleEnvironment& env, const wxString& localFolder)
{
    caOracleClients found;
    std::vector<caOracleClient>& entries = found.entries;
    // Returns the index of the existing entry for the folder, or of the one it adds; the version
    // comes from the home's lib folder.
    auto addHome = [&](const wxString& name, const wxString& folder) {
        int index = IndexOfFolder(entries, caOracleClient::Home, folder);
        if (index < 0) {
            entries.push_back({caOracleClient::Home, name.empty() ? folder : name, folder,
                               LibraryVersion(Join(folder, "lib"))});
            DbTrace(wxString::Format("%s %s", entries.back().name, folder));
            index = static_cast<int>(entries.size()) - 1;
        }
        return index;
    };
    for (const NamedFolder& home : InventoryHomes(env))
        addHome(home.name, home.folder);
    for (const wxString& folder : OratabHomes(env))
        addHome(wxString(), folder);
    // 0 is the first entry; with no homes and no Instant Client that is the local database, so an
    // entry is always preselected here.
    int preselected = 0;
    const wxString oracleHome = env.GetEnv("ORACLE_HOME");
    if (!oracleHome.empty())
        preselected = addHome(wxString(), oracleHome);

    bool clientFirst = false;
    for (const char* variable : {"LD_LIBRARY_PATH", "PATH"}) {
        const std::vector<wxString> parts = SplitSearchPath(env.GetEnv(variable));
        for (size_t i = 0; i < parts.size(); ++i) {
            const wxString& folder = parts[i];
            // Only folders that hold the library and do not belong to a registered home become
            // Instant Clients.
            if (!wxFileName::FileExists(Join(folder, kClientLibrary)) || IsHomeFolder(entries, folder))
                continue;
            int index = IndexOfFolder(entries, caOracleClient::InstantClient, folder);
            if (index < 0) {
                const wxString version = LibraryVersion(folder);
                entries.push_back({caOracleClient::InstantClient,
                                   "Instant Client - " + (version.empty() ? folder : version), folder, version});
                DbTrace(wxString::Format("%s %s", entries.back().name, folder));
                index = static_cast<int>(entries.size()) - 1;
            }
            // Only the first part of a variable can take the preselection, and only once: a client
            // that is first in LD_LIBRARY_PATH wins over one first in PATH. A folder found earlier
            // still counts, through its existing index.
            if (i == 0 && !clientFirst) {
                clientFirst = true;
                preselected = index;
            }
        }
    }
    // Always the last entry, with no version.
    entries.push_back({caOracleClient::LocalDatabase, kLocalDatabaseName, localFolder, wxString()});
    found.preselected = preselected;
    return found;
}

wxString FindNetworkFile(const caOracleClient& client, const wxString& fileName, const caOracleEnvironment& env)
{
    // The local database uses only its own folder; TNS_ADMIN is ignored for it.
    if (client.kind == caOracleClient::LocalDatabase) {
        const wxString path = Join(client.folder, fileName);
        // Only tnsnames.ora is created; sqlnet.ora is returned only when it already exists. On
        // failure the error is logged and the existence check below returns empty.
        if (fileName == "tnsnames.ora" && !wxFileName::FileExists(path)) {
            wxString error;
            if (!wxFileName::Mkdir(client.folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
                !TextFile::WriteAtomic(path, kLocalTnsNames, &error))
                wxLogError("%s", error.empty() ? wxString::Format("can't create folder '%s'", client.folder) : error);
        }
        return wxFileName::FileExists(path) ? path : wxString();
    }
    // TNS_ADMIN comes first; when it is unset, the empty entry is skipped in the loop.
    std::vector<wxString> folders = {env.GetEnv("TNS_ADMIN")};
    if (!client.folder.empty()) {
        folders.push_back(Join(Join(client.folder, "network"), "admin"));
        if (client.kind == caOracleClient::Home)
            folders.push_back(Join(Join(client.folder, "net8"), "admin"));
    }
    for (const wxString& folder : folders) {
        if (folder.empty())
            continue;
        const wxString path = Join(folder, fileName);
        if (wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}

wxString StatusText(const caOracleClient& client)
{
    // Homes show their name and version, as in "NAME (Version: 19.1)", with an empty version when
    // none was found; other kinds show their folder.
    if (client.kind == caOracleClient::Home)
        return wxString::Format("%s (Version: %s)", client.name, client.version);
    return client.folder;
}

}  // namespace caOracleHomes
