// Statements: the statement cache, binds, defines, execution against the scripts, fetches
// (LONG columns in pieces) and the DBMS_OUTPUT package the backend calls.
#include "StubState.h"
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

using namespace stub;

namespace {

// Accepts a pointer only when it is non-null, carries the shared magic value and is typed as a
// statement handle; each entry point below returns OCI_INVALID_HANDLE when this fails.
bool IsStmt(const void* p)
{
    return p && static_cast<const Object*>(p)->magic == 0x0C1D5EED &&
           static_cast<const Object*>(p)->type == OCI_HTYPE_STMT;
}

// Adjusts the shared live-handle count under the state mutex: prepare adds one, and both parking a
// statement in the cache and freeing it take one away.
void Count(int delta)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.live += delta;
}

// Strips one leading colon and uppercases, so ":id", "id" and ":ID" all give "ID", which is the
// form Placeholders produces and FindBind compares against.
std::string KeyOf(const std::string& placeholder)
{
    return Upper(placeholder[0] == ':' ? placeholder.substr(1) : placeholder);
}

// Placeholder names in a statement text, outside quotes.
std::vector<std::string> Placeholders(const std::string& sql)
{
    // Duplicates are kept, so a placeholder used twice appears twice; callers only test
    // membership.
    std::vector<std::string> names;
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        // Every quote toggles the state, so a doubled quote inside a literal toggles twice and the
        // scan stays inside the literal.
        if (sql[i] == '\'')
            quoted = !quoted;
        // Skips text inside quotes, any character that is not a colon, a colon at the very end,
        // and the ":=" assignment operator. In "begin :x := 1; end" only X is collected.
        if (quoted || sql[i] != ':' || i + 1 >= sql.size() || sql[i + 1] == '=')
            continue;
        size_t end = i + 1;
        while (end < sql.size() && (isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_' ||
                                    sql[end] == '$' || sql[end] == '#'))
            ++end;
        // A colon followed by no name character, as in ": 1", adds nothing.
        if (end > i + 1)
            names.push_back(Upper(sql.substr(i + 1, end - i - 1)));
        // Jumps to the last name character so the loop's ++i resumes right after the name.
        i = end - 1;
    }
    return names;
}

// The value a bind holds, as text for the log.
std::string BindText(const Bind& b, ub4 index = 0)
{
    // The indicator is read at the same element as the value, so array binds log per element.
    if (b.ind && b.ind[index] == -1)
        return "NULL";
    // Elements of an array bind lie `size` bytes apart in the caller's buffer.
    const char* p = static_cast<const char*>(b.value) + static_cast<size_t>(b.size) * index;
    switch (b.dty) {
    case SQLT_VNU: return DecodeNumber(reinterpret_cast<const unsigned char*>(p));
    case SQLT_INT: return std::to_string(*reinterpret_cast<const sb4*>(p));
    case SQLT_BDOUBLE: return std::to_string(*reinterpret_cast<const double*>(p));
    case SQLT_CHR:
    // CHR and LNG show the whole buffer size, while STR stops at the first NUL within it.
    case SQLT_LNG: return "'" + std::string(p, static_cast<size_t>(b.size)) + "'";
    case SQLT_STR: return "'" + std::string(p, strnlen(p, static_cast<size_t>(b.size))) + "'";
    case SQLT_DAT: return DateText(reinterpret_cast<const unsigned char*>(p));
    case SQLT_BIN:
    // The actual length from alen is used when the caller supplied one, otherwise the full buffer
    // size.
    case SQLT_LBI: return "0x" + HexEncode(std::string(p, b.alen ? *b.alen : static_cast<size_t>(b.size)));
    case SQLT_CLOB:
    case SQLT_BLOB: {
        // LOB and timestamp binds hold a pointer to a descriptor in `value`, so it is dereferenced
        // once; a null LOB or one without data prints as empty.
        const Lob* lob = *static_cast<Lob* const*>(b.value);
        const std::string bytes = lob && lob->data ? lob->data->bytes : std::string();
        return b.dty == SQLT_CLOB ? "clob '" + bytes + "'" : "blob 0x" + HexEncode(bytes);
    }
    case SQLT_TIMESTAMP:
    case SQLT_TIMESTAMP_TZ:
    case SQLT_TIMESTAMP_LTZ: {
        const auto* t = *static_cast<DateTimeValue* const*>(b.value);
        char buf[96];
        // The zone minute is printed without its sign; the hour carries it.
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%09u %+03d:%02d", t->year, t->month, t->day,
                      t->hour, t->minute, t->second, t->fraction, t->tzHour, std::abs(t->tzMinute));
        return buf;
    }
    case SQLT_RSET: return "cursor";
    default: return "dty " + std::to_string(b.dty);
    }
}

