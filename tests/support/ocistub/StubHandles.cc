// Environment, handles, descriptors, attributes, errors and sessions.
#include "StubState.h"
#include <cstring>

using namespace stub;

namespace {

// Adjusts the shared count of live handles and descriptors. Each allocation here adds one and each
// free subtracts one, so the count is back at its starting value only when every allocated object
// has been freed.
void Count(int delta)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.live += delta;
}

// Accepts a pointer only when it is non-null, carries the magic value every Object is constructed
// with, and has the expected type tag. The entry points turn a false result into
// OCI_INVALID_HANDLE instead of casting the wrong object.
bool IsType(const void* p, ub4 type)
{
    return p && static_cast<const Object*>(p)->magic == 0x0C1D5EED && static_cast<const Object*>(p)->type == type;
}

// Reads the simulated lost-connection flag under the state mutex. The lock is released on return,
// so callers go on to Fail without holding it.
bool Lost()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lost;
}

sword LostError(OCIError* err)
{
    return Fail(err, 3113, "end-of-file on communication channel");
}

// Copies exactly sizeof(T) bytes into the caller's buffer, so the caller must pass storage of that
// type: Get<ub2> writes 2 bytes. sizep is optional and, when given, receives the same size.
template <class T>
sword Get(void* attributep, ub4* sizep, T value)
{
    std::memcpy(attributep, &value, sizeof value);
    if (sizep)
        *sizep = sizeof value;
    return OCI_SUCCESS;
}

// Hands back a pointer into the string, not a copy, so the text stays valid only while that string
// lives and is unchanged. sizep gets the byte length without a terminator.
sword GetText(void* attributep, ub4* sizep, const std::string& text)
{
    *static_cast<const OraText**>(attributep) = reinterpret_cast<const OraText*>(text.c_str());
    if (sizep)
        *sizep = static_cast<ub4>(text.size());
    return OCI_SUCCESS;
}

// A null pointer yields an empty string whatever n is. Otherwise exactly n bytes are taken, so the
// text need not be terminated.
std::string Text(const OraText* p, size_t n)
{
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

}  // namespace

// The allocator callbacks, context and user memory are ignored. Creation always succeeds and
// counts the environment as one live object.
sword OCIEnvNlsCreate(OCIEnv** envhpp, ub4 mode, void*, void* (*)(void*, size_t), void* (*)(void*, void*, size_t),
                      void (*)(void*, void*), size_t, void**, ub2 charset, ub2 ncharset)
{
    *envhpp = reinterpret_cast<OCIEnv*>(new Env());
    Count(1);
    Log("OCIEnvNlsCreate mode=" + std::to_string(mode) + " charset=" + std::to_string(charset) + "/" +
        std::to_string(ncharset));
    return OCI_SUCCESS;
}

// Only an environment can be the parent. Types outside the five listed return OCI_ERROR with
// nothing allocated or counted.
sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, size_t, void**)
{
    if (!IsType(parenth, OCI_HTYPE_ENV))
        return OCI_INVALID_HANDLE;
    Object* h = nullptr;
    switch (type) {
    case OCI_HTYPE_ERROR: h = new Error(); break;
    case OCI_HTYPE_SVCCTX: h = new Svc(); break;
    case OCI_HTYPE_SERVER: h = new Server(); break;
    case OCI_HTYPE_SESSION: h = new Session(); break;
    case OCI_HTYPE_STMT: h = new Stmt(); break;
    default: return OCI_ERROR;
    }
    *hndlpp = h;
    Count(1);
    return OCI_SUCCESS;
}

// The type passed must match the handle's own tag, so a statement freed as an error handle is
// refused.
sword OCIHandleFree(void* hndlp, ub4 type)
{
    if (!IsType(hndlp, type))
        return OCI_INVALID_HANDLE;
    // Statements go through FreeStatement, which does the live-count decrement itself, so this
    // path returns before the Count(-1) below.
    if (type == OCI_HTYPE_STMT) {
        FreeStatement(static_cast<Stmt*>(hndlp));
        return OCI_SUCCESS;
    }
    // Freeing a service context also frees every statement parked in its cache, keyed by SQL text,
    // before the context itself is deleted.
    if (type == OCI_HTYPE_SVCCTX)
        for (auto& [sql, stmt] : static_cast<Svc*>(hndlp)->cache) {
            Count(1);  // FreeStatement counts it out again
            FreeStatement(stmt);
        }
    delete static_cast<Object*>(hndlp);
    Count(-1);
    return OCI_SUCCESS;
}

