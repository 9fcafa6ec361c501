// Every failed driver call becomes the session layer's exception in one place.
#pragma once
#include "db/caDbException.h"
#include "db/driver/DriverError.h"
#include <utility>

// Runs f; a DriverError it throws is kept as the thread's last error and thrown again as
// caDbException (ThrowLastOciError).
template <class F>
decltype(auto) DriverCall(F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (const dbdriver::DriverError& e) {
        dbdriver::SetLastError(e);
        ThrowLastOciError();
    }
}

// Throws an error of the session layer's own making as a driver error would be, so that
// it is the thread's last error too.
// position: where in sql the error lies.
[[noreturn]] inline void ThrowDbError(int code, const wxString& message, const wxString& sql = wxString(),
                                      int position = 0)
{
    dbdriver::SetLastError(dbdriver::DriverError(code, message, position, sql));
    ThrowLastOciError();
}