// Writes one cell into element `index` of a bind or define buffer of type `dty`.
// Returns false (with the error set) when the value does not fit or convert.
bool WriteValue(OCIError* err, const Column* column, const Cell& cell, ub2 dty, void* value, sb4 size,
                ub4 index, sb2* ind, ub2* length, ub4* length4)
{
    // A NULL cell only sets the indicator to -1 and leaves the buffer untouched.
    if (cell.null) {
        if (ind)
            ind[index] = -1;
        return true;
    }
    if (ind)
        ind[index] = 0;
    char* p = static_cast<char*>(value) + static_cast<size_t>(size) * index;
    void* handle = nullptr;
    // For descriptor types the buffer is an array of handle pointers, so the element is picked as
    // a pointer here rather than by the byte offset `p`.
    if (dty == SQLT_TIMESTAMP || dty == SQLT_TIMESTAMP_TZ || dty == SQLT_TIMESTAMP_LTZ || dty == SQLT_CLOB ||
        dty == SQLT_BLOB || dty == SQLT_BFILEE || dty == SQLT_RSET)
        handle = static_cast<void**>(value)[index];
    std::string bytes;
    switch (dty) {
    case SQLT_VNU:
        if (!EncodeNumber(cell.text, reinterpret_cast<unsigned char*>(p)))
            return Fail(err, 1722, "invalid number"), false;
        return true;
    // atoi gives 0 for text that is not a number, without an error.
    case SQLT_INT: *reinterpret_cast<sb4*>(p) = std::atoi(cell.text.c_str()); return true;
    case SQLT_BFLOAT: *reinterpret_cast<float*>(p) = std::strtof(cell.text.c_str(), nullptr); return true;
    case SQLT_BDOUBLE: *reinterpret_cast<double*>(p) = std::strtod(cell.text.c_str(), nullptr); return true;
    case SQLT_DAT:
        if (!ParseDate(cell.text, reinterpret_cast<unsigned char*>(p)))
            return Fail(err, 1858, "a non-numeric character was found where a numeric was expected"), false;
        return true;
    case SQLT_TIMESTAMP:
    case SQLT_TIMESTAMP_TZ:
    case SQLT_TIMESTAMP_LTZ:
        if (!ParseTimestamp(cell.text, *static_cast<DateTimeValue*>(handle)))
            return Fail(err, 1858, "a non-numeric character was found where a numeric was expected"), false;
        return true;
    case SQLT_CLOB:
    case SQLT_BLOB:
    case SQLT_BFILEE: {
        auto* lob = static_cast<Lob*>(handle);
        lob->kind = dty;
        lob->charsetForm = column ? column->charsetForm : SQLCS_IMPLICIT;
        // Each write gives the locator fresh data, so it no longer shares bytes with any locator
        // it was copied from.
        lob->data = std::make_shared<LobData>();
        lob->temporary = false;
        lob->open = false;
        if (dty == SQLT_CLOB) {
            lob->data->bytes = cell.text;
        } else if (dty == SQLT_BLOB) {
            lob->data->bytes = HexDecode(cell.text);
        } else {
            // BFILE text has the form "DIR/name|hex". Without a bar the file is marked as not
            // existing and gets no bytes. Without a slash, both directory and name take the whole
            // path, because find returns npos and npos + 1 wraps to 0.
            const size_t bar = cell.text.find('|');
            const std::string path = cell.text.substr(0, bar);
            lob->data->directory = path.substr(0, path.find('/'));
            lob->data->name = path.substr(path.find('/') + 1);
            lob->data->exists = bar != std::string::npos;
            if (lob->data->exists)
                lob->data->bytes = HexDecode(cell.text.substr(bar + 1));
        }
        return true;
    }
    case SQLT_RSET: {
        auto* cursor = static_cast<Stmt*>(handle);
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The cell holds a 1-based script index. Any value outside 1..scripts.size() leaves the
        // cursor with no script and not executed.
        const int id = std::atoi(cell.text.c_str());
        cursor->script = id >= 1 && id <= static_cast<int>(s.scripts.size()) ? s.scripts[id - 1] : nullptr;
        cursor->executed = cursor->script != nullptr;
        cursor->position = 0;
        cursor->rowsFetched = 0;
        return true;
    }
    // A raw define on a column that is not binary takes the text as is. A binary column, or no
    // column at all (an out bind), is hex-decoded.
    case SQLT_BIN: bytes = column && column->type != SQLT_BIN && column->type != SQLT_LBI ? cell.text : HexDecode(cell.text); break;
    default: bytes = cell.text; break;
    }
    // STR needs one byte for the terminator. For example, a 10-byte STR buffer has room for 9, so
    // a 10-byte value fails with 1406 and nothing is copied.
    const size_t room = static_cast<size_t>(size) - (dty == SQLT_STR ? 1 : 0);
    if (bytes.size() > room)
        return Fail(err, 1406, "fetched column value was truncated (" + std::to_string(bytes.size()) + " bytes into " +
                                   std::to_string(room) + ")"),
               false;
    std::memcpy(p, bytes.data(), bytes.size());
    if (dty == SQLT_STR)
        p[bytes.size()] = '\0';
    // Lengths are reported only through the pointers the caller supplied; binds pass alen, defines
    // pass rlen, and data-at-exec binds pass length4.
    if (length)
        length[index] = static_cast<ub2>(bytes.size());
    if (length4)
        length4[index] = static_cast<ub4>(bytes.size());
    return true;
}

