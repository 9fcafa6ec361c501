// The stub client library's handles, scripts and shared state.
#pragma once
#include "OciStubControl.h"
#include "platform/oci/OciApi.h"
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#define OCISTUB_EXPORT extern "C" __attribute__((visibility("default")))

// The OCI entry points, declared with the backend's own types so both sides agree.
using namespace oci;
#define OCISTUB_DECLARE(name, ret, params) OCISTUB_EXPORT ret name params;
CA_OCI_ENTRY_POINTS(OCISTUB_DECLARE)
#undef OCISTUB_DECLARE
#define OCISTUB_DECLARE_CONTROL(ret, name, params) OCISTUB_EXPORT ret name params;
OCISTUB_CONTROL(OCISTUB_DECLARE_CONTROL)
#undef OCISTUB_DECLARE_CONTROL

namespace stub {

using namespace oci;

struct Cell {
    bool null = true;
    std::string text;
};

struct Column {
    std::string name;
    ub2 type = SQLT_CHR;
    ub2 size = 0;
    sb2 precision = 0;
    sb1 scale = 0;
    ub1 charsetForm = SQLCS_IMPLICIT;
    std::string typeName;  // SCHEMA.TYPE
};

struct Script {
    int id = 0;
    std::string sql;
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
    int failCode = 0;
    std::string failMessage;
    int failOffset = 0;
    int fetchFailAfter = -1;
    int fetchFailCode = 0;
    std::string fetchFailMessage;
    bool affectedSet = false;
    ub4 affected = 0;
    std::map<std::string, Cell> outBinds;               // by upper-case name
    std::map<std::string, int> outCursors;
    std::map<std::string, std::vector<Cell>> returning;
    bool block = false;
};

// Every handle and descriptor starts with its type, so a wrong one is caught.
struct Object {
    explicit Object(ub4 t) : type(t) {}
    virtual ~Object() = default;
    ub4 magic = 0x0C1D5EED;
    ub4 type;
};

struct Error : Object {
    Error() : Object(OCI_HTYPE_ERROR) {}
    sb4 code = 0;
    std::string message;
};

struct Env : Object {
    Env() : Object(OCI_HTYPE_ENV) {}
};

struct Server : Object {
    Server() : Object(OCI_HTYPE_SERVER) {}
    bool attached = false;
};

struct Session : Object {
    Session() : Object(OCI_HTYPE_SESSION) {}
    std::string user, password;
    bool begun = false;
};

struct Stmt;

struct Svc : Object {
    Svc() : Object(OCI_HTYPE_SVCCTX) {}
    Server* server = nullptr;
    Session* session = nullptr;
    ub4 cacheSize = 0;
    bool breakRequested = false;
    std::map<std::string, Stmt*> cache;  // released statements by text
};

struct LobData {
    std::string bytes;  // UTF-8 for CLOB
    std::string directory, name;
    bool exists = true;
};

struct Lob : Object {
    explicit Lob(ub4 t) : Object(t) {}
    int kind = 0;  // SQLT_CLOB, SQLT_BLOB, SQLT_BFILEE; 0 until filled
    ub1 charsetForm = SQLCS_IMPLICIT;
    std::shared_ptr<LobData> data;
    bool temporary = false;
    bool open = false;
};

struct DateTimeValue : Object {
    explicit DateTimeValue(ub4 t) : Object(t) {}
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ub4 fraction = 0;
    int tzHour = 0, tzMinute = 0;
};

struct Param : Object {
    Param() : Object(OCI_DTYPE_PARAM) {}
    Column column;
};

struct Bind : Object {
    Bind() : Object(OCI_HTYPE_BIND) {}
    std::string name;  // upper case, no colon
    void* value = nullptr;
    sb4 size = 0;
    ub2 dty = 0;
    sb2* ind = nullptr;
    ub2* alen = nullptr;
    ub4 maxElements = 0;
    ub4* currentElements = nullptr;
    ub4 mode = 0;
    void* inContext = nullptr;
    OCICallbackInBind inCallback = nullptr;
    void* outContext = nullptr;
    OCICallbackOutBind outCallback = nullptr;
    ub4 rowsReturned = 0;
};

struct Stmt;

struct Define : Object {
    Define() : Object(OCI_HTYPE_DEFINE) {}
    ub4 position = 0;
    void* value = nullptr;
    sb4 size = 0;
    ub2 dty = 0;
    sb2* ind = nullptr;
    ub2* rlen = nullptr;
    ub2* rcode = nullptr;
    ub4 mode = 0;
    Stmt* owner = nullptr;
};

struct Stmt : Object {
    Stmt() : Object(OCI_HTYPE_STMT) {}
    std::string sql;
    bool fromPrepare2 = false;
    Svc* svc = nullptr;
    std::shared_ptr<Script> script;
    std::vector<std::unique_ptr<Bind>> binds;
    std::vector<std::unique_ptr<Define>> defines;
    bool executed = false;
    bool scrollable = false;
    long position = 0;  // the last row handed out
    ub4 rowsFetched = 0;
    ub4 rowCount = 0;
    ub2 errorOffset = 0;
    // A LONG row in pieces: the row, the column, how much of it went out.
    bool pieceActive = false;
    long pieceRow = 0;
    size_t pieceColumn = 0;
    size_t pieceOffset = 0;
    void* pieceBuffer = nullptr;
    ub4* pieceLength = nullptr;
    sb2* pieceInd = nullptr;
};

struct User {
    std::string password;
    bool expired = false;
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Script>> scripts;
    std::map<std::string, User> users;  // by upper-case name
    int rejectCode = 0;
    std::string rejectMessage;
    bool lost = false;
    std::string banner = "Oracle Database 10g Enterprise Edition Release 10.2.0.1.0 - Production";
    ub4 release = (10u << 24) | (2u << 20) | (0u << 12) | (1u << 8);
    int client[5] = {10, 2, 0, 1, 0};
    bool outputEnabled = false;
    std::deque<std::string> output;
    std::vector<std::string> log;
    std::string logText;
    int live = 0;
    int blocked = 0;
};

State& TheState();
void Log(const std::string& line);  // state must not be locked

// Sets the error handle's error and returns OCI_ERROR.
sword Fail(OCIError* err, int code, const std::string& text);

std::string Upper(std::string s);

// Value conversions (StubValues.cc).
bool EncodeNumber(const std::string& text, unsigned char* varnum);
std::string DecodeNumber(const unsigned char* varnum);
bool ParseDate(const std::string& text, unsigned char* seven);
std::string DateText(const unsigned char* seven);
bool ParseTimestamp(const std::string& text, DateTimeValue& out);
std::string HexDecode(const std::string& hex);
std::string HexEncode(const std::string& bytes);
size_t Utf8Length(const std::string& s);
// Byte offset of the character at `chars` in UTF-8 text (the end when beyond).
size_t Utf8Offset(const std::string& s, size_t chars);

// Statements (StubStatement.cc): the handle allocation hooks of the handle functions.
void FreeStatement(Stmt* stmt);

}  // namespace stub
