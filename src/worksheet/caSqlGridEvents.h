// What a result page tells the window that holds it, by command events that travel up the
// window hierarchy; each carries the page's window id.
#pragma once
#include <wx/event.h>

// The row status ("Row %d of %d", ...) as the string, and 1 as the int when the rows may
// be edited.
wxDECLARE_EVENT(caEVT_GRID_STATUS, wxCommandEvent);
// The Data Filter tool was clicked (the table editor filters).
wxDECLARE_EVENT(caEVT_DATA_FILTER, wxCommandEvent);
// The Expand Result Tab tool was clicked; the string is the tool's short help before the
// click: "Expand Result Tab" or "Shrink Result Tab".
wxDECLARE_EVENT(caEVT_EXPAND_RESULT, wxCommandEvent);

#define EVT_CA_GRID_STATUS(id, func) wx__DECLARE_EVT1(caEVT_GRID_STATUS, id, wxCommandEventHandler(func))
#define EVT_CA_DATA_FILTER(id, func) wx__DECLARE_EVT1(caEVT_DATA_FILTER, id, wxCommandEventHandler(func))
#define EVT_CA_EXPAND_RESULT(id, func) wx__DECLARE_EVT1(caEVT_EXPAND_RESULT, id, wxCommandEventHandler(func))
