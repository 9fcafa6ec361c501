#include "platform/oci/OciLibrary.h"
#include "db/driver/DriverError.h"
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <cstring>
#include <dlfcn.h>

namespace ociclient {

namespace {

const char* const kLibraryName = "libclntsh.so";

// The library in a folder: the plain name, else the newest versioned file an Instant
// Client ships without the unversioned link ("libclntsh.so.19.1").
void AddFolder(const wxString& folder, std::vector<wxString>& out)
{
    const wxString plain = wxFileName(folder, kLibraryName).GetFullPath();
    out.push_back(plain);
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    std::vector<wxString> versioned;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(kLibraryName) + ".*", wxDIR_FILES); more;
         more = dir.GetNext(&name))
        versioned.push_back(name);
    // Newest first, by the dotted numbers after the plain name.
    auto numbers = [](const wxString& file) {
        std::vector<long> n;
        for (const wxString& part : wxSplit(file.Mid(strlen(kLibraryName) + 1), '.')) {
            long v = 0;
            part.ToLong(&v);
            n.push_back(v);
        }
        return n;
    };
    std::sort(versioned.begin(), versioned.end(),
              [&](const wxString& a, const wxString& b) { return numbers(a) > numbers(b); });
    for (const wxString& v : versioned)
        out.push_back(wxFileName(folder, v).GetFullPath());
}

}  // namespace

OciLibrary::~OciLibrary()
{
    Unload();
}

std::vector<wxString> OciLibrary::Candidates(const wxString& folder)
{
    std::vector<wxString> out;
    if (!folder.empty()) {
        if (wxFileName::FileExists(folder))
            out.push_back(wxFileName(folder).GetFullPath());
        else
            AddFolder(folder, out);
        return out;
    }
    wxString home;
    if (wxGetEnv("ORACLE_HOME", &home) && !home.empty())
        AddFolder(wxFileName(home, "lib").GetFullPath(), out);
    out.push_back(kLibraryName);  // the dynamic linker's search path
    return out;
}

void OciLibrary::Load(const wxString& folder)
{
    Unload();
    for (const wxString& path : Candidates(folder)) {
        // A bare name goes to the search path; a path that does not exist is not tried.
        if (path.Contains("/") && !wxFileName::FileExists(path))
            continue;
        void* handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            wxLogDebug("OciLibrary: %s", wxString::FromUTF8(dlerror()));
            continue;
        }
        oci::Api api;
        bool complete = true;
#define CA_OCI_RESOLVE(name, ret, params)                                          \
        api.name = reinterpret_cast<oci::name##_fn*>(dlsym(handle, #name));        \
        if (!api.name) {                                                           \
            wxLogDebug("OciLibrary: %s lacks %s", path, #name);                    \
            complete = false;                                                      \
        }
        CA_OCI_ENTRY_POINTS(CA_OCI_RESOLVE)
#undef CA_OCI_RESOLVE
        if (!complete) {
            dlclose(handle);
            break;  // the library was found: an older one elsewhere would not be the user's choice
        }
        m_handle = handle;
        m_api = api;
        m_path = path;
        return;
    }
    dbdriver::Raise(dbdriver::DriverError(0, dbdriver::kInitializeFailedMessage));
}

void OciLibrary::Unload()
{
    if (!m_handle)
        return;
    dlclose(m_handle);
    m_handle = nullptr;
    m_api = oci::Api();
    m_path.clear();
}

}  // namespace ociclient