// LOB and BFILE locators share the Lob type, and the timestamp kinds share DateTimeValue. Each
// object keeps the type it was made as, so frees and the LOB functions can tell the kinds apart.
sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, size_t, void**)
{
    if (!IsType(parenth, OCI_HTYPE_ENV))
        return OCI_INVALID_HANDLE;
    switch (type) {
    case OCI_DTYPE_LOB:
    case OCI_DTYPE_FILE: *descpp = new Lob(type); break;
    case OCI_DTYPE_TIMESTAMP:
    case OCI_DTYPE_TIMESTAMP_TZ:
    case OCI_DTYPE_TIMESTAMP_LTZ: *descpp = new DateTimeValue(type); break;
    default: return OCI_ERROR;
    }
    Count(1);
    return OCI_SUCCESS;
}

// Also frees parameter descriptors made by OCIParamGet, since those carry OCI_DTYPE_PARAM as their
// tag.
sword OCIDescriptorFree(void* descp, ub4 type)
{
    if (!IsType(descp, type))
        return OCI_INVALID_HANDLE;
    delete static_cast<Object*>(descp);
    Count(-1);
    return OCI_SUCCESS;
}

// Column metadata is only available after an execute that matched a script.
sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos)
{
    if (htype != OCI_HTYPE_STMT || !IsType(hndlp, OCI_HTYPE_STMT))
        return OCI_INVALID_HANDLE;
    const auto* stmt = static_cast<const Stmt*>(hndlp);
    if (!stmt->executed || !stmt->script)
        return Fail(errhp, 24338, "statement handle not executed");
    // Positions are 1-based. With three scripted columns, pos 1 to 3 succeed and pos 0 or 4 fail.
    if (pos < 1 || pos > stmt->script->columns.size())
        return Fail(errhp, 24334, "no descriptor for this position");
    // The descriptor holds its own copy of the column. It must be released with OCIDescriptorFree
    // and counts as live until then.
    auto* param = new Param();
    param->column = stmt->script->columns[pos - 1];
    *parmdpp = param;
    Count(1);
    return OCI_SUCCESS;
}

sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype, OCIError* errhp)
{
    if (!IsType(trgthndlp, trghndltyp))
        return OCI_INVALID_HANDLE;
    if (trghndltyp == OCI_DTYPE_PARAM) {
        const Column& c = static_cast<const Param*>(trgthndlp)->column;
        // These strings outlive the call because GetText returns pointers into them. Being
        // thread_local, each thread's result stays valid until that thread asks for the same
        // attribute again.
        static thread_local std::string schema, type;
        switch (attrtype) {
        case OCI_ATTR_DATA_TYPE: return Get<ub2>(attributep, sizep, c.type);
        case OCI_ATTR_DATA_SIZE: return Get<ub2>(attributep, sizep, c.size);
        case OCI_ATTR_NAME: return GetText(attributep, sizep, c.name);
        case OCI_ATTR_PRECISION: return Get<sb2>(attributep, sizep, c.precision);
        case OCI_ATTR_SCALE: return Get<sb1>(attributep, sizep, c.scale);
        // Every described column reports itself as nullable.
        case OCI_ATTR_IS_NULL: return Get<ub1>(attributep, sizep, 1);
        case OCI_ATTR_CHARSET_FORM: return Get<ub1>(attributep, sizep, c.charsetForm);
        // Character length is reported only for columns with a nonzero charset form; others give
        // 0.
        case OCI_ATTR_CHAR_SIZE: return Get<ub2>(attributep, sizep, c.charsetForm ? c.size : 0);
        // typeName is split at its first dot: "HR.ADDR_T" gives schema "HR", and a name with no
        // dot gives an empty schema.
        case OCI_ATTR_SCHEMA_NAME:
            schema = c.typeName.substr(0, c.typeName.find('.') == std::string::npos ? 0 : c.typeName.find('.'));
            return GetText(attributep, sizep, schema);
        // Takes the part after the first dot, or the whole name when there is none, so "HR.ADDR_T"
        // gives "ADDR_T".
        case OCI_ATTR_TYPE_NAME:
            type = c.typeName.substr(c.typeName.find('.') == std::string::npos ? 0 : c.typeName.find('.') + 1);
            return GetText(attributep, sizep, type);
        default: return Fail(errhp, 24315, "illegal attribute type");
        }
    }
    if (trghndltyp == OCI_HTYPE_STMT) {
        const auto* stmt = static_cast<const Stmt*>(trgthndlp);
        switch (attrtype) {
        case OCI_ATTR_STMT_TYPE: {
            // The type comes from the first keyword after leading blanks and opening parentheses,
            // compared after Upper. For example, "  (select 1 from dual)" gives OCI_STMT_SELECT,
            // as does a WITH query. Text matching no keyword reports 0.
            static const std::pair<const char*, ub2> kWords[] = {
                {"SELECT", OCI_STMT_SELECT}, {"WITH", OCI_STMT_SELECT}, {"UPDATE", OCI_STMT_UPDATE},
                {"DELETE", OCI_STMT_DELETE}, {"INSERT", OCI_STMT_INSERT}, {"CREATE", OCI_STMT_CREATE},
                {"DROP", OCI_STMT_DROP},     {"ALTER", OCI_STMT_ALTER},   {"BEGIN", OCI_STMT_BEGIN},
                {"DECLARE", OCI_STMT_DECLARE}, {"MERGE", 16}};
            const std::string text = Upper(stmt->sql);
            const size_t start = text.find_first_not_of(" \t\r\n(");
            ub2 type = 0;
            // The loop does not stop at a match, so a later matching entry overrides an earlier
            // one.
            for (const auto& [word, code] : kWords)
                if (start != std::string::npos && text.compare(start, strlen(word), word) == 0)
                    type = code;
            return Get<ub2>(attributep, sizep, type);
        }
        case OCI_ATTR_ROW_COUNT: return Get<ub4>(attributep, sizep, stmt->rowCount);
        case OCI_ATTR_ROWS_FETCHED: return Get<ub4>(attributep, sizep, stmt->rowsFetched);
        case OCI_ATTR_PARSE_ERROR_OFFSET: return Get<ub2>(attributep, sizep, stmt->errorOffset);
        case OCI_ATTR_PARAM_COUNT:
            // Asking for the column count before an execute with a matching script fails the same
            // way as OCIParamGet.
            if (!stmt->executed || !stmt->script)
                return Fail(errhp, 24338, "statement handle not executed");
            return Get<ub4>(attributep, sizep, static_cast<ub4>(stmt->script->columns.size()));
        default: return Fail(errhp, 24315, "illegal attribute type");
        }
    }
    // Bind handles answer only the returned-row count. Any other attribute or handle type falls
    // through to the illegal-attribute error.
    if (trghndltyp == OCI_HTYPE_BIND && attrtype == OCI_ATTR_ROWS_RETURNED)
        return Get<ub4>(attributep, sizep, static_cast<const Bind*>(trgthndlp)->rowsReturned);
    return Fail(errhp, 24315, "illegal attribute type");
}

// Only the attributes listed below are stored; everything else, including other service-context
// attributes, reports the illegal-attribute error.
sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype, OCIError* errhp)
{
    if (!IsType(trgthndlp, trghndltyp))
        return OCI_INVALID_HANDLE;
    if (trghndltyp == OCI_HTYPE_SVCCTX) {
        auto* svc = static_cast<Svc*>(trgthndlp);
        switch (attrtype) {
        // The server and session are stored as plain pointers and not owned, so they must outlive
        // their use through this service context.
        case OCI_ATTR_SERVER: svc->server = static_cast<Server*>(attributep); return OCI_SUCCESS;
        case OCI_ATTR_SESSION: svc->session = static_cast<Session*>(attributep); return OCI_SUCCESS;
        // Reads a ub4 from attributep; size is not consulted.
        case OCI_ATTR_STMTCACHESIZE: svc->cacheSize = *static_cast<ub4*>(attributep); return OCI_SUCCESS;
        default: break;
        }
    }
    if (trghndltyp == OCI_HTYPE_SESSION) {
        auto* session = static_cast<Session*>(trgthndlp);
        // Session text attributes are taken as exactly size bytes, not as a terminated string. The
        // user name keeps its case here and is upper-cased only when looked up.
        const std::string text(static_cast<const char*>(attributep), size);
        if (attrtype == OCI_ATTR_USERNAME) {
            session->user = text;
            return OCI_SUCCESS;
        }
        if (attrtype == OCI_ATTR_PASSWORD) {
            session->password = text;
            return OCI_SUCCESS;
        }
    }
    // Prefetch is accepted and has no effect, since rows come from the script.
    if (trghndltyp == OCI_HTYPE_STMT && attrtype == OCI_ATTR_PREFETCH_ROWS)
        return OCI_SUCCESS;
    return Fail(errhp, 24315, "illegal attribute type");
}