// Linear search by the uppercased key; OCIBindByName keeps at most one Bind per name by reusing
// it.
Bind* FindBind(Stmt* stmt, const std::string& key)
{
    for (auto& b : stmt->binds)
        if (b->name == key)
            return b.get();
    return nullptr;
}

// Matches the exact statement text, byte for byte; the first script with that text wins.
std::shared_ptr<Script> FindScript(const std::string& sql)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& script : s.scripts)
        if (script->sql == sql)
            return script;
    return nullptr;
}

// DBMS_OUTPUT, which the backend reaches through anonymous blocks.
bool RunOutputPackage(Stmt* stmt)
{
    // Matched by substring on the uppercased text, so any block mentioning these calls is handled
    // here and never looked up among the scripts. ENABLE is tested before DISABLE.
    const std::string sql = Upper(stmt->sql);
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (sql.find("DBMS_OUTPUT.ENABLE") != std::string::npos) {
        s.outputEnabled = true;
        return true;
    }
    if (sql.find("DBMS_OUTPUT.DISABLE") != std::string::npos) {
        s.outputEnabled = false;
        s.output.clear();
        return true;
    }
    // Returning false hands the statement on to the normal script lookup in OCIStmtExecute.
    if (sql.find("DBMS_OUTPUT.GET_LINES") == std::string::npos)
        return false;
    Bind* lines = nullptr;
    Bind* count = nullptr;
    // The array bind (maxElements > 0) is taken as the line buffer and any other bind as the
    // count; if there are more binds, the last of each kind wins.
    for (auto& b : stmt->binds)
        (b->maxElements > 0 ? lines : count) = b.get();
    // The count must be SQLT_INT because it is read and written as an sb4.
    if (!lines || !count || count->dty != SQLT_INT)
        return false;
    // The count is in/out: the caller's maximum goes in, and the number of lines delivered comes
    // back.
    sb4& wanted = *static_cast<sb4*>(count->value);
    ub4 n = 0;
    // Lines are delivered while output is enabled, lines are queued, the array has room and the
    // count allows. For example, 5 queued lines, maxElements 3 and wanted 10 give 3 lines, and the
    // other 2 stay queued for the next call.
    while (s.outputEnabled && !s.output.empty() && n < lines->maxElements && static_cast<sb4>(n) < wanted) {
        const std::string line = s.output.front();
        s.output.pop_front();
        char* p = static_cast<char*>(lines->value) + static_cast<size_t>(lines->size) * n;
        // snprintf cuts lines longer than size - 1 and always terminates them.
        std::snprintf(p, static_cast<size_t>(lines->size), "%s", line.c_str());
        if (lines->ind)
            lines->ind[n] = line.empty() ? -1 : 0;
        ++n;
    }
    *lines->currentElements = n;
    wanted = static_cast<sb4>(n);
    return true;
}

