/*
 * Defines the event types a result page sends to the window holding it.
 */
#include "worksheet/caSqlGridEvents.h"

wxDEFINE_EVENT(caEVT_GRID_STATUS, wxCommandEvent);
wxDEFINE_EVENT(caEVT_DATA_FILTER, wxCommandEvent);
wxDEFINE_EVENT(caEVT_EXPAND_RESULT, wxCommandEvent);