// Only record 1 exists. A later record, or an error handle with no message set, gives OCI_NO_DATA.
sword OCIErrorGet(void* hndlp, ub4 recordno, OraText*, sb4* errcodep, OraText* bufp, ub4 bufsiz, ub4 type)
{
    if (type != OCI_HTYPE_ERROR || !IsType(hndlp, OCI_HTYPE_ERROR))
        return OCI_INVALID_HANDLE;
    // The message is written through snprintf, so it is cut to bufsiz-1 bytes and terminated
    // whenever bufsiz is nonzero.
    const auto* e = static_cast<const Error*>(hndlp);
    if (recordno != 1 || e->message.empty())
        return OCI_NO_DATA;
    *errcodep = e->code;
    // The client library ends its messages with a line feed.
    std::snprintf(reinterpret_cast<char*>(bufp), bufsiz, "%s\n", e->message.c_str());
    return OCI_SUCCESS;
}

// Logging happens before the lock is taken because Log must not be called with the state locked.
sword OCIServerAttach(OCIServer* srvhp, OCIError* errhp, const OraText* dblink, sb4 dblink_len, ub4)
{
    if (!IsType(srvhp, OCI_HTYPE_SERVER))
        return OCI_INVALID_HANDLE;
    const std::string db = Text(dblink, static_cast<size_t>(dblink_len));
    Log("OCIServerAttach " + db);
    State& s = TheState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // A nonzero reject code in the shared state makes every attach fail with that code and
        // message, leaving the server detached.
        if (s.rejectCode)
            return Fail(errhp, s.rejectCode, s.rejectMessage);
    }
    // This flag is what OCISessionBegin and OCIPasswordChange check later.
    reinterpret_cast<Server*>(srvhp)->attached = true;
    return OCI_SUCCESS;
}

sword OCIServerDetach(OCIServer* srvhp, OCIError*, ub4)
{
    if (!IsType(srvhp, OCI_HTYPE_SERVER))
        return OCI_INVALID_HANDLE;
    Log("OCIServerDetach");
    reinterpret_cast<Server*>(srvhp)->attached = false;
    return OCI_SUCCESS;
}

// Checks a logon against the scripted users.
static sword Authenticate(OCIError* errhp, const std::string& user, const std::string& password)
{
    // An empty user table means no scripted users, and then any name and password are accepted.
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.users.empty())
        return OCI_SUCCESS;
    // Names are matched upper-cased, passwords exactly: "scott" with "tiger" finds the SCOTT
    // entry, while "TIGER" as password would be refused.
    auto it = s.users.find(Upper(user));
    if (it == s.users.end() || it->second.password != password)
        return Fail(errhp, 1017, "invalid username/password; logon denied");
    // Expiry is checked after the password, so a wrong password on an expired account still
    // reports invalid credentials.
    if (it->second.expired)
        return Fail(errhp, 28001, "the password has expired");
    return OCI_SUCCESS;
}

// The session's user and password must already be set through OCIAttrSet, and the service context
// must point to an attached server.
sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX) || !IsType(usrhp, OCI_HTYPE_SESSION))
        return OCI_INVALID_HANDLE;
    auto* svc = reinterpret_cast<Svc*>(svchp);
    auto* session = reinterpret_cast<Session*>(usrhp);
    Log("OCISessionBegin " + session->user + " credentials=" + std::to_string(credt) + " mode=" + std::to_string(mode));
    if (!svc->server || !svc->server->attached)
        return Fail(errhp, 24313, "user already authenticated");
    const sword rc = Authenticate(errhp, session->user, session->password);
    if (rc != OCI_SUCCESS)
        return rc;
    // begun is set only once authentication passes; a failed attempt leaves it unchanged.
    session->begun = true;
    return OCI_SUCCESS;
}

sword OCISessionEnd(OCISvcCtx* svchp, OCIError*, OCISession* usrhp, ub4)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX) || !IsType(usrhp, OCI_HTYPE_SESSION))
        return OCI_INVALID_HANDLE;
    Log("OCISessionEnd");
    reinterpret_cast<Session*>(usrhp)->begun = false;
    return OCI_SUCCESS;
}

