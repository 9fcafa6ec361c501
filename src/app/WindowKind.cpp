/*
 * Matches a window against class names by searching its class chain from TabCtrl::ClassChain.
 * First returns the name that comes earliest in the given list, not the one nearest the window's
 * own class.
 */
#include "app/WindowKind.h"

#include "app/api/TabCtrl.h"

#include <algorithm>

namespace WindowKind {

bool Is(const wxWindow* window, const char* className) { return First(window, {className}) != nullptr; }

const char* First(const wxWindow* window, std::initializer_list<const char*> classNames)
{
    if (!window)
        return nullptr;
    const std::vector<wxString> chain = TabCtrl::ClassChain(window);
    for (const char* name : classNames)
        if (std::find(chain.begin(), chain.end(), name) != chain.end())
            return name;
    return nullptr;
}

}  // namespace WindowKind