// Registers itself as blocked and notifies waiters, so a test thread can tell that the call is in
// flight before it requests a break on the same service context.
sword Block(Stmt* stmt, OCIError* err)
{
    State& s = TheState();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.blocked;
    s.changed.notify_all();
    // Waits at most two minutes for breakRequested; the predicate form also covers a break
    // requested before the wait began.
    const bool broken = s.changed.wait_for(lock, std::chrono::minutes(2), [&] { return stmt->svc->breakRequested; });
    --s.blocked;
    // The flag is cleared so that the next blocking call on this service context is not broken at
    // once.
    stmt->svc->breakRequested = false;
    lock.unlock();
    // Both outcomes report an error: 1013 when broken, or 3113 when the wait timed out.
    return broken ? Fail(err, 1013, "user requested cancel of current operation")
                  : Fail(err, 3113, "ocistub: a blocked call was never broken");
}

}  // namespace

namespace stub {

void FreeStatement(Stmt* stmt)
{
    // Statements parked in a session cache were already uncounted by OCIStmtRelease.
    delete stmt;
    Count(-1);
}

}  // namespace stub

sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp, const OraText* stmttext, ub4 stmt_len,
                      const OraText*, ub4, ub4, ub4)
{
    auto* svc = reinterpret_cast<Svc*>(svchp);
    if (!svc || svc->type != OCI_HTYPE_SVCCTX)
        return OCI_INVALID_HANDLE;
    // Statements can only be prepared on a service context whose session has begun.
    if (!svc->session || !svc->session->begun)
        return Fail(errhp, 1012, "not logged on");
    const std::string sql(reinterpret_cast<const char*>(stmttext), stmt_len);
    Stmt* stmt = nullptr;
    // A cache hit removes the entry, so the statement belongs to the caller alone until it is
    // released again.
    auto cached = svc->cache.find(sql);
    if (cached != svc->cache.end()) {
        stmt = cached->second;
        svc->cache.erase(cached);
        Log("OCIStmtPrepare2 (cached) " + sql);
    } else {
        stmt = new Stmt();
        stmt->sql = sql;
        Log("OCIStmtPrepare2 " + sql);
    }
    // Counted live on both paths, because parked statements are not counted.
    Count(1);
    // OCIStmtRelease refuses handles that were not obtained here.
    stmt->fromPrepare2 = true;
    stmt->svc = svc;
    *stmthp = reinterpret_cast<OCIStmt*>(stmt);
    return OCI_SUCCESS;
}

sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const OraText*, ub4, ub4)
{
    auto* stmt = reinterpret_cast<Stmt*>(stmthp);
    if (!IsStmt(stmt))
        return OCI_INVALID_HANDLE;
    if (!stmt->fromPrepare2)
        return Fail(errhp, 24434, "OCIStmtRelease called before OCIStmtPrepare2.");
    Log("OCIStmtRelease");
    Svc* svc = stmt->svc;
    // Into the session's cache, cleared of this use, while there is room.
    if (svc->cacheSize > 0 && svc->cache.size() < svc->cacheSize && !svc->cache.count(stmt->sql)) {
        // Binds and defines point at the caller's buffers from this use, and the script is dropped
        // so that a later prepare cannot fetch stale rows.
        stmt->binds.clear();
        stmt->defines.clear();
        stmt->executed = false;
        stmt->script.reset();
        svc->cache[stmt->sql] = stmt;
        // Balances the Count(1) in OCIStmtPrepare2 while the statement sits in the cache.
        Count(-1);
        return OCI_SUCCESS;
    }
    FreeStatement(stmt);
    return OCI_SUCCESS;
}

sword OCIBindByName(OCIStmt* stmtp, OCIBind** bindpp, OCIError* errhp, const OraText* placeholder, sb4 placeh_len,
                    void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2*, ub4 maxarr_len,
                    ub4* curelep, ub4 mode)
{
    auto* stmt = reinterpret_cast<Stmt*>(stmtp);
    if (!IsStmt(stmt))
        return OCI_INVALID_HANDLE;
    const std::string key = KeyOf(std::string(reinterpret_cast<const char*>(placeholder), static_cast<size_t>(placeh_len)));
    const auto names = Placeholders(stmt->sql);
    // The name must occur in the statement text outside quotes; otherwise the call fails with
    // 1036.
    if (std::find(names.begin(), names.end(), key) == names.end())
        return Fail(errhp, 1036, "illegal variable name/number");
    // Rebinding a name reuses its Bind, so the handle returned earlier stays valid and sees the
    // new buffers.
    Bind* b = FindBind(stmt, key);
    if (!b) {
        stmt->binds.push_back(std::make_unique<Bind>());
        b = stmt->binds.back().get();
    }
    b->name = key;
    // Only pointers are stored, so the caller's value, indicator, length and count buffers must
    // stay valid through execute, and through fetch for out binds.
    b->value = valuep;
    b->size = value_sz;
    b->dty = dty;
    b->ind = static_cast<sb2*>(indp);
    b->alen = alenp;
    // A nonzero maxElements marks an array bind, which execute does not log and the DBMS_OUTPUT
    // handler treats as the line buffer.
    b->maxElements = maxarr_len;
    b->currentElements = curelep;
    b->mode = mode;
    *bindpp = reinterpret_cast<OCIBind*>(b);
    return OCI_SUCCESS;
}

