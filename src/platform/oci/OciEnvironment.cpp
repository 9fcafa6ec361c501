/*
 * Loads the client library and creates one threaded OCI environment with AL32UTF8 as both
 * character sets. On failure it frees any partly made handle, unloads the library and throws. The
 * destructor body frees the environment before the library member is destroyed. ClientVersion
 * packs the reported parts; for example, 19, 3 and 0 give 190300.
 */
#include "platform/oci/OciEnvironment.h"
#include "db/driver/DriverError.h"

namespace ociclient {

using namespace oci;

OciEnvironment::OciEnvironment(const wxString& folder)
{
    m_library.Load(folder);
    const sword rc = Api().OCIEnvNlsCreate(&m_env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr,
                                           0, nullptr, OCI_AL32UTF8, OCI_AL32UTF8);
    if (rc != OCI_SUCCESS || !m_env) {
        if (m_env)
            Api().OCIHandleFree(m_env, OCI_HTYPE_ENV);
        m_env = nullptr;
        m_library.Unload();
        dbdriver::Raise(dbdriver::DriverError(0, dbdriver::kInitializeFailedMessage));
    }
}

OciEnvironment::~OciEnvironment()
{
    if (m_env)
        Api().OCIHandleFree(m_env, OCI_HTYPE_ENV);
}

int OciEnvironment::ClientVersion() const
{
    sword major = 0, minor = 0, update = 0, patch = 0, port = 0;
    Api().OCIClientVersion(&major, &minor, &update, &patch, &port);
    return major * 10000 + minor * 100 + update;
}

}  // namespace ociclient
