// The part of the Oracle Call Interface this backend calls: types, constants and entry
// points, declared by us from Oracle's public OCI reference. The client library is loaded
// at run time (OciLibrary), so nothing here links against it. Plain C++, no toolkit, so
// that the test stub of the client library can share the declarations.
#pragma once
#include <cstddef>
#include <cstdint>

namespace oci {

using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using oraub8 = std::uint64_t;
using sword = int;
using boolean = int;
using OraText = unsigned char;
using OCIDuration = ub2;

// Opaque handles and descriptors.
struct OCIEnv;
// Declared and never defined, these types exist only as distinct pointer targets: a handle can't
// be dereferenced or copied, and passing an OCIError* where an OCISvcCtx* is wanted fails to
// compile, while calls taking void* accept any of them.
struct OCIError;
struct OCISvcCtx;
struct OCIServer;
struct OCISession;
struct OCIStmt;
struct OCIBind;
struct OCIDefine;
struct OCIParam;
struct OCISnapshot;
// One locator type serves CLOB, BLOB and BFILE values; which one it is follows from the descriptor
// type it was allocated with, OCI_DTYPE_LOB or OCI_DTYPE_FILE.
struct OCILobLocator;
// Allocated as a descriptor of one of the three OCI_DTYPE_TIMESTAMP types, which fixes whether a
// time zone is kept.
struct OCIDateTime;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
// A success that also left a diagnostic record, so a test for exactly OCI_SUCCESS would treat it
// as a failure.
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
// Returned by a fetch once no rows remain; it is not an error.
constexpr sword OCI_NO_DATA = 100;
constexpr sword OCI_ERROR = -1;
constexpr sword OCI_INVALID_HANDLE = -2;
// Returned by execute when a bind in OCI_DATA_AT_EXEC mode needs its next piece, which is then
// answered through OCIStmtGetPieceInfo and OCIStmtSetPieceInfo.
constexpr sword OCI_NEED_DATA = 99;
constexpr sword OCI_STILL_EXECUTING = -3123;
// An sb4 because callbacks return it rather than the library: an in or out bind callback that
// returns it lets the operation go on.
constexpr sb4 OCI_CONTINUE = -24200;

// Modes.
constexpr ub4 OCI_DEFAULT = 0x00;
// Asks OCIEnvNlsCreate for an environment whose handles may be used from several threads.
constexpr ub4 OCI_THREADED = 0x01;
constexpr ub4 OCI_SYSDBA = 0x02;
constexpr ub4 OCI_SYSOPER = 0x04;
constexpr ub4 OCI_AUTH = 0x08;
// A session mode that enables the statement cache drawn on by OCIStmtPrepare2 and OCIStmtRelease;
// its size is set with OCI_ATTR_STMTCACHESIZE.
constexpr ub4 OCI_STMT_CACHE = 0x40;
// Equal to OCI_AUTH, but a mode is read only by the call it is passed to: this one is an
// OCIStmtExecute mode that a later OCIStmtFetch2 with OCI_FETCH_ABSOLUTE requires.
constexpr ub4 OCI_STMT_SCROLLABLE_READONLY = 0x08;
// 0x02 also means OCI_SYSDBA and OCI_DYNAMIC_FETCH; OCIBindByName, OCIDefineByPos and
// OCISessionBegin each give it their own sense.
constexpr ub4 OCI_DATA_AT_EXEC = 0x02;
constexpr ub4 OCI_DYNAMIC_FETCH = 0x02;
// Credential kind for OCISessionBegin: user name and password are taken from the session handle's
// OCI_ATTR_USERNAME and OCI_ATTR_PASSWORD.
constexpr ub4 OCI_CRED_RDBMS = 1;
// The language argument of OCIStmtPrepare2.
constexpr ub4 OCI_NTV_SYNTAX = 1;

// Character sets: every text crosses the interface as UTF-8.
constexpr ub2 OCI_AL32UTF8 = 873;
// Character set forms, matching the ub1 csfrm of the LOB calls and OCI_ATTR_CHARSET_FORM; NCHAR
// marks national character columns and binds.
constexpr ub1 SQLCS_IMPLICIT = 1;
constexpr ub1 SQLCS_NCHAR = 2;

// Handle types.
constexpr ub4 OCI_HTYPE_ENV = 1;
// A handle must be freed, and have its attributes read or set, with the same type code it was
// allocated with; the library does not work the type out from the pointer.
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_BIND = 5;
constexpr ub4 OCI_HTYPE_DEFINE = 6;
// Server and session handles are attached to a service context through OCI_ATTR_SERVER and
// OCI_ATTR_SESSION.
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;

// Descriptor types.
constexpr ub4 OCI_DTYPE_LOB = 50;
constexpr ub4 OCI_DTYPE_PARAM = 53;
// A BFILE locator: the same OCILobLocator type, opened with OCILobFileOpen before it is read.
constexpr ub4 OCI_DTYPE_FILE = 56;
// Plain timestamp, with time zone, and with local time zone, in that order.
constexpr ub4 OCI_DTYPE_TIMESTAMP = 68;
constexpr ub4 OCI_DTYPE_TIMESTAMP_TZ = 69;
constexpr ub4 OCI_DTYPE_TIMESTAMP_LTZ = 70;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;      // ub2, describe
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;      // ub2, describe
constexpr ub4 OCI_ATTR_NAME = 4;           // text, describe
constexpr ub4 OCI_ATTR_PRECISION = 5;      // sb2, describe
constexpr ub4 OCI_ATTR_SCALE = 6;          // sb1, describe
constexpr ub4 OCI_ATTR_IS_NULL = 7;        // ub1, describe
constexpr ub4 OCI_ATTR_TYPE_NAME = 8;      // text, describe
constexpr ub4 OCI_ATTR_SCHEMA_NAME = 9;    // text, describe
// Set on a service context handle, unlike OCI_ATTR_SCALE, which has the same number on a
// parameter.
constexpr ub4 OCI_ATTR_SERVER = 6;
constexpr ub4 OCI_ATTR_SESSION = 7;
// Number of rows processed so far by a statement; it shares 9 with OCI_ATTR_SCHEMA_NAME of a
// describe.
constexpr ub4 OCI_ATTR_ROW_COUNT = 9;      // ub4
// Rows the client fetches ahead of the calls that ask for them.
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11; // ub4
// On a statement after execute or describe, the number of select-list columns, each then got with
// OCIParamGet by position 1 up to this count.
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;   // ub4
constexpr ub4 OCI_ATTR_USERNAME = 22;
// Credentials read by OCISessionBegin with OCI_CRED_RDBMS.
constexpr ub4 OCI_ATTR_PASSWORD = 23;
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;     // ub2
constexpr ub4 OCI_ATTR_CHARSET_FORM = 32;  // ub1, describe
constexpr ub4 OCI_ATTR_ROWS_RETURNED = 42; // ub4, bind of a RETURNING clause
// Where in the statement text the parse error lies, to point at the failing token.
constexpr ub4 OCI_ATTR_PARSE_ERROR_OFFSET = 129;  // ub2
constexpr ub4 OCI_ATTR_STMTCACHESIZE = 176;       // ub4
constexpr ub4 OCI_ATTR_ROWS_FETCHED = 197;        // ub4
// Size in characters, where OCI_ATTR_DATA_SIZE counts bytes.
constexpr ub4 OCI_ATTR_CHAR_SIZE = 286;           // ub2, describe

// Statement types (OCI_ATTR_STMT_TYPE); the same numbers as dbdriver::StatementType.
constexpr ub2 OCI_STMT_SELECT = 1;
constexpr ub2 OCI_STMT_UPDATE = 2;
constexpr ub2 OCI_STMT_DELETE = 3;
constexpr ub2 OCI_STMT_INSERT = 4;
constexpr ub2 OCI_STMT_CREATE = 5;
constexpr ub2 OCI_STMT_DROP = 6;
constexpr ub2 OCI_STMT_ALTER = 7;
// BEGIN and DECLARE both open a PL/SQL block.
constexpr ub2 OCI_STMT_BEGIN = 8;
constexpr ub2 OCI_STMT_DECLARE = 9;

// Fetch orientations.
constexpr ub2 OCI_FETCH_NEXT = 0x02;
constexpr ub2 OCI_FETCH_ABSOLUTE = 0x20;

// Pieces of a piecewise operation.
constexpr ub1 OCI_ONE_PIECE = 0;
constexpr ub1 OCI_FIRST_PIECE = 1;
constexpr ub1 OCI_NEXT_PIECE = 2;
constexpr ub1 OCI_LAST_PIECE = 3;

// LOBs.
constexpr ub1 OCI_TEMP_BLOB = 1;
constexpr ub1 OCI_TEMP_CLOB = 2;
// A temporary LOB created with this duration lives until OCILobFreeTemporary or the end of the
// session.
constexpr OCIDuration OCI_DURATION_SESSION = 10;
// The mode of OCILobFileOpen; a file opened this way is closed again with OCILobFileClose.
constexpr ub1 OCI_FILE_READONLY = 1;

// External data types (SQLT codes) and the describe codes of the server's types.
constexpr ub2 SQLT_CHR = 1;
// NUMBER in the server's internal format; SQLT_VNU is the same with a leading length byte.
constexpr ub2 SQLT_NUM = 2;
constexpr ub2 SQLT_INT = 3;
// Null-terminated string, where SQLT_CHR carries its length separately and SQLT_AFC is
// blank-padded fixed CHAR.
constexpr ub2 SQLT_STR = 5;
constexpr ub2 SQLT_VNU = 6;
constexpr ub2 SQLT_LNG = 8;
constexpr ub2 SQLT_RID = 11;
// The server's 7-byte DATE format.
constexpr ub2 SQLT_DAT = 12;
// SQLT_BFLOAT and SQLT_BDOUBLE are the external types of a bind or define; 100 and 101 are how
// describe reports BINARY_FLOAT and BINARY_DOUBLE columns.
constexpr ub2 SQLT_BFLOAT = 21;
constexpr ub2 SQLT_BDOUBLE = 22;
constexpr ub2 SQLT_BIN = 23;
constexpr ub2 SQLT_LBI = 24;
constexpr ub2 SQLT_IROWID = 69;   // ROWID as the server describes it
constexpr ub2 SQLT_AFC = 96;
constexpr ub2 SQLT_IBFLOAT = 100;
constexpr ub2 SQLT_IBDOUBLE = 101;
constexpr ub2 SQLT_CUR = 102;
constexpr ub2 SQLT_RDD = 104;
constexpr ub2 SQLT_NTY = 108;
constexpr ub2 SQLT_REF = 110;
constexpr ub2 SQLT_IREF = 111;
// LOB columns are fetched into locators of OCI_DTYPE_LOB, and BFILEs (SQLT_BFILEE) into
// OCI_DTYPE_FILE ones.
constexpr ub2 SQLT_CLOB = 112;
constexpr ub2 SQLT_BLOB = 113;
constexpr ub2 SQLT_BFILEE = 114;
constexpr ub2 SQLT_CFILEE = 115;
constexpr ub2 SQLT_RSET = 116;
constexpr ub2 SQLT_NCO = 122;
constexpr ub2 SQLT_ITIMESTAMP = 180;      // describe codes of the datetime types
constexpr ub2 SQLT_ITIMESTAMP_TZ = 181;
constexpr ub2 SQLT_IINTERVAL_YM = 182;
constexpr ub2 SQLT_IINTERVAL_DS = 183;
// The types used for binds and defines through OCIDateTime descriptors, where 180 to 183 are what
// describe reports.
constexpr ub2 SQLT_TIMESTAMP = 187;
constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
constexpr ub2 SQLT_INTERVAL_YM = 189;
constexpr ub2 SQLT_INTERVAL_DS = 190;
constexpr ub2 SQLT_UROWID = 208;
// Describe code for TIMESTAMP WITH LOCAL TIME ZONE; 232 is its bind and define form.
constexpr ub2 SQLT_ITIMESTAMP_LTZ = 231;
constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;

// Callbacks of dynamic binds (RETURNING ... INTO) and of LOB streaming (unused: null).
using OCICallbackInBind = sb4 (*)(void* ictxp, OCIBind* bindp, ub4 iter, ub4 index, void** bufpp,
                                  ub4* alenp, ub1* piecep, void** indp);
using OCICallbackOutBind = sb4 (*)(void* octxp, OCIBind* bindp, ub4 iter, ub4 index, void** bufpp,
                                   ub4** alenp, ub1* piecep, void** indp, ub2** rcodep);
using OCICallbackLobRead2 = sb4 (*)(void* ctxp, const void* bufp, oraub8 len, ub1 piece,
                                    void** changed_bufpp, oraub8* changed_lenp);
using OCICallbackLobWrite2 = sb4 (*)(void* ctxp, void* bufp, oraub8* lenp, ub1* piece,
                                     void** changed_bufpp, oraub8* changed_lenp);

// Entry points: X(name, return type, parameter list). The list drives the function
// pointer table below and the loader, so an entry point is named once.
#define CA_OCI_ENTRY_POINTS(X)                                                                   \
    X(OCIEnvNlsCreate, sword, (OCIEnv** envhpp, ub4 mode, void* ctxp,                            \
                               void* (*malocfp)(void*, size_t),                                  \
                               void* (*ralocfp)(void*, void*, size_t),                           \
                               void (*mfreefp)(void*, void*), size_t xtramemsz,                  \
                               void** usrmempp, ub2 charset, ub2 ncharset))                      \
    X(OCIHandleAlloc, sword, (const void* parenth, void** hndlpp, ub4 type, size_t xtramem_sz,   \
                              void** usrmempp))                                                  \
    X(OCIHandleFree, sword, (void* hndlp, ub4 type))                                             \
    X(OCIDescriptorAlloc, sword, (const void* parenth, void** descpp, ub4 type,                  \
                                  size_t xtramem_sz, void** usrmempp))                           \
    X(OCIDescriptorFree, sword, (void* descp, ub4 type))                                         \
    X(OCIAttrGet, sword, (const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep,   \
                          ub4 attrtype, OCIError* errhp))                                        \
    X(OCIAttrSet, sword, (void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size,           \
                          ub4 attrtype, OCIError* errhp))                                        \
    X(OCIParamGet, sword, (const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp,        \
                           ub4 pos))                                                             \
    X(OCIErrorGet, sword, (void* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep,          \
                           OraText* bufp, ub4 bufsiz, ub4 type))                                 \
    X(OCIServerAttach, sword, (OCIServer* srvhp, OCIError* errhp, const OraText* dblink,         \
                               sb4 dblink_len, ub4 mode))                                        \
    X(OCIServerDetach, sword, (OCIServer* srvhp, OCIError* errhp, ub4 mode))                     \
    X(OCISessionBegin, sword, (OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt,  \
                               ub4 mode))                                                        \
    X(OCISessionEnd, sword, (OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 mode))    \
    X(OCIPasswordChange, sword, (OCISvcCtx* svchp, OCIError* errhp, const OraText* user_name,    \
                                 ub4 usernm_len, const OraText* opasswd, ub4 opasswd_len,        \
                                 const OraText* npasswd, ub4 npasswd_len, ub4 mode))             \
    X(OCIStmtPrepare2, sword, (OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp,              \
                               const OraText* stmttext, ub4 stmt_len, const OraText* key,        \
                               ub4 keylen, ub4 language, ub4 mode))                              \
    X(OCIStmtRelease, sword, (OCIStmt* stmthp, OCIError* errhp, const OraText* key, ub4 keylen,  \
                              ub4 mode))                                                         \
    X(OCIStmtExecute, sword, (OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters,      \
                              ub4 rowoff, const OCISnapshot* snap_in, OCISnapshot* snap_out,     \
                              ub4 mode))                                                         \
    X(OCIStmtFetch2, sword, (OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation,       \
                             sb4 fetchOffset, ub4 mode))                                         \
    X(OCIStmtGetPieceInfo, sword, (const OCIStmt* stmtp, OCIError* errhp, void** hndlpp,         \
                                   ub4* typep, ub1* in_outp, ub4* iterp, ub4* idxp,              \
                                   ub1* piecep))                                                 \
    X(OCIStmtSetPieceInfo, sword, (void* hndlp, ub4 type, OCIError* errhp, const void* bufp,     \
                                   ub4* alenp, ub1 piece, const void* indp, ub2* rcodep))        \
    X(OCIBindByName, sword, (OCIStmt* stmtp, OCIBind** bindpp, OCIError* errhp,                  \
                             const OraText* placeholder, sb4 placeh_len, void* valuep,           \
                             sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2* rcodep,         \
                             ub4 maxarr_len, ub4* curelep, ub4 mode))                            \
    X(OCIBindDynamic, sword, (OCIBind* bindp, OCIError* errhp, void* ictxp,                      \
                              OCICallbackInBind icbfp, void* octxp, OCICallbackOutBind ocbfp))   \
    X(OCIDefineByPos, sword, (OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp,               \
                              ub4 position, void* valuep, sb4 value_sz, ub2 dty, void* indp,     \
                              ub2* rlenp, ub2* rcodep, ub4 mode))                                \
    X(OCITransCommit, sword, (OCISvcCtx* svchp, OCIError* errhp, ub4 flags))                     \
    X(OCITransRollback, sword, (OCISvcCtx* svchp, OCIError* errhp, ub4 flags))                   \
    X(OCIBreak, sword, (void* hndlp, OCIError* errhp))                                           \
    X(OCIReset, sword, (void* hndlp, OCIError* errhp))                                           \
    X(OCIPing, sword, (OCISvcCtx* svchp, OCIError* errhp, ub4 mode))                             \
    X(OCIServerVersion, sword, (void* hndlp, OCIError* errhp, OraText* bufp, ub4 bufsz,          \
                                ub1 hndltype))                                                   \
    X(OCIServerRelease, sword, (void* hndlp, OCIError* errhp, OraText* bufp, ub4 bufsz,          \
                                ub1 hndltype, ub4* version))                                     \
    X(OCIClientVersion, void, (sword* major_version, sword* minor_version, sword* update_num,    \
                               sword* patch_num, sword* port_update_num))                        \
    X(OCILobGetLength2, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp,          \
                                oraub8* lenp))                                                   \
    X(OCILobRead2, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp,               \
                           oraub8* byte_amtp, oraub8* char_amtp, oraub8 offset, void* bufp,      \
                           oraub8 bufl, ub1 piece, void* ctxp, OCICallbackLobRead2 cbfp,         \
                           ub2 csid, ub1 csfrm))                                                 \
    X(OCILobWriteAppend2, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* lobp,        \
                                  oraub8* byte_amtp, oraub8* char_amtp, void* bufp, oraub8 bufl, \
                                  ub1 piece, void* ctxp, OCICallbackLobWrite2 cbfp, ub2 csid,    \
                                  ub1 csfrm))                                                    \
    X(OCILobTrim2, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp,               \
                           oraub8 newlen))                                                       \
    X(OCILobCreateTemporary, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp,     \
                                     ub2 csid, ub1 csfrm, ub1 lobtype, boolean cache,            \
                                     OCIDuration duration))                                      \
    X(OCILobFreeTemporary, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp))      \
    X(OCILobIsTemporary, sword, (OCIEnv* envp, OCIError* errhp, OCILobLocator* locp,             \
                                 boolean* is_temporary))                                         \
    X(OCILobLocatorAssign, sword, (OCISvcCtx* svchp, OCIError* errhp,                            \
                                   const OCILobLocator* src_locp, OCILobLocator** dst_locpp))    \
    X(OCILobFileOpen, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* filep,           \
                              ub1 mode))                                                         \
    X(OCILobFileClose, sword, (OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* filep))         \
    X(OCILobFileGetName, sword, (OCIEnv* envhp, OCIError* errhp, const OCILobLocator* filep,     \
                                 OraText* dir_alias, ub2* d_length, OraText* filename,           \
                                 ub2* f_length))                                                 \
    X(OCIDateTimeConstruct, sword, (void* hndl, OCIError* err, OCIDateTime* datetime, sb2 year,  \
                                    ub1 month, ub1 day, ub1 hour, ub1 min, ub1 sec, ub4 fsec,    \
                                    OraText* timezone, size_t timezone_length))                  \
    X(OCIDateTimeGetDate, sword, (void* hndl, OCIError* err, const OCIDateTime* datetime,        \
                                  sb2* year, ub1* month, ub1* day))                              \
    X(OCIDateTimeGetTime, sword, (void* hndl, OCIError* err, OCIDateTime* datetime, ub1* hour,   \
                                  ub1* min, ub1* sec, ub4* fsec))                                \
    X(OCIDateTimeGetTimeZoneOffset, sword, (void* hndl, OCIError* err,                           \
                                            const OCIDateTime* datetime, sb1* hour, sb1* min))

