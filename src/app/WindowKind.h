// Windows of classes the shell does not link against are recognised by their class record's
// name: a window is of a kind when its class or one of its base classes has that name.
#pragma once
#include <wx/window.h>

#include <initializer_list>

namespace WindowKind {

bool Is(const wxWindow* window, const char* className);
// The first of the names the window is of, or null.
const char* First(const wxWindow* window, std::initializer_list<const char*> classNames);

}  // namespace WindowKind