// Checks the old password against the scripted users and stores the new one, clearing the expired
// flag so a later logon with it succeeds.
sword OCIPasswordChange(OCISvcCtx* svchp, OCIError* errhp, const OraText* user_name, ub4 usernm_len,
                        const OraText* opasswd, ub4 opasswd_len, const OraText* npasswd, ub4 npasswd_len, ub4 mode)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX))
        return OCI_INVALID_HANDLE;
    auto* svc = reinterpret_cast<Svc*>(svchp);
    const std::string user = Text(user_name, usernm_len);
    Log("OCIPasswordChange " + user + " mode=" + std::to_string(mode));
    if (!svc->server || !svc->server->attached || !svc->session)
        return Fail(errhp, 24309, "already connected to a server");
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Unlike Authenticate, an empty user table is not accept-all here: the user must exist.
    auto it = s.users.find(Upper(user));
    if (it == s.users.end() || it->second.password != Text(opasswd, opasswd_len))
        return Fail(errhp, 1017, "invalid username/password; logon denied");
    it->second.password = Text(npasswd, npasswd_len);
    it->second.expired = false;
    // With OCI_AUTH the change also counts as the logon and marks the session begun.
    if (mode & OCI_AUTH)
        svc->session->begun = true;
    return OCI_SUCCESS;
}

sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX))
        return OCI_INVALID_HANDLE;
    Log("OCITransCommit");
    // Lost() releases the lock before LostError runs, so the error is set without the state
    // locked.
    return Lost() ? LostError(errhp) : OCI_SUCCESS;
}

sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX))
        return OCI_INVALID_HANDLE;
    Log("OCITransRollback");
    return Lost() ? LostError(errhp) : OCI_SUCCESS;
}

sword OCIBreak(void* hndlp, OCIError*)
{
    if (!IsType(hndlp, OCI_HTYPE_SVCCTX))
        return OCI_INVALID_HANDLE;
    Log("OCIBreak");
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The flag is set under the mutex and all waiters on the changed condition are woken, so a
    // thread waiting on it re-checks and can see the break.
    static_cast<Svc*>(hndlp)->breakRequested = true;
    s.changed.notify_all();
    return OCI_SUCCESS;
}

// Only the handle is checked; nothing else changes.
sword OCIReset(void* hndlp, OCIError*)
{
    if (!IsType(hndlp, OCI_HTYPE_SERVER))
        return OCI_INVALID_HANDLE;
    Log("OCIReset");
    return OCI_SUCCESS;
}

sword OCIPing(OCISvcCtx* svchp, OCIError* errhp, ub4)
{
    if (!IsType(svchp, OCI_HTYPE_SVCCTX))
        return OCI_INVALID_HANDLE;
    Log("OCIPing");
    return Lost() ? LostError(errhp) : OCI_SUCCESS;
}

// The banner is copied cut to bufsz-1 bytes. The handle type is whatever the caller names, as long
// as the handle matches it.
sword OCIServerVersion(void* hndlp, OCIError*, OraText* bufp, ub4 bufsz, ub1 hndltype)
{
    if (!IsType(hndlp, hndltype))
        return OCI_INVALID_HANDLE;
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::snprintf(reinterpret_cast<char*>(bufp), bufsz, "%s", s.banner.c_str());
    return OCI_SUCCESS;
}

// Gives the same banner as OCIServerVersion, plus the packed release number from the shared state.
sword OCIServerRelease(void* hndlp, OCIError*, OraText* bufp, ub4 bufsz, ub1 hndltype, ub4* version)
{
    if (!IsType(hndlp, hndltype))
        return OCI_INVALID_HANDLE;
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::snprintf(reinterpret_cast<char*>(bufp), bufsz, "%s", s.banner.c_str());
    *version = s.release;
    return OCI_SUCCESS;
}

// Reports the five client version parts from the shared state, read under the lock so a concurrent
// change is seen whole.
void OCIClientVersion(sword* major_version, sword* minor_version, sword* update_num, sword* patch_num,
                      sword* port_update_num)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    *major_version = s.client[0];
    *minor_version = s.client[1];
    *update_num = s.client[2];
    *patch_num = s.client[3];
    *port_update_num = s.client[4];
}