sword OCIBindDynamic(OCIBind* bindp, OCIError*, void* ictxp, OCICallbackInBind icbfp, void* octxp,
                     OCICallbackOutBind ocbfp)
{
    auto* b = reinterpret_cast<Bind*>(bindp);
    // Only the handle type is checked, not the magic value. The callbacks are used in
    // OCIStmtExecute for OCI_DATA_AT_EXEC binds.
    if (!b || b->type != OCI_HTYPE_BIND)
        return OCI_INVALID_HANDLE;
    b->inContext = ictxp;
    b->inCallback = icbfp;
    b->outContext = octxp;
    b->outCallback = ocbfp;
    return OCI_SUCCESS;
}

sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position, void* valuep, sb4 value_sz,
                     ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4 mode)
{
    auto* stmt = reinterpret_cast<Stmt*>(stmtp);
    if (!IsStmt(stmt))
        return OCI_INVALID_HANDLE;
    // A script must already be attached, which OCIStmtExecute does on success. Positions are
    // 1-based up to the script's column count.
    if (!stmt->script || position < 1 || position > stmt->script->columns.size())
        return Fail(errhp, 1007, "variable not in select list");
    // Each call adds a new Define; if a position is defined twice, DefineAt finds the first one.
    auto d = std::make_unique<Define>();
    d->position = position;
    d->value = valuep;
    d->size = value_sz;
    d->dty = dty;
    d->ind = static_cast<sb2*>(indp);
    d->rlen = rlenp;
    d->rcode = rcodep;
    d->mode = mode;
    // The owner lets OCIStmtSetPieceInfo get from a define handle back to its statement.
    d->owner = stmt;
    *defnpp = reinterpret_cast<OCIDefine*>(d.get());
    stmt->defines.push_back(std::move(d));
    return OCI_SUCCESS;
}

sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4, const OCISnapshot*,
                     OCISnapshot*, ub4 mode)
{
    auto* stmt = reinterpret_cast<Stmt*>(stmtp);
    auto* svc = reinterpret_cast<Svc*>(svchp);
    if (!IsStmt(stmt) || !svc || svc->type != OCI_HTYPE_SVCCTX)
        return OCI_INVALID_HANDLE;
    Log("OCIStmtExecute " + stmt->sql + " iters=" + std::to_string(iters) + " mode=" + std::to_string(mode));
    // Logs scalar binds only; data-at-exec binds have no buffer yet and array binds are skipped.
    for (auto& b : stmt->binds)
        if (b->mode != OCI_DATA_AT_EXEC && b->maxElements == 0)
            Log("  :" + b->name + " = " + BindText(*b));
    stmt->svc = svc;
    // Reset before any check, so a failed execute leaves the statement unexecuted with zero rows
    // and no error offset.
    stmt->executed = false;
    stmt->errorOffset = 0;
    stmt->rowCount = 0;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        // A lost connection fails every execute with 3113.
        if (s.lost)
            return Fail(errhp, 3113, "end-of-file on communication channel");
    }
    ub2 type = 0;
    // Only queries may run with zero iterations.
    OCIAttrGet(stmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, errhp);
    if (type != OCI_STMT_SELECT && iters == 0)
        return Fail(errhp, 24333, "zero iteration count");
    // DBMS_OUTPUT blocks are answered without a script and without checking that every placeholder
    // is bound.
    if (RunOutputPackage(stmt))
        return OCI_SUCCESS;
    auto script = FindScript(stmt->sql);
    if (!script)
        return Fail(errhp, 900, "ocistub: no script answers " + stmt->sql);
    // Every placeholder in the text needs a bind, or the call fails with 1008.
    for (const std::string& name : Placeholders(stmt->sql))
        if (!FindBind(stmt, name))
            return Fail(errhp, 1008, "not all variables bound");
    // A blocking script waits for a break before its failure or out values take effect.
    if (script->block) {
        const sword rc = Block(stmt, errhp);
        if (rc != OCI_SUCCESS)
            return rc;
    }
    if (script->failCode) {
        // The script's failure offset counts characters and is turned into a byte offset. For
        // example, in "SELECT é FROM" character 8 is the space after é, which starts at byte 9
        // because é takes two bytes.
        stmt->errorOffset = static_cast<ub2>(Utf8Offset(stmt->sql, static_cast<size_t>(script->failOffset)));
        return Fail(errhp, script->failCode, script->failMessage);
    }
    for (auto& b : stmt->binds) {
        // For a data-at-exec bind, the in callback is called once, then the out callback once per
        // returning value. Each value is written into the buffer that callback hands back, with
        // *lengthp as its capacity and then its written length.
        if (b->mode == OCI_DATA_AT_EXEC) {
            if (!b->inCallback || !b->outCallback)
                return Fail(errhp, 24369, "required callbacks not registered for one or more bind handles");
            void* buffer = nullptr;
            ub4 length = 0;
            ub1 piece = OCI_ONE_PIECE;
            void* ind = nullptr;
            b->inCallback(b->inContext, reinterpret_cast<OCIBind*>(b.get()), 0, 0, &buffer, &length, &piece, &ind);
            const auto returned = script->returning.find(b->name);
            const std::vector<Cell> none;
            const auto& values = returned == script->returning.end() ? none : returned->second;
            // A bind with no returning entry in the script gets zero rows and no out callbacks.
            b->rowsReturned = static_cast<ub4>(values.size());
            for (ub4 i = 0; i < values.size(); ++i) {
                ub4* lengthp = nullptr;
                ub2* code = nullptr;
                if (b->outCallback(b->outContext, reinterpret_cast<OCIBind*>(b.get()), 0, i, &buffer, &lengthp,
                                   &piece, &ind, &code) != OCI_CONTINUE)
                    return Fail(errhp, 24343, "user defined callback error");
                if (!WriteValue(errhp, nullptr, values[i], b->dty, buffer, static_cast<sb4>(*lengthp), 0,
                                static_cast<sb2*>(ind), nullptr, lengthp))
                    return OCI_ERROR;
            }
            // The row count comes from the returning rows; with several such binds the last one
            // sets it, and an explicit affected count from the script overrides it later.
            stmt->rowCount = b->rowsReturned;
            continue;
        }
        const auto cursor = script->outCursors.find(b->name);
        // A ref-cursor bind's value holds the cursor handle. The cursor gets the script that
        // outCursors names by 1-based index, or stays unexecuted when none is listed.
        if (b->dty == SQLT_RSET) {
            auto* handle = *static_cast<Stmt**>(b->value);
            State& s = TheState();
            std::lock_guard<std::mutex> lock(s.mutex);
            handle->script = cursor == script->outCursors.end() ? nullptr : s.scripts[static_cast<size_t>(cursor->second - 1)];
            handle->executed = handle->script != nullptr;
            handle->position = 0;
            continue;
        }
        // Other binds receive an out value only if the script lists one; otherwise their buffers
        // are left as they were.
        const auto out = script->outBinds.find(b->name);
        if (out != script->outBinds.end() &&
            !WriteValue(errhp, nullptr, out->second, b->dty, b->value, b->size, 0, b->ind, b->alen, nullptr))
            return OCI_ERROR;
    }
    if (script->affectedSet)
        stmt->rowCount = script->affected;
    stmt->script = script;
    stmt->executed = true;
    // Absolute fetches are allowed only when the statement was executed with
    // OCI_STMT_SCROLLABLE_READONLY.
    stmt->scrollable = (mode & OCI_STMT_SCROLLABLE_READONLY) != 0;
    // Position 0 means before the first row, so the first FETCH_NEXT starts at row 1.
    stmt->position = 0;
    stmt->rowsFetched = 0;
    stmt->pieceActive = false;
    return OCI_SUCCESS;
}

