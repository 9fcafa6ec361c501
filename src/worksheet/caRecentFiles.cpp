/*
 * Holds the one installed recent-files list in a file-local pointer, which Set swaps and Get
 * reads.
 */
#include "worksheet/caRecentFiles.h"

#include <utility>

namespace {
caRecentFiles* g_list = nullptr;
}

caRecentFiles* caRecentFiles::Get()
{
    return g_list;
}

caRecentFiles* caRecentFiles::Set(caRecentFiles* list)
{
    return std::exchange(g_list, list);
}
