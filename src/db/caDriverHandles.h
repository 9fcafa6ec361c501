// Driver objects shared between the session and its statements: a statement keeps the
// object it was made from (its connection, or the statement that opened its cursor) alive
// until the statement itself is gone, whatever the session does meanwhile.
#pragma once
#include "db/driver/Connection.h"
#include "db/driver/Statement.h"
#include <memory>

template <class Parent>
std::shared_ptr<dbdriver::Statement> ShareWithParent(std::unique_ptr<dbdriver::Statement> child,
                                                     std::shared_ptr<Parent> parent)
{
    if (!child)
        return nullptr;
    return std::shared_ptr<dbdriver::Statement>(child.release(),
                                                [parent](dbdriver::Statement* s) { delete s; });
}
