// Precompiled header shared by every target: the toolkit and the standard library.
#pragma once
#ifdef __cplusplus
#include <wx/wx.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/thread.h>
#include <wx/aui/aui.h>
#include <wx/stc/stc.h>
#include <wx/grid.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#endif
