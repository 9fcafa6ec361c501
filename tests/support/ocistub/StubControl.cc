// The stub's state and the control entry points tests script it with.
#include "StubState.h"
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace stub {

// Holds the stub's single State and the control calls tests use to script it. Every control call
// takes the state mutex. Scripts are numbered from 1 in creation order, and each call taking a
// script number looks it up through ScriptAt. User names and the names of out binds, out cursors
// and returning columns are stored uppercased. Fail fills the error handle the backend reads, and
// ocistub_wait_blocked sleeps on the state's condition variable until an Execute counts as
// blocked.
State& TheState()
{
    // A function-local static, built on first use and shared by everyone who loaded this library
    // instance.
    static State state;
    return state;
}

void Log(const std::string& line)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.push_back(line);
}

// With a null handle only OCI_ERROR is returned. Otherwise the message gets a five-digit prefix;
// for example, code 942 gives "ORA-00942: " followed by the text.
sword Fail(OCIError* err, int code, const std::string& text)
{
    if (auto* e = reinterpret_cast<Error*>(err)) {
        e->code = code;
        char head[16];
        std::snprintf(head, sizeof head, "ORA-%05d: ", code);
        e->message = head + text;
    }
    return OCI_ERROR;
}

static std::shared_ptr<Script> ScriptAt(int id)
{
    State& s = TheState();
    // Gives null for any number outside 1 to the script count. Callers must hold the state mutex,
    // since this reads the scripts without locking.
    return id >= 1 && id <= static_cast<int>(s.scripts.size()) ? s.scripts[static_cast<size_t>(id - 1)] : nullptr;
}

static Cell CellOf(const char* text)
{
    Cell c;
    // A null pointer stands for SQL NULL, while an empty string is a non-null empty cell.
    c.null = text == nullptr;
    if (text)
        c.text = text;
    return c;
}

}  // namespace stub

using namespace stub;

// The banner, release and client version set earlier are left as they are.
void ocistub_reset(void)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scripts.clear();
    s.users.clear();
    s.rejectCode = 0;
    s.rejectMessage.clear();
    s.lost = false;
    s.outputEnabled = false;
    s.output.clear();
    s.log.clear();
    s.blocked = 0;
}

void ocistub_server(const char* banner, unsigned release)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.banner = banner;
    s.release = release;
}

void ocistub_client(int major, int minor, int update, int patch, int port)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    const int v[5] = {major, minor, update, patch, port};
    std::copy(v, v + 5, s.client);
}

void ocistub_user(const char* user, const char* password, int expired)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the user name is uppercased; the password is kept as given.
    s.users[Upper(user)] = User{password, expired != 0};
}

void ocistub_reject_attach(int code, const char* message)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rejectCode = code;
    s.rejectMessage = message;
}

void ocistub_lose_sessions(void)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lost = true;
}

int ocistub_script(const char* sql)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto script = std::make_shared<Script>();
    script->sql = sql;
    s.scripts.push_back(script);
    // The number is the size after the push, so the first script is 1, matching ScriptAt.
    script->id = static_cast<int>(s.scripts.size());
    return script->id;
}

void ocistub_column(int script, const char* name, int type, int size, int precision, int scale,
                    int charset_form, const char* type_name)
{
    // ScriptAt does not lock by itself, so the mutex is taken first.
    std::lock_guard<std::mutex> lock(TheState().mutex);
    Column c;
    c.name = name;
    c.type = static_cast<ub2>(type);
    c.size = static_cast<ub2>(size);
    c.precision = static_cast<sb2>(precision);
    c.scale = static_cast<sb1>(scale);
    c.charsetForm = static_cast<ub1>(charset_form);
    c.typeName = type_name ? type_name : "";
    ScriptAt(script)->columns.push_back(c);
}

void ocistub_row(int script, const char* const* cells, int count)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    std::vector<Cell> row;
    for (int i = 0; i < count; ++i)
        row.push_back(CellOf(cells[i]));
    ScriptAt(script)->rows.push_back(row);
}

void ocistub_fail(int script, int code, const char* message, int offset)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    auto s = ScriptAt(script);
    s->failCode = code;
    s->failMessage = message;
    s->failOffset = offset;
}

void ocistub_fetch_fail(int script, int after_rows, int code, const char* message)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    auto s = ScriptAt(script);
    s->fetchFailAfter = after_rows;
    s->fetchFailCode = code;
    s->fetchFailMessage = message;
}

void ocistub_affected(int script, unsigned rows)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    ScriptAt(script)->affected = rows;
    // affectedSet tells a scripted count of 0 apart from no count at all.
    ScriptAt(script)->affectedSet = true;
}

void ocistub_out_bind(int script, const char* name, const char* value)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    ScriptAt(script)->outBinds[Upper(name)] = CellOf(value);
}

void ocistub_out_cursor(int script, const char* name, int cursor_script)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    ScriptAt(script)->outCursors[Upper(name)] = cursor_script;
}

void ocistub_returning(int script, const char* name, const char* const* values, int count)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    // A repeated call for the same name replaces the earlier values.
    auto& cells = ScriptAt(script)->returning[Upper(name)];
    cells.clear();
    for (int i = 0; i < count; ++i)
        cells.push_back(CellOf(values[i]));
}

void ocistub_block(int script)
{
    std::lock_guard<std::mutex> lock(TheState().mutex);
    ScriptAt(script)->block = true;
}

void ocistub_output(const char* const* lines, int count)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < count; ++i)
        s.output.push_back(lines[i] ? lines[i] : "");
}

const char* ocistub_log(void)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Rebuilt on each call; the returned pointer stays valid until the next call rebuilds logText.
    s.logText.clear();
    for (const std::string& line : s.log)
        s.logText += line + "\n";
    return s.logText.c_str();
}

void ocistub_clear_log(void)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.clear();
}

int ocistub_live_handles(void)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.live;
}

int ocistub_wait_blocked(int timeout_ms)
{
    State& s = TheState();
    std::unique_lock<std::mutex> lock(s.mutex);
    // Returns 1 at once when an Execute is already blocked, and 0 once the timeout passes without
    // one.
    return s.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return s.blocked > 0; }) ? 1 : 0;
}