namespace {

// Maps a 0-based column to the first define at the matching 1-based position.
Define* DefineAt(Stmt* stmt, size_t column)
{
    for (auto& d : stmt->defines)
        if (d->position == column + 1)
            return d.get();
    return nullptr;
}

// The next LONG column of the row, from `column` on, that has a value to hand out in pieces.
bool NextPieceColumn(Stmt* stmt, size_t column, size_t& found)
{
    // pieceRow is 1-based. Columns with no define or with a define that is not dynamic are
    // skipped, and a NULL LONG value gets a -1 indicator instead of being streamed.
    const auto& row = stmt->script->rows[static_cast<size_t>(stmt->pieceRow - 1)];
    for (size_t c = column; c < row.size(); ++c) {
        Define* d = DefineAt(stmt, c);
        if (!d || d->mode != OCI_DYNAMIC_FETCH)
            continue;
        if (row[c].null) {
            if (d->ind)
                d->ind[0] = -1;
            continue;
        }
        found = c;
        return true;
    }
    return false;
}

sword WriteRow(Stmt* stmt, OCIError* err, long row, ub4 index)
{
    // Writes every column of the 1-based row except LONG ones into element `index` of each
    // define's buffer.
    const auto& cells = stmt->script->rows[static_cast<size_t>(row - 1)];
    for (size_t c = 0; c < stmt->script->columns.size(); ++c) {
        Define* d = DefineAt(stmt, c);
        if (!d || d->mode == OCI_DYNAMIC_FETCH)
            continue;
        // A script row shorter than the column list passes a default Cell for the missing columns.
        const Cell cell = c < cells.size() ? cells[c] : Cell();
        if (!WriteValue(err, &stmt->script->columns[c], cell, d->dty, d->value, d->size, index, d->ind, d->rlen, nullptr))
            return OCI_ERROR;
    }
    return OCI_SUCCESS;
}

}  // namespace

sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 fetchOffset, ub4)
{
    auto* stmt = reinterpret_cast<Stmt*>(stmthp);
    if (!IsStmt(stmt))
        return OCI_INVALID_HANDLE;
    // Calls that continue a piecewise fetch are not logged.
    if (!stmt->pieceActive)
        Log("OCIStmtFetch2 rows=" + std::to_string(nrows) + " orientation=" + std::to_string(orientation) +
            " offset=" + std::to_string(fetchOffset));
    if (!stmt->executed || !stmt->script)
        return Fail(errhp, 24338, "statement handle not executed");
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.lost)
            return Fail(errhp, 3113, "end-of-file on communication channel");
    }
    Script& script = *stmt->script;
    if (stmt->pieceActive) {
        // The buffer of the last OCIStmtSetPieceInfo takes the next piece.
        if (!stmt->pieceBuffer)
            return Fail(errhp, 24301, "ocistub: OCIStmtSetPieceInfo was not called");
        const std::string& value = script.rows[static_cast<size_t>(stmt->pieceRow - 1)][stmt->pieceColumn].text;
        Define* d = DefineAt(stmt, stmt->pieceColumn);
        const std::string bytes = d->dty == SQLT_LBI ? HexDecode(value) : value;
        // Copies at most the caller's buffer length and reports the actual count back through the
        // same pointer. For example, a 10-byte value with a 4-byte buffer comes out as pieces of
        // 4, 4 and 2, with OCI_NEED_DATA after the first two.
        const size_t n = std::min<size_t>(*stmt->pieceLength, bytes.size() - stmt->pieceOffset);
        std::memcpy(stmt->pieceBuffer, bytes.data() + stmt->pieceOffset, n);
        *stmt->pieceLength = static_cast<ub4>(n);
        if (stmt->pieceInd)
            *stmt->pieceInd = 0;
        stmt->pieceOffset += n;
        if (stmt->pieceOffset < bytes.size())
            return OCI_NEED_DATA;
        size_t next = 0;
        // When a column is finished, the next LONG column with a value in the same row starts at
        // offset 0.
        if (NextPieceColumn(stmt, stmt->pieceColumn + 1, next)) {
            stmt->pieceColumn = next;
            stmt->pieceOffset = 0;
            return OCI_NEED_DATA;
        }
        // After the last piece, the other columns of that row are written and the fetch counts one
        // row.
        stmt->pieceActive = false;
        stmt->rowsFetched = 1;
        return WriteRow(stmt, errhp, stmt->pieceRow, 0);
    }
    const long total = static_cast<long>(script.rows.size());
    long start = 0;
    // NEXT continues after the current position and ABSOLUTE needs a scrollable statement; any
    // other orientation fails.
    if (orientation == OCI_FETCH_NEXT)
        start = stmt->position + 1;
    else if (orientation == OCI_FETCH_ABSOLUTE && stmt->scrollable)
        start = fetchOffset;
    else
        return Fail(errhp, 24391, "invalid fetch operation");
    stmt->rowsFetched = 0;
    // A nonnegative fetchFailAfter delivers rows up to that row and then fails. For example, with
    // fetchFailAfter 3 and nrows 2, the calls return rows 1-2, then row 3 alone, then the scripted
    // error.
    if (script.fetchFailAfter >= 0 && start > script.fetchFailAfter)
        return Fail(errhp, script.fetchFailCode, script.fetchFailMessage);
    long last = std::min<long>(total, start + static_cast<long>(nrows) - 1);
    if (script.fetchFailAfter >= 0)
        last = std::min<long>(last, script.fetchFailAfter);
    // A start outside the rows returns OCI_NO_DATA with rowsFetched already zero.
    if (start < 1 || start > total) {
        return OCI_NO_DATA;
    }
    bool hasLong = false;
    for (auto& d : stmt->defines)
        hasLong = hasLong || d->mode == OCI_DYNAMIC_FETCH;
    // With any LONG define, only one row is fetched per call, and the position advances before the
    // pieces are handed out.
    if (hasLong) {
        if (nrows != 1)
            return Fail(errhp, 24345, "ocistub: LONG columns are fetched one row at a time");
        stmt->position = start;
        stmt->pieceRow = start;
        size_t column = 0;
        if (NextPieceColumn(stmt, 0, column)) {
            stmt->pieceActive = true;
            stmt->pieceColumn = column;
            stmt->pieceOffset = 0;
            // The buffer is cleared so that a fetch without a fresh OCIStmtSetPieceInfo fails
            // rather than writing into the previous column's buffer.
            stmt->pieceBuffer = nullptr;
            return OCI_NEED_DATA;
        }
        stmt->rowsFetched = 1;
        return WriteRow(stmt, errhp, start, 0);
    }
    for (long row = start; row <= last; ++row)
        if (WriteRow(stmt, errhp, row, static_cast<ub4>(row - start)) != OCI_SUCCESS)
            return OCI_ERROR;
    stmt->rowsFetched = static_cast<ub4>(last - start + 1);
    stmt->position = last;
    // OCI_NO_DATA signals a short final batch that reached the last row; rowsFetched still counts
    // what was delivered. For example, with 5 rows, position 3 and nrows 10, rows 4-5 are written,
    // rowsFetched is 2, and the call returns OCI_NO_DATA.
    return last - start + 1 < static_cast<long>(nrows) && last == total ? OCI_NO_DATA : OCI_SUCCESS;
}

