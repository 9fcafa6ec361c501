// The Oracle client library (libclntsh.so), loaded at run time and resolved into an Api.
#pragma once
#include "platform/oci/OciApi.h"
#include <wx/string.h>
#include <vector>

namespace ociclient {

class OciLibrary {
public:
    OciLibrary() = default;
    ~OciLibrary();
    OciLibrary(const OciLibrary&) = delete;
    OciLibrary& operator=(const OciLibrary&) = delete;

    // Loads the library from `folder` (or the library file itself when the text names
    // one); an empty folder looks in ORACLE_HOME/lib, then on the library search path.
    // Every entry point must resolve. Throws DriverError(0, kInitializeFailedMessage).
    void Load(const wxString& folder);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }

    const oci::Api& Api() const { return m_api; }
    // The file that was loaded (the bare name when the search path found it).
    const wxString& Path() const { return m_path; }

    // The files Load tries, in order.
    static std::vector<wxString> Candidates(const wxString& folder);

private:
    void* m_handle = nullptr;
    oci::Api m_api;
    wxString m_path;
};

}  // namespace ociclient
