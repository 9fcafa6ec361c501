// The loaded client library and its OCI environment, shared by the backend and every
// session made from it: the library stays loaded until the last of them is gone.
#pragma once
#include "platform/oci/OciLibrary.h"

namespace ociclient {

class OciEnvironment {
public:
    // Loads the library (OciLibrary::Load) and creates a threaded environment whose
    // texts are UTF-8. Throws DriverError(0, kInitializeFailedMessage).
    explicit OciEnvironment(const wxString& folder);
    ~OciEnvironment();
    OciEnvironment(const OciEnvironment&) = delete;
    OciEnvironment& operator=(const OciEnvironment&) = delete;

    const oci::Api& Api() const { return m_library.Api(); }
    oci::OCIEnv* Env() const { return m_env; }
    const wxString& LibraryPath() const { return m_library.Path(); }
    // major * 10000 + minor * 100 + update, as the library reports it.
    int ClientVersion() const;

private:
    OciLibrary m_library;
    oci::OCIEnv* m_env = nullptr;
};

}  // namespace ociclient
