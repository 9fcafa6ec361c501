// A client library that lacks nearly every entry point: loading it must fail cleanly.
#include "platform/oci/OciApi.h"

using namespace oci;

extern "C" __attribute__((visibility("default"))) sword OCIEnvNlsCreate(
    OCIEnv** envhpp, ub4, void*, void* (*)(void*, size_t), void* (*)(void*, void*, size_t), void (*)(void*, void*),
    size_t, void**, ub2, ub2)
{
    *envhpp = nullptr;
    return OCI_ERROR;
}
