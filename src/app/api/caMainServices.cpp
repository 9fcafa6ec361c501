#include "app/api/caMainServices.h"

#include <utility>

namespace {
// Set and read on the GUI thread only.
caMainServices* g_services = nullptr;
}  // namespace

caMainServices* GetMainServices() { return g_services; }

caMainServices* SetMainServices(caMainServices* services) { return std::exchange(g_services, services); }