sword OCIStmtGetPieceInfo(const OCIStmt* stmtp, OCIError* errhp, void** hndlpp, ub4* typep, ub1* in_outp, ub4* iterp,
                          ub4* idxp, ub1* piecep)
{
    auto* stmt = reinterpret_cast<const Stmt*>(stmtp);
    if (!IsStmt(stmt))
        return OCI_INVALID_HANDLE;
    // Piece information exists only while a piecewise fetch is in progress.
    if (!stmt->pieceActive)
        return Fail(errhp, 24302, "host connection in use by another thread");
    // Hands back the define of the current LONG column; the caller passes it to
    // OCIStmtSetPieceInfo.
    for (auto& d : stmt->defines)
        if (d->position == stmt->pieceColumn + 1)
            *hndlpp = d.get();
    *typep = OCI_HTYPE_DEFINE;
    *in_outp = 1;  // an output piece
    *iterp = 0;
    *idxp = 0;
    *piecep = stmt->pieceOffset == 0 ? OCI_FIRST_PIECE : OCI_NEXT_PIECE;
    return OCI_SUCCESS;
}

sword OCIStmtSetPieceInfo(void* hndlp, ub4 type, OCIError* errhp, const void* bufp, ub4* alenp, ub1, const void* indp,
                          ub2*)
{
    auto* d = static_cast<Define*>(hndlp);
    // Only define handles are accepted, checked by magic value and type.
    if (type != OCI_HTYPE_DEFINE || !d || d->magic != 0x0C1D5EED || d->type != OCI_HTYPE_DEFINE)
        return OCI_INVALID_HANDLE;
    // The buffer must be non-null and have a nonzero length, since that length is the capacity of
    // the next piece.
    if (!bufp || !alenp || *alenp == 0)
        return Fail(errhp, 24301, "ocistub: piece buffer missing");
    Stmt* stmt = d->owner;
    // Only the caller's pointers are kept. The next OCIStmtFetch2 writes into them, and alenp
    // serves as capacity going in and as the length written coming out.
    stmt->pieceBuffer = const_cast<void*>(bufp);
    stmt->pieceLength = alenp;
    stmt->pieceInd = static_cast<sb2*>(const_cast<void*>(indp));
    return OCI_SUCCESS;
}
