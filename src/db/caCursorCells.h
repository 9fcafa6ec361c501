// The REF CURSOR cells of a query's rows. The grid reads rows forward only, so the query's
// text runs once more on a scrollable statement; opening a cell moves that statement to the
// cell's row and hands out the cursor held there. Later cells reuse the same statement.
#pragma once
#include "db/driver/Statement.h"
#include <memory>

class caCursorCells {
public:
    // scroll: a new statement on the query's session, with the query's text prepared and
    // its values bound again (under the session's busy guard). It is made scrollable and
    // executed here; a failure throws caConnection::exception.
    explicit caCursorCells(std::shared_ptr<dbdriver::Statement> scroll);

    // The executed cursor of the cell (row and column 1-based), for caQuery's reading
    // constructor; it keeps the scroll statement alive. A row that does not exist fails
    // with ORA-01403. Throws caConnection::exception.
    std::shared_ptr<dbdriver::Statement> Open(int row, int column);

private:
    std::shared_ptr<dbdriver::Statement> m_scroll;
    dbdriver::ResultSet* m_rows = nullptr;
};
