// The result grid's cell editors, and the editor each kind of column takes.
#pragma once
#include "grid/caGridCellDatePickerEditor.h"
#include "grid/caGridCellEditorsTable.h"
#include "grid/caGridCellFloatEditor.h"
#include "grid/caGridCellNumberEditor.h"
#include "grid/caGridCellTextEditor.h"

// A new editor (one reference, for the caller) for columns of the kind; null for NotInPlace,
// whose cells stay read-only.
wxGridCellEditor* caNewCellEditor(caCellEditKind kind);
