/*
 * Defaults for tables that edit no rows: nothing is modified or inserted.
 */
#include "grid/caGridTableBase.h"

caGridTableBase::~caGridTableBase() = default;

bool caGridTableBase::IsRowModified() const
{
    return false;
}

bool caGridTableBase::IsRowInserted() const
{
    return false;
}