// For each entry point, makes a function type named after it with an _fn suffix: X(OCIHandleFree,
// sword, (void* hndlp, ub4 type)) becomes using OCIHandleFree_fn = sword(void* hndlp, ub4 type).
#define CA_OCI_FUNCTION_TYPE(name, ret, params) using name##_fn = ret params;
CA_OCI_ENTRY_POINTS(CA_OCI_FUNCTION_TYPE)
#undef CA_OCI_FUNCTION_TYPE

// The resolved entry points of one loaded client library.
struct Api {
// Each entry point becomes a pointer member of its _fn type with the entry point's own name, so
// calls read api.OCIHandleFree(...) as on the real library; all start null and stay so until
// assigned.
#define CA_OCI_FUNCTION_POINTER(name, ret, params) name##_fn* name = nullptr;
    CA_OCI_ENTRY_POINTS(CA_OCI_FUNCTION_POINTER)
#undef CA_OCI_FUNCTION_POINTER
};

// Server release number of OCIServerRelease: major, minor and update fields.
inline int ReleaseMajor(ub4 v) { return static_cast<int>((v >> 24) & 0xFF); }
// With ReleaseMajor, the fields sit at bits 24 to 31, 20 to 23 and 12 to 19: v = 0x13105000 gives
// major 0x13 = 19 and minor 0x131 & 0x0F = 1.
inline int ReleaseMinor(ub4 v) { return static_cast<int>((v >> 20) & 0x0F); }
// For v = 0x13105000 the update field is 0x13105 & 0xFF = 5, so the release reads 19.1.5.
inline int ReleaseUpdate(ub4 v) { return static_cast<int>((v >> 12) & 0xFF); }

}  // namespace oci
