/*
 * Implements server-style SQL functions as SQLite scalar functions, along with the ROWID text
 * codec. Each Fn* handler reads its sqlite3_value arguments through shared helpers that apply the
 * server's implicit conversions: CharOf for text, NumberOf for numbers, DateOf and StoredDateOf
 * for dates. It then answers through ResultText or ResultNumber, so an empty string comes back as
 * NULL and whole doubles come back as integers. Most handlers sit inside GUARD_BEGIN/GUARD_END,
 * which turn a thrown SqlError or std::exception into an SQLite error on the call.
 * RegisterOraFunctions installs every kEntries row with the Session pointer as user data, and
 * SessionOf reads it back, so that Session must stay valid while the database can run these
 * functions.
 */
#include "platform/localdb/OraFunctions.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlToken.h"
#include <wx/string.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <cwctype>

namespace localdb {

namespace {

// Sixty-four symbols, one per 6-bit digit: a character's index in this string is its digit value,
// so 'A' is 0, 'B' is 1 and '/' is 63. EncodeRowid and DecodeRowid both rely on this order.
const char kRowidAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The pointer comes from the user data given to sqlite3_create_function_v2 in
// RegisterOraFunctions, so every registered function can reach its Session this way.
Session& SessionOf(sqlite3_context* ctx) { return *static_cast<Session*>(sqlite3_user_data(ctx)); }

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool IsNumeric(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// sqlite3_value_bytes is read after sqlite3_value_text, so the length is that of the UTF-8 form. A
// NULL value gives the empty string rather than a null pointer.
std::string RawText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Only TEXT values are candidates; ParseStoredDate decides whether the bytes are a stored date or
// timestamp and fills d when they are.
bool StoredDateOf(sqlite3_value* v, DateParts& d)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return ParseStoredDate(p, static_cast<std::size_t>(sqlite3_value_bytes(v)), d);
}

bool IsStoredTs(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    return IsStoredTimestamp(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

// Text of a number the way SQL shows it (TO_CHAR without a model).
std::string NumberText(sqlite3_value* v)
{
    // Integers go through the exact 64-bit text; floats get the server's default form, which drops
    // the leading zero, so 0.5 shows as ".5".
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return DecimalText(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    return OracleNumberText(sqlite3_value_double(v));
}

// A date or timestamp in the session's NLS format.
std::string DateText(Session& s, const DateParts& d, bool timestamp)
{
    const NlsSettings nls = s.Nls();
    if (!timestamp)
        return FormatDateTime(d, nls.dateFormat);
    // Timestamps are written with 6 fraction digits, and the zone-bearing NLS format is used only
    // when the parsed value carries a zone.
    return FormatDateTime(d, d.hasZone ? nls.timestampTzFormat : nls.timestampFormat, 6);
}

// Any value as character data, with the server's implicit conversions.
std::string CharOf(Session& s, sqlite3_value* v, bool detectDates)
{
    // Numbers become their SQL text, BLOBs become uppercase hex with two characters per byte
    // (bytes 0x0A 0xFF give "0AFF"), and NULL becomes the empty string. Text stays as stored
    // unless detectDates is set and it holds a stored date, in which case it is rendered in the
    // session's NLS format.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return NumberText(v);
    case SQLITE_BLOB: {
        static const char hex[] = "0123456789ABCDEF";
        const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        std::string out;
        for (int i = 0; i < sqlite3_value_bytes(v); ++i) {
            out += hex[p[i] >> 4];
            out += hex[p[i] & 15];
        }
        return out;
    }
    case SQLITE_TEXT: {
        DateParts d;
        if (detectDates && StoredDateOf(v, d))
            return DateText(s, d, IsStoredTs(v));
        return RawText(v);
    }
    default:
        return std::string();
    }
}

// NULL reaches sqlite3_value_double and yields 0.0, so callers that care must test for NULL first.
// Text is parsed with no model, and text that is not a number fails with 1722; an integer result
// is widened to double.
double NumberOf(sqlite3_value* v)
{
    if (IsNumeric(v) || IsNull(v))
        return sqlite3_value_double(v);
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    if (!ParseNumber(RawText(v), std::string(), isInt, i, d))
        Fail(1722);
    return isInt ? static_cast<double>(i) : d;
}

// A date argument: a stored date, or text in the session's date format.
DateParts DateOf(Session& s, sqlite3_value* v)
{
    DateParts d;
    if (StoredDateOf(v, d))
        return d;
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return ParseDateTime(RawText(v), s.Nls().dateFormat);
    Fail(932, "expected DATE got NUMBER");
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because text is a temporary that
// dies when the handler returns.
void ResultText(sqlite3_context* ctx, const std::string& text)
{
    // The empty string is NULL.
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Whole values below 9e15 in magnitude are returned as integers, since every such double is an
// exact integer that fits in int64. Thus 2.0 is returned as 2, while 2.5, 1e16, NaN and infinities
// stay doubles.
void ResultNumber(sqlite3_context* ctx, double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// The message text is taken from SqlError::Message, which is what the client sees as the SQLite
// error string.
void ResultError(sqlite3_context* ctx, const SqlError& e)
{
    const std::string m = e.Message();
    sqlite3_result_error(ctx, m.c_str(), static_cast<int>(m.size()));
}

// ---- UTF-8 characters ----

std::size_t CharCount(const std::string& s)
{
    // Every byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, so "é" (two
    // bytes) counts as 1.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset of the character at index (0-based); s.size() past the end.
std::size_t ByteOffset(const std::string& s, std::size_t index)
{
    // Characters are counted by their lead bytes. When index is at or past the character count,
    // the loop falls through and returns s.size(), which lets CharSubstr clamp its end.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == index)
                return i;
            ++chars;
        }
    }
    return s.size();
}

std::string CharSubstr(const std::string& s, std::size_t from, std::size_t count)
{
    // b is ByteOffset(from + count), so a range running past the end is cut at the end of the
    // string; for example, from 3 and count 10 on a 5-character string yields the last 2
    // characters.
    const std::size_t a = ByteOffset(s, from);
    const std::size_t b = count == std::string::npos ? s.size() : ByteOffset(s, from + count);
    return s.substr(a, b - a);
}

std::vector<std::string> Chars(const std::string& s)
{
    // Each lead byte opens a new element and the continuation bytes are appended to it.
    // Continuation bytes before any lead byte have no element to join and are dropped.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            out.emplace_back();
        if (!out.empty())
            out.back() += s[i];
    }
    return out;
}

std::string ChangeCase(const std::string& s, int mode)  // 0 upper, 1 lower, 2 initcap
{
    // Unicode case mapping without touching the process's locale.
    static const std::locale* const utf8 = []() -> const std::locale* {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            try {
                return new std::locale(name);
            } catch (const std::exception&) {
            }
        }
        return nullptr;
    }();
    // The text is widened so that case mapping works on whole characters rather than on UTF-8
    // bytes.
    wxString w = wxString::FromUTF8(s.c_str(), s.size());
    std::wstring text = w.ToStdWstring();
    bool wordStart = true;
    for (wchar_t& c : text) {
        const bool alnum = utf8 ? std::isalnum(c, *utf8) : std::iswalnum(static_cast<wint_t>(c)) != 0;
        // Mode 0 upper-cases every character and mode 1 lower-cases every one. In mode 2, a
        // character is upper-cased only right after a non-alphanumeric character or at the start,
        // so "hELLO wORLD" becomes "Hello World".
        const bool upper = mode == 0 || (mode == 2 && wordStart);
        if (utf8)
            c = upper ? std::toupper(c, *utf8) : std::tolower(c, *utf8);
        else
            c = static_cast<wchar_t>(upper ? std::towupper(static_cast<wint_t>(c)) : std::towlower(static_cast<wint_t>(c)));
        wordStart = !alnum;
    }
    w = wxString(text);
    return w.utf8_string();
}

// The type named by a constant argument, read once per statement.
OraType TypeArgument(sqlite3_context* ctx, sqlite3_value** argv, int index)
{
    // The parsed type is cached as auxdata on the argument, so later rows of the same statement
    // skip ParseTypeText while SQLite keeps the data.
    if (const auto* cached = static_cast<const OraType*>(sqlite3_get_auxdata(ctx, index)))
        return *cached;
    auto type = std::make_unique<OraType>(ParseTypeText(RawText(argv[index])));
    // The copy is taken before ownership passes to SQLite, because sqlite3_set_auxdata may run the
    // destructor straight away, and reading through the released pointer afterwards would not be
    // safe.
    const OraType copy = *type;
    sqlite3_set_auxdata(ctx, index, type.release(), [](void* p) { delete static_cast<OraType*>(p); });
    return copy;
}

// ---- registration plumbing ----

struct Entry {
    // SQL name of the function; the same name can appear in several rows, one for each argument
    // count.
    const char* name;
    int args;  // -1: any number
    // Becomes SQLITE_DETERMINISTIC when set; rows that read the clock, a sequence, a counter or
    // the session leave it false.
    bool deterministic;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// Every handler has the SQLite scalar-function signature, so ctx, argc and argv are the names that
// the GUARD macros and bodies use.
#define ORA_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define GUARD_BEGIN try {
// A SqlError keeps its own code and text, and any other std::exception is reported as code 600
// carrying the exception's text. Without this, exceptions would escape into SQLite's C code.
#define GUARD_END                                                                                   \
    }                                                                                               \
    catch (const SqlError& e) { ResultError(ctx, e); }                                              \
    catch (const std::exception& e) { ResultError(ctx, SqlError(600, std::string("internal error code, arguments: [") + e.what() + "]")); }

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (IsNull(argv[i]))
            return true;
    return false;
}

ORA_FN(FnNvl)
{
    // The chosen argument value is returned as it is, keeping its type; NVL2 in the next handler
    // picks the second argument when the first is not NULL and the third when it is.
    sqlite3_result_value(ctx, IsNull(argv[0]) ? argv[1] : argv[0]);
}

ORA_FN(FnNvl2)
{
    sqlite3_result_value(ctx, IsNull(argv[0]) ? argv[2] : argv[1]);
}

// DECODE compares with the type of the first argument; NULL matches NULL.
bool DecodeEqual(sqlite3_value* a, sqlite3_value* b)
{
    // Two NULLs are equal here, unlike in SQL comparisons; a NULL with a non-NULL is never equal.
    if (IsNull(a) || IsNull(b))
        return IsNull(a) && IsNull(b);
    // A numeric search value compares numerically. Text on the other side is parsed first, so 1
    // matches '1.0', and unparsable text simply does not match instead of failing.
    if (IsNumeric(a)) {
        bool isInt = false;
        std::int64_t i = 0;
        double d = 0;
        if (IsNumeric(b))
            return sqlite3_value_double(a) == sqlite3_value_double(b);
        if (!ParseNumber(RawText(b), std::string(), isInt, i, d))
            return false;
        return sqlite3_value_double(a) == (isInt ? static_cast<double>(i) : d);
    }
    // Text against a number compares the text with the number's SQL text, so '1' matches 1 but
    // '1.0' does not.
    if (IsNumeric(b))
        return RawText(a) == NumberText(b);
    // Everything else is an exact byte comparison of the two values.
    return sqlite3_value_bytes(a) == sqlite3_value_bytes(b) &&
           std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), static_cast<std::size_t>(sqlite3_value_bytes(a))) == 0;
}

ORA_FN(FnDecode)
{
    // At least an expression, one search value and one result are required.
    if (argc < 3) {
        sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function", -1);
        return;
    }
    int i = 1;
    // Arguments after the first come in search/result pairs. With (x, s1, r1, s2, r2, dflt), argc
    // is 6, the loop tests i = 1 and 3, and ends at i = 5 < 6, so the default is returned. With
    // argc 5 it ends at i = 5 and the result is NULL.
    for (; i + 1 < argc; i += 2) {
        if (DecodeEqual(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

ORA_FN(FnToChar)
{
    GUARD_BEGIN
    Session& s = SessionOf(ctx);
    // A NULL value or a NULL model gives NULL.
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string format = argc > 1 ? RawText(argv[1]) : std::string();
    // A number without a model uses the default number text; with a model, FormatNumber formats
    // its double.
    if (IsNumeric(argv[0])) {
        ResultText(ctx, format.empty() ? NumberText(argv[0]) : FormatNumber(sqlite3_value_double(argv[0]), format));
        return;
    }
    DateParts d;
    // A stored date without a model follows the session's NLS formats. With a model, FFs in the
    // model write 6 fraction digits.
    if (StoredDateOf(argv[0], d)) {
        if (format.empty())
            ResultText(ctx, DateText(s, d, IsStoredTs(argv[0])));
        else
            ResultText(ctx, FormatDateTime(d, format, 6));
        return;
    }
    // Text with a model is taken as a number to format, so it must parse or it fails with 1722.
    if (!format.empty() && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        ResultText(ctx, FormatNumber(NumberOf(argv[0]), format));
        return;
    }
    // Anything left is returned as character data, without date detection, since stored dates were
    // handled above.
    ResultText(ctx, CharOf(s, argv[0], false));
    GUARD_END
}

ORA_FN(FnDateChar)
{
    GUARD_BEGIN
    ResultText(ctx, CharOf(SessionOf(ctx), argv[0], true));
    GUARD_END
}

ORA_FN(FnToDate)
{
    GUARD_BEGIN
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    DateParts d;
    // With one argument, a value that is already a stored date is re-stored as a DATE.
    if (argc == 1 && StoredDateOf(argv[0], d)) {
        ResultText(ctx, StoredDate(d));
        return;
    }
    // Numbers are first turned into their SQL text so they can be read against the model. Without
    // a model, the session's date format is used.
    const std::string text = IsNumeric(argv[0]) ? NumberText(argv[0]) : RawText(argv[0]);
    const std::string format = argc > 1 ? RawText(argv[1]) : SessionOf(ctx).Nls().dateFormat;
    d = ParseDateTime(text, format);
    // Fractional seconds are dropped because DATE keeps whole seconds.
    d.nanos = 0;
    ResultText(ctx, StoredDate(d));
    GUARD_END
}

ORA_FN(FnToTimestamp)
{
    GUARD_BEGIN
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    DateParts d;
    // A stored date or timestamp is re-stored as a timestamp without a zone.
    if (argc == 1 && StoredDateOf(argv[0], d)) {
        d.hasZone = false;
        ResultText(ctx, StoredTimestamp(d));
        return;
    }
    const std::string format = argc > 1 ? RawText(argv[1]) : SessionOf(ctx).Nls().timestampFormat;
    d = ParseDateTime(RawText(argv[0]), format);
    d.hasZone = false;
    ResultText(ctx, StoredTimestamp(d));
    GUARD_END
}

ORA_FN(FnToNumber)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Numbers are returned unchanged, and any model argument is ignored.
    if (IsNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    // Text that does not fit the model (or, with no model, is not a number) fails with 1722. An
    // integral result comes back as an integer, anything else as a double.
    if (!ParseNumber(RawText(argv[0]), argc > 1 ? RawText(argv[1]) : std::string(), isInt, i, d))
        Fail(1722);
    if (isInt)
        sqlite3_result_int64(ctx, i);
    else
        sqlite3_result_double(ctx, d);
    GUARD_END
}

double TruncTo(double v, int digits, bool round)
{
    // The value is scaled so the kept digits sit before the point. With digits = 2, 1.005 gives x
    // ≈ 100.49999999999999; eps ≈ 1e-13 lifts x + 0.5 past 101, so the result is 1.01. Negative
    // digits work as well: 15 with digits -1 gives x = 1.5, which rounds to 2 and divides back to
    // 20.
    const double scale = std::pow(10.0, digits);
    const double x = v * scale;
    // Nudge by the double's error so that 1.005 rounds as decimal text would.
    const double eps = std::fabs(x) * 1e-15;
    // Rounding is half away from zero by mirroring negatives. Truncation nudges toward larger
    // magnitude so that 2.9999999999999996 from 3 does not drop a unit.
    const double r = round ? (x < 0 ? -std::floor(-x + 0.5 + eps) : std::floor(x + 0.5 + eps)) : std::trunc(x + (x < 0 ? -eps : eps));
    return r / scale;
}

void TruncOrRound(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool round)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    DateParts d;
    // Stored dates use the model in the second argument, and the empty model means the default
    // unit of TruncDate and RoundDate. A model they reject fails with 1821, and the result is
    // always a DATE with no fraction.
    if (StoredDateOf(argv[0], d)) {
        const std::string format = argc > 1 ? RawText(argv[1]) : std::string();
        if (!(round ? RoundDate(d, format) : TruncDate(d, format)))
            Fail(1821);
        d.nanos = 0;
        ResultText(ctx, StoredDate(d));
        return;
    }
    // The digit count is truncated toward zero, so 1.9 means 1.
    const int digits = argc > 1 ? static_cast<int>(NumberOf(argv[1])) : 0;
    // Integers cannot change when digits are kept or added, so they pass through without going
    // through doubles.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && digits >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    const double r = TruncTo(NumberOf(argv[0]), digits, round);
    // With no fraction digits kept, the result can return as an integer; with kept digits it stays
    // a double.
    if (digits <= 0)
        ResultNumber(ctx, r);
    else
        sqlite3_result_double(ctx, r);
    GUARD_END
}

ORA_FN(FnTrunc) { TruncOrRound(ctx, argc, argv, false); }
ORA_FN(FnRound) { TruncOrRound(ctx, argc, argv, true); }

ORA_FN(FnAddMonths)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const DateParts d = DateOf(SessionOf(ctx), argv[0]);
    // The month count is truncated toward zero before AddMonths runs.
    ResultText(ctx, StoredDate(AddMonths(d, static_cast<int>(NumberOf(argv[1])))));
    GUARD_END
}

ORA_FN(FnMonthsBetween)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& s = SessionOf(ctx);
    // The difference comes from MonthsBetween, and a whole result returns as an integer.
    ResultNumber(ctx, MonthsBetween(DateOf(s, argv[0]), DateOf(s, argv[1])));
    GUARD_END
}

ORA_FN(FnLastDay)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, StoredDate(LastDay(DateOf(SessionOf(ctx), argv[0]))));
    GUARD_END
}

ORA_FN(FnSubstr)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Dates are turned into their NLS text first, so SUBSTR works on what the user would see.
    const std::string s = CharOf(SessionOf(ctx), argv[0], true);
    const long long length = static_cast<long long>(CharCount(s));
    long long pos = static_cast<long long>(NumberOf(argv[1]));
    // Position 0 counts as 1, and a negative position counts from the end. On 'HELLO', pos -3
    // becomes 5 - 3 + 1 = 3, so SUBSTR('HELLO', -3) is 'LLO'.
    if (pos == 0)
        pos = 1;
    if (pos < 0)
        pos = length + pos + 1;
    // A start outside the text gives NULL rather than an empty string.
    if (pos < 1 || pos > length) {
        sqlite3_result_null(ctx);
        return;
    }
    // Without a length, the rest of the text is taken; a length below 1 gives NULL.
    long long count = std::numeric_limits<long long>::max();
    if (argc > 2) {
        count = static_cast<long long>(NumberOf(argv[2]));
        if (count < 1) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // A count that reaches the end is passed as npos so that from + count cannot overflow inside
    // CharSubstr.
    ResultText(ctx, CharSubstr(s, static_cast<std::size_t>(pos - 1),
                               count >= length ? std::string::npos : static_cast<std::size_t>(count)));
    GUARD_END
}

ORA_FN(FnInstr)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    const std::vector<std::string> s = Chars(CharOf(ses, argv[0], true));
    const std::vector<std::string> sub = Chars(CharOf(ses, argv[1], true));
    // The start position and the occurrence number default to 1. Occurrence below 1 fails with
    // 1428, checked ahead of position 0, which returns 0.
    long long pos = argc > 2 ? static_cast<long long>(NumberOf(argv[2])) : 1;
    long long occurrence = argc > 3 ? static_cast<long long>(NumberOf(argv[3])) : 1;
    if (pos == 0 || occurrence < 1) {
        if (occurrence < 1)
            Fail(1428, std::to_string(occurrence));
        sqlite3_result_int(ctx, 0);
        return;
    }
    const long long n = static_cast<long long>(s.size());
    const long long m = static_cast<long long>(sub.size());
    // A match compares whole characters and is rejected when the substring would run past either
    // end.
    auto matchAt = [&](long long i) {
        if (i < 0 || i + m > n)
            return false;
        for (long long k = 0; k < m; ++k)
            if (s[static_cast<std::size_t>(i + k)] != sub[static_cast<std::size_t>(k)])
                return false;
        return true;
    };
    if (pos > 0) {
        // A positive position scans forward from that character and counts matches until the
        // requested occurrence.
        for (long long i = pos - 1; i + m <= n; ++i)
            if (matchAt(i) && --occurrence == 0) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    } else {
        // A negative position scans backward, starting at character index n + pos. For pos -1 that
        // is the last character, so the search runs from the end toward the front, while the
        // result is still counted from the front.
        for (long long i = n + pos + 1 - 1; i >= 0; --i)
            if (matchAt(i) && --occurrence == 0) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    }
    sqlite3_result_int(ctx, 0);
    GUARD_END
}

void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    const std::vector<std::string> s = Chars(CharOf(ses, argv[0], true));
    // The width is in characters, truncated toward zero; the pad text defaults to one space.
    const long long width = static_cast<long long>(NumberOf(argv[1]));
    const std::vector<std::string> pad = Chars(argc > 2 ? CharOf(ses, argv[2], true) : std::string(" "));
    // A width below 1 or an empty pad gives NULL.
    if (width < 1 || pad.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string out;
    const long long have = static_cast<long long>(s.size());
    // A text at least as wide as the width is cut to its first width characters on both LPAD and
    // RPAD.
    if (have >= width) {
        for (long long i = 0; i < width; ++i)
            out += s[static_cast<std::size_t>(i)];
    } else {
        // The pad repeats cyclically and is cut to the exact gap, so LPAD('ab', 5, 'xy') gives
        // 'xyxab'.
        std::string fill;
        for (long long i = 0; i < width - have; ++i)
            fill += pad[static_cast<std::size_t>(i) % pad.size()];
        std::string body;
        for (const std::string& c : s)
            body += c;
        out = left ? fill + body : body + fill;
    }
    ResultText(ctx, out);
    GUARD_END
}

ORA_FN(FnLpad) { Pad(ctx, argc, argv, true); }
ORA_FN(FnRpad) { Pad(ctx, argc, argv, false); }

void CaseFn(sqlite3_context* ctx, sqlite3_value** argv, int mode)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Dates are converted to their NLS text before the case change.
    ResultText(ctx, ChangeCase(CharOf(SessionOf(ctx), argv[0], true), mode));
    GUARD_END
}

ORA_FN(FnUpper) { CaseFn(ctx, argv, 0); }
ORA_FN(FnLower) { CaseFn(ctx, argv, 1); }
ORA_FN(FnInitcap) { CaseFn(ctx, argv, 2); }

std::string TrimSet(const std::string& s, const std::vector<std::string>& set, bool leading, bool trailing)
{
    // Trimming works on whole UTF-8 characters: a and b move inward while the edge character is in
    // the set.
    std::vector<std::string> c = Chars(s);
    auto inSet = [&](const std::string& ch) { return std::find(set.begin(), set.end(), ch) != set.end(); };
    std::size_t a = 0, b = c.size();
    if (leading)
        while (a < b && inSet(c[a]))
            ++a;
    if (trailing)
        while (b > a && inSet(c[b - 1]))
            --b;
    std::string out;
    for (std::size_t i = a; i < b; ++i)
        out += c[i];
    return out;
}

// ORA_TRIM(spec, chars, source): spec LEADING, TRAILING or BOTH.
ORA_FN(FnOraTrim)
{
    GUARD_BEGIN
    if (IsNull(argv[1]) || IsNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    const std::string spec = RawText(argv[0]);
    const std::vector<std::string> set = Chars(CharOf(ses, argv[1], true));
    // The trim set must be exactly one character, or the call fails with 30001.
    if (set.size() != 1)
        Fail(30001);
    ResultText(ctx, TrimSet(CharOf(ses, argv[2], true), set, spec != "TRAILING", spec != "LEADING"));
    GUARD_END
}

void SideTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool leading)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    // The set defaults to a space, and each character of the set is trimmed separately, not as a
    // substring.
    const std::vector<std::string> set = Chars(argc > 1 ? CharOf(ses, argv[1], true) : std::string(" "));
    ResultText(ctx, TrimSet(CharOf(ses, argv[0], true), set, leading, !leading));
    GUARD_END
}

ORA_FN(FnLtrim) { SideTrim(ctx, argc, argv, true); }
ORA_FN(FnRtrim) { SideTrim(ctx, argc, argv, false); }

ORA_FN(FnTrim1)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // TRIM with one argument strips spaces from both ends; an all-space text becomes empty and so
    // returns NULL.
    ResultText(ctx, TrimSet(CharOf(SessionOf(ctx), argv[0], true), {" "}, true, true));
    GUARD_END
}

ORA_FN(FnLength)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // BLOB length is counted in bytes; everything else is counted in characters of its character
    // form.
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    const std::string s = CharOf(SessionOf(ctx), argv[0], true);
    // Empty text is NULL, so its length is NULL rather than 0.
    if (s.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(CharCount(s)));
    GUARD_END
}

int CompareValues(sqlite3_value* a, sqlite3_value* b, bool numeric)
{
    // Numeric comparison converts both sides with NumberOf, so text that is not a number fails
    // with 1722.
    if (numeric) {
        const double x = NumberOf(a), y = NumberOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Otherwise the comparison is bytewise on the stored text.
    const std::string x = RawText(a), y = RawText(b);
    return x.compare(y);
}

void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int sign)
{
    GUARD_BEGIN
    if (argc == 0) {
        sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function", -1);
        return;
    }
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The first argument's type decides how all arguments compare. The earliest of equal values is
    // kept, and sign -1 turns the search into LEAST.
    const bool numeric = IsNumeric(argv[0]);
    int best = 0;
    for (int i = 1; i < argc; ++i)
        if (CompareValues(argv[i], argv[best], numeric) * sign > 0)
            best = i;
    sqlite3_result_value(ctx, argv[best]);
    GUARD_END
}

ORA_FN(FnGreatest) { Extreme(ctx, argc, argv, 1); }
ORA_FN(FnLeast) { Extreme(ctx, argc, argv, -1); }

ORA_FN(FnReplace)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    const std::string s = CharOf(ses, argv[0], true);
    // A NULL search string returns the source unchanged.
    if (IsNull(argv[1])) {
        ResultText(ctx, s);
        return;
    }
    const std::string from = CharOf(ses, argv[1], true);
    // A missing or NULL replacement removes each match.
    const std::string to = argc > 2 && !IsNull(argv[2]) ? CharOf(ses, argv[2], true) : std::string();
    std::string out;
    std::size_t i = 0;
    for (;;) {
        const auto at = s.find(from, i);
        // An empty search string copies the rest and stops, which avoids an endless loop at one
        // position.
        if (at == std::string::npos || from.empty()) {
            out += s.substr(i);
            break;
        }
        // Matching restarts after the replaced text, so matches never overlap: REPLACE('aaa',
        // 'aa', 'b') gives 'ba'.
        out += s.substr(i, at - i) + to;
        i = at + from.size();
    }
    ResultText(ctx, out);
    GUARD_END
}

ORA_FN(FnTranslate)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& ses = SessionOf(ctx);
    const std::vector<std::string> s = Chars(CharOf(ses, argv[0], true));
    const std::vector<std::string> from = Chars(CharOf(ses, argv[1], true));
    const std::vector<std::string> to = Chars(CharOf(ses, argv[2], true));
    std::string out;
    for (const std::string& c : s) {
        // The first occurrence of a character in from decides its mapping.
        const auto it = std::find(from.begin(), from.end(), c);
        if (it == from.end()) {
            out += c;
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(it - from.begin());
        // A from character with no counterpart in to is deleted, so TRANSLATE('abc', 'ab', 'x')
        // gives 'xc'.
        if (k < to.size())
            out += to[k];
    }
    ResultText(ctx, out);
    GUARD_END
}

ORA_FN(FnConcat)
{
    GUARD_BEGIN
    Session& ses = SessionOf(ctx);
    std::string out;
    // NULL arguments are skipped rather than making the result NULL. Stored dates are not detected
    // here, so they are joined as their stored text.
    for (int i = 0; i < argc; ++i)
        if (!IsNull(argv[i]))
            out += CharOf(ses, argv[i], false);
    ResultText(ctx, out);
    GUARD_END
}

ORA_FN(FnChr)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long code = static_cast<long long>(NumberOf(argv[0]));
    // Codes outside the Unicode range fail with 1722, and fractional codes are truncated first.
    if (code < 0 || code > 0x10FFFF)
        Fail(1722);
    wxString w(static_cast<wxUniChar>(static_cast<unsigned>(code)));
    // Code 0 is built as one zero byte directly, so the result is a one-byte string that
    // ResultText does not turn into NULL.
    ResultText(ctx, code == 0 ? std::string(1, '\0') : w.utf8_string());
    GUARD_END
}

ORA_FN(FnAscii)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = CharOf(SessionOf(ctx), argv[0], true);
    const wxString w = wxString::FromUTF8(s.c_str(), s.size());
    if (w.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(static_cast<wxUint32>(w[0].GetValue())));
    GUARD_END
}

ORA_FN(FnMod)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Two integers use C++ %, which takes the sign of the dividend like the double path; a zero
    // divisor returns the dividend.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const sqlite3_int64 m = sqlite3_value_int64(argv[0]), n = sqlite3_value_int64(argv[1]);
        sqlite3_result_int64(ctx, n == 0 ? m : m % n);
        return;
    }
    const double m = NumberOf(argv[0]), n = NumberOf(argv[1]);
    // The double form is m - n * trunc(m / n), so MOD(-7, 3) = -7 - 3 * (-2) = -1 and MOD(7.5, 2)
    // = 1.5.
    ResultNumber(ctx, n == 0 ? m : m - n * std::trunc(m / n));
    GUARD_END
}

ORA_FN(FnDiv)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        // Division by zero fails with 1476 on both the integer and the double path.
        if (b == 0)
            Fail(1476);
        // Only an exact quotient stays an integer. Dividing INT64_MIN by -1 would overflow, so
        // that case goes to doubles along with 7 / 2, which gives 3.5.
        if (a % b == 0 && !(a == std::numeric_limits<sqlite3_int64>::min() && b == -1)) {
            sqlite3_result_int64(ctx, a / b);
            return;
        }
    }
    const double b = NumberOf(argv[1]);
    if (b == 0)
        Fail(1476);
    sqlite3_result_double(ctx, NumberOf(argv[0]) / b);
    GUARD_END
}

// date + number, number + date, number + number; and date - date in days.
void AddOrSub(sqlite3_context* ctx, sqlite3_value** argv, bool subtract)
{
    GUARD_BEGIN
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateParts a, b;
    const bool aDate = StoredDateOf(argv[0], a);
    const bool bDate = StoredDateOf(argv[1], b);
    // Date minus date gives days via DaysBetween; date plus date fails with 975.
    if (aDate && bDate) {
        if (!subtract)
            Fail(975);
        ResultNumber(ctx, DaysBetween(a, b));
        return;
    }
    if (aDate || bDate) {
        // Number minus date fails with 932, while date minus number and either order of addition
        // move the date by days.
        if (bDate && subtract)
            Fail(932, "expected NUMBER got DATE");
        const DateParts& d = aDate ? a : b;
        const double days = NumberOf(aDate ? argv[1] : argv[0]);
        DateParts r = AddDays(d, subtract ? -days : days);
        // The result is always a zone-less DATE, even when the date operand was a timestamp.
        r.nanos = 0;
        r.hasZone = false;
        ResultText(ctx, StoredDate(r));
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const sqlite3_int64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
        sqlite3_int64 r = 0;
        // The integer result is used only when it does not overflow; otherwise the sum is
        // recomputed in doubles.
        if (!(subtract ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r))) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    const double x = NumberOf(argv[0]), y = NumberOf(argv[1]);
    sqlite3_result_double(ctx, subtract ? x - y : x + y);
    GUARD_END
}

ORA_FN(FnAdd) { AddOrSub(ctx, argv, false); }
ORA_FN(FnSub) { AddOrSub(ctx, argv, true); }

ORA_FN(FnRowid)
{
    if (IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Argument 0 is the object id and argument 1 the row id; NULL row ids give NULL.
    ResultText(ctx, EncodeRowid(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1])));
}

// The row id a ROWID text names in the given object; NULL for another object's ROWID.
ORA_FN(FnRowidNum)
{
    GUARD_BEGIN
    if (IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t object = 0, row = 0;
    // Text that does not decode as an 18-character ROWID fails with 1410.
    if (!DecodeRowid(RawText(argv[1]), object, row))
        Fail(1410);
    if (object != sqlite3_value_int64(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, row);
    GUARD_END
}

ORA_FN(FnNextval)
{
    GUARD_BEGIN
    sqlite3_result_int64(ctx, SessionOf(ctx).NextVal(sqlite3_value_int64(argv[0])));
    GUARD_END
}

ORA_FN(FnCurrval)
{
    GUARD_BEGIN
    sqlite3_result_int64(ctx, SessionOf(ctx).CurrVal(sqlite3_value_int64(argv[0])));
    GUARD_END
}

// Text is read through sqlite3_value_double, so its numeric value decides truth.
bool IsTrue(sqlite3_value* v) { return !IsNull(v) && sqlite3_value_double(v) != 0; }

// ROWNUM: the number of the row being produced by a query block. The block's counter
// advances for each row that passes the block's other conditions, which the call gets
// as its second argument (it may run before them); the rest tie it to each row.
ORA_FN(FnRownumNext)
{
    // The counter advances only when the row passes its other conditions, because && stops before
    // AdvanceCounter when it fails. The always-true predicate means every passing row uses up a
    // number.
    const bool pass = IsTrue(argv[1]) &&
                      SessionOf(ctx).AdvanceCounter(sqlite3_value_int(argv[0]), [](std::int64_t) { return true; });
    sqlite3_result_int(ctx, pass ? 1 : 0);
}

ORA_FN(FnRownumCurrent)
{
    // The current value of the block's counter is returned without changing it.
    sqlite3_result_int64(ctx, SessionOf(ctx).CounterValue(sqlite3_value_int(argv[0])));
}

// ORA_ROWNUM_TEST(key, op, value, conditions, ...): whether the row passes the other
// conditions and its number would satisfy "ROWNUM op value"; the number is used up only
// when it does.
ORA_FN(FnRownumTest)
{
    GUARD_BEGIN
    if (IsNull(argv[2]) || !IsTrue(argv[3])) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const double limit = NumberOf(argv[2]);
    const std::string op = RawText(argv[1]);
    // The predicate sees the number the row would get, and AdvanceCounter's result decides the
    // answer. For ROWNUM <= 3, rows get 1, 2 and 3, and a fourth passing row is refused.
    const bool pass = SessionOf(ctx).AdvanceCounter(sqlite3_value_int(argv[0]), [&](std::int64_t next) {
        const double candidate = static_cast<double>(next);
        // Any op text other than the five listed compares with !=.
        return op == "<" ? candidate < limit : op == "<=" ? candidate <= limit : op == ">" ? candidate > limit
             : op == ">=" ? candidate >= limit : op == "=" ? candidate == limit : candidate != limit;
    });
    sqlite3_result_int(ctx, pass ? 1 : 0);
    GUARD_END
}

ORA_FN(FnSysdate)
{
    // Now() is stored as a DATE; SYSTIMESTAMP below stores the same clock as a timestamp.
    DateParts d = Now();
    ResultText(ctx, StoredDate(d));
}

ORA_FN(FnSystimestamp)
{
    ResultText(ctx, StoredTimestamp(Now()));
}

ORA_FN(FnUser) { ResultText(ctx, SessionOf(ctx).User()); }

ORA_FN(FnUid) { sqlite3_result_int64(ctx, SessionOf(ctx).UserId()); }

std::string ContextValue(Session& s, const std::string& parameter)
{
    // Parameter names are matched without regard to ASCII case.
    const std::string p = AsciiUpper(parameter);
    if (p == "CURRENT_USER" || p == "SESSION_USER")
        return s.User();
    if (p == "CURRENT_SCHEMA")
        return s.Schema();
    if (p == "DB_NAME" || p == "INSTANCE_NAME" || p == "DB_UNIQUE_NAME")
        return AsciiUpper(s.GetDatabase().Name());
    if (p == "SESSIONID")
        return std::to_string(reinterpret_cast<std::uintptr_t>(&s) % 1000000);
    if (p == "LANGUAGE")
        return "AMERICAN_AMERICA.AL32UTF8";
    if (p == "LANG")
        return "US";
    if (p == "NLS_DATE_FORMAT")
        return s.Nls().dateFormat;
    if (p == "ISDBA")
        return s.IsDba() ? "TRUE" : "FALSE";
    if (p == "HOST" || p == "TERMINAL" || p == "SERVER_HOST")
        return wxGetHostName().utf8_string();
    if (p == "OS_USER")
        return wxGetUserId().utf8_string();
    if (p == "CURRENT_USERID" || p == "SESSION_USERID")
        return std::to_string(s.UserId());
    // An unknown parameter fails with 2003 and names it.
    Fail(2003, p);
}

ORA_FN(FnSysContext)
{
    GUARD_BEGIN
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only the USERENV namespace is answered; any other namespace gives NULL.
    if (AsciiUpper(RawText(argv[0])) != "USERENV") {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, ContextValue(SessionOf(ctx), RawText(argv[1])));
    GUARD_END
}

ORA_FN(FnUserenv)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, ContextValue(SessionOf(ctx), RawText(argv[0])));
    GUARD_END
}

ORA_FN(FnExtract)
{
    GUARD_BEGIN
    if (IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string field = RawText(argv[0]);
    const DateParts d = DateOf(SessionOf(ctx), argv[1]);
    // Only timestamps add the fraction to SECOND, returned as a double.
    if (field == "SECOND" && IsStoredTs(argv[1])) {
        sqlite3_result_double(ctx, d.second + d.nanos / 1e9);
        return;
    }
    // Field text is matched exactly, and any unmatched field falls back to the seconds.
    const int v = field == "YEAR" ? d.year : field == "MONTH" ? d.month : field == "DAY" ? d.day
                : field == "HOUR" ? d.hour : field == "MINUTE" ? d.minute : d.second;
    sqlite3_result_int(ctx, v);
    GUARD_END
}

// ORA_CAST(value, 'TYPE TEXT')
ORA_FN(FnCast)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& s = SessionOf(ctx);
    // The target type text is parsed once per statement through the auxdata cache.
    const OraType type = TypeArgument(ctx, argv, 1);
    if (type.IsNumber()) {
        if (IsNumeric(argv[0])) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        bool isInt = false;
        std::int64_t i = 0;
        double d = 0;
        // Text to a number type parses with no model and fails with 1722 when that is not
        // possible.
        if (!ParseNumber(RawText(argv[0]), std::string(), isInt, i, d))
            Fail(1722);
        if (isInt)
            sqlite3_result_int64(ctx, i);
        else
            sqlite3_result_double(ctx, d);
        return;
    }
    if (type.IsCharacter()) {
        std::string text = CharOf(s, argv[0], true);
        // A character target with a positive length cuts longer text to that many characters, but
        // a number too long for it fails with 1438.
        if (CharCount(text) > static_cast<std::size_t>(type.length) && type.length > 0) {
            if (IsNumeric(argv[0]))
                Fail(1438);
            text = CharSubstr(text, 0, static_cast<std::size_t>(type.length));
        }
        ResultText(ctx, text);
        return;
    }
    if (type.IsDate() || type.IsTimestamp()) {
        DateParts d;
        if (!StoredDateOf(argv[0], d)) {
            if (IsNumeric(argv[0]))
                Fail(932, "expected DATE got NUMBER");
            const NlsSettings nls = s.Nls();
            // Text to DATE or TIMESTAMP is read with the session's date or timestamp format.
            d = ParseDateTime(RawText(argv[0]), type.IsDate() ? nls.dateFormat : nls.timestampFormat);
        }
        if (type.IsDate()) {
            d.nanos = 0;
            ResultText(ctx, StoredDate(d));
        } else {
            // Only TIMESTAMP WITH TIME ZONE keeps a zone; other timestamps are stored without one.
            d.hasZone = type.name == "TIMESTAMP WITH TIME ZONE";
            ResultText(ctx, StoredTimestamp(d));
        }
        return;
    }
    // Types matching none of the branches above return the value unchanged.
    sqlite3_result_value(ctx, argv[0]);
    GUARD_END
}

bool HexToBytes(const std::string& text, std::string& out)
{
    // Each pair of hex digits in either case makes one byte, so "0aFF" gives 0x0A 0xFF. Odd
    // lengths and non-hex characters return false.
    if (text.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            v = v * 16 + d;
        }
        out += static_cast<char>(v);
    }
    return true;
}

// ORA_STORE(value, 'TYPE', '"OWNER"."TABLE"."COLUMN"'): the value converted for the
// column and checked against its length, precision and scale.
ORA_FN(FnStore)
{
    GUARD_BEGIN
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    Session& s = SessionOf(ctx);
    const OraType type = TypeArgument(ctx, argv, 1);
    if (type.IsCharacter()) {
        const std::string text = CharOf(s, argv[0], true);
        const std::size_t chars = CharCount(text);
        // Length is counted in characters. Error 12899 names the column from the third argument
        // along with the actual and maximum counts.
        if (chars > static_cast<std::size_t>(type.length))
            Fail(12899, RawText(argv[2]) + " (actual: " + std::to_string(chars) + ", maximum: " +
                            std::to_string(type.length) + ")");
        ResultText(ctx, text);
        return;
    }
    if (type.IsNumber()) {
        // Integers pass unchanged when the column has no precision and its scale is absent or not
        // negative.
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && (type.scale == OraType::kNone || type.scale >= 0) &&
            type.precision == OraType::kNone) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        double v = NumberOf(argv[0]);
        bool isInt = false;
        std::int64_t exact = 0;
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
            isInt = true;
            exact = sqlite3_value_int64(argv[0]);
        }
        // Values are rounded to the column scale, except for integers, which need no rounding at a
        // non-negative scale.
        if (type.name == "NUMBER" && type.scale != OraType::kNone && !(isInt && type.scale >= 0))
            v = TruncTo(v, type.scale, true);
        if (type.name == "NUMBER" && type.precision != OraType::kNone) {
            const int scale = type.scale == OraType::kNone ? 0 : type.scale;
            // The limit is 10^(precision - scale). For NUMBER(5,2) it is 1000, so 999.99 is stored
            // and 1234.5 fails with 1438; integers are checked at their exact value.
            const double limit = std::pow(10.0, type.precision - scale);
            if (std::fabs(isInt ? static_cast<double>(exact) : v) >= limit)
                Fail(1438);
        }
        if (isInt && (type.scale == OraType::kNone || type.scale >= 0))
            sqlite3_result_int64(ctx, exact);
        else
            ResultNumber(ctx, v);
        return;
    }
    if (type.IsDate() || type.IsTimestamp()) {
        DateParts d;
        if (!StoredDateOf(argv[0], d)) {
            if (IsNumeric(argv[0]))
                Fail(932, "expected DATE got NUMBER");
            const NlsSettings nls = s.Nls();
            d = ParseDateTime(RawText(argv[0]), type.IsDate() ? nls.dateFormat : nls.timestampFormat);
        }
        if (type.IsDate()) {
            d.nanos = 0;
            ResultText(ctx, StoredDate(d));
        } else {
            const bool withZone = type.name == "TIMESTAMP WITH TIME ZONE";
            if (withZone && !d.hasZone)
                d.zoneMinutes = Now().zoneMinutes;
            d.hasZone = withZone;
            ResultText(ctx, StoredTimestamp(d));
        }
        return;
    }
    if (type.name == "RAW" || type.name == "LONG RAW" || type.name == "BLOB") {
        if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
            // RAW columns limit the byte count, while LONG RAW and BLOB accept any length.
            if (type.name == "RAW" && sqlite3_value_bytes(argv[0]) > type.length)
                Fail(12899, RawText(argv[2]) + " (actual: " + std::to_string(sqlite3_value_bytes(argv[0])) +
                                ", maximum: " + std::to_string(type.length) + ")");
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        std::string bytes;
        // Non-BLOB values are read as hex text, and text that is not hex fails with 1465.
        if (!HexToBytes(CharOf(s, argv[0], false), bytes))
            Fail(1465);
        if (type.name == "RAW" && bytes.size() > static_cast<std::size_t>(type.length))
            Fail(12899, RawText(argv[2]) + " (actual: " + std::to_string(bytes.size()) + ", maximum: " +
                            std::to_string(type.length) + ")");
        sqlite3_result_blob(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    // These types only need the character form of the value, with dates shown in the NLS format.
    if (type.name == "CLOB" || type.name == "NCLOB" || type.name == "LONG" || type.name == "ROWID") {
        ResultText(ctx, CharOf(s, argv[0], true));
        return;
    }
    sqlite3_result_value(ctx, argv[0]);
    GUARD_END
}

// Names listed once per supported argument count are dispatched by SQLite on argc. An args value
// of -1 accepts any count, so DECODE, GREATEST, LEAST and ORA_ROWNUM_* check their arguments
// themselves.
const Entry kEntries[] = {
    {"ORA_STORE", 3, true, FnStore},
    {"NVL", 2, true, FnNvl},
    {"NVL2", 3, true, FnNvl2},
    {"DECODE", -1, true, FnDecode},
    {"TO_CHAR", 1, true, FnToChar},
    {"TO_CHAR", 2, true, FnToChar},
    {"TO_CHAR", 3, true, FnToChar},
    {"TO_DATE", 1, true, FnToDate},
    {"TO_DATE", 2, true, FnToDate},
    {"TO_DATE", 3, true, FnToDate},
    {"TO_TIMESTAMP", 1, true, FnToTimestamp},
    {"TO_TIMESTAMP", 2, true, FnToTimestamp},
    {"TO_NUMBER", 1, true, FnToNumber},
    {"TO_NUMBER", 2, true, FnToNumber},
    {"TO_NUMBER", 3, true, FnToNumber},
    {"TRUNC", 1, true, FnTrunc},
    {"TRUNC", 2, true, FnTrunc},
    {"ROUND", 1, true, FnRound},
    {"ROUND", 2, true, FnRound},
    {"ADD_MONTHS", 2, true, FnAddMonths},
    {"MONTHS_BETWEEN", 2, true, FnMonthsBetween},
    {"LAST_DAY", 1, true, FnLastDay},
    {"SUBSTR", 2, true, FnSubstr},
    {"SUBSTR", 3, true, FnSubstr},
    {"INSTR", 2, true, FnInstr},
    {"INSTR", 3, true, FnInstr},
    {"INSTR", 4, true, FnInstr},
    {"LPAD", 2, true, FnLpad},
    {"LPAD", 3, true, FnLpad},
    {"RPAD", 2, true, FnRpad},
    {"RPAD", 3, true, FnRpad},
    {"UPPER", 1, true, FnUpper},
    {"LOWER", 1, true, FnLower},
    {"INITCAP", 1, true, FnInitcap},
    {"TRIM", 1, true, FnTrim1},
    {"LTRIM", 1, true, FnLtrim},
    {"LTRIM", 2, true, FnLtrim},
    {"RTRIM", 1, true, FnRtrim},
    {"RTRIM", 2, true, FnRtrim},
    {"LENGTH", 1, true, FnLength},
    {"GREATEST", -1, true, FnGreatest},
    {"LEAST", -1, true, FnLeast},
    {"REPLACE", 2, true, FnReplace},
    {"REPLACE", 3, true, FnReplace},
    {"TRANSLATE", 3, true, FnTranslate},
    {"CONCAT", 2, true, FnConcat},
    {"CHR", 1, true, FnChr},
    {"ASCII", 1, true, FnAscii},
    {"MOD", 2, true, FnMod},
    {"SYS_CONTEXT", 2, false, FnSysContext},
    {"USERENV", 1, false, FnUserenv},
    {"ORA_TRIM", 3, true, FnOraTrim},
    {"ORA_CONCAT", -1, true, FnConcat},
    {"ORA_DATECHAR", 1, true, FnDateChar},
    {"ORA_DIV", 2, true, FnDiv},
    {"ORA_ADD", 2, true, FnAdd},
    {"ORA_SUB", 2, true, FnSub},
    {"ORA_ROWID", 2, true, FnRowid},
    {"ORA_ROWID_NUM", 2, true, FnRowidNum},
    {"ORA_NEXTVAL", 1, false, FnNextval},
    {"ORA_CURRVAL", 1, false, FnCurrval},
    {"ORA_ROWNUM_NEXT", -1, false, FnRownumNext},
    {"ORA_ROWNUM_CURRENT", 1, false, FnRownumCurrent},
    {"ORA_ROWNUM_TEST", -1, false, FnRownumTest},
    {"ORA_SYSDATE", 0, false, FnSysdate},
    {"ORA_SYSTIMESTAMP", 0, false, FnSystimestamp},
    {"ORA_USER", 0, false, FnUser},
    {"ORA_UID", 0, false, FnUid},
    {"ORA_EXTRACT", 2, true, FnExtract},
    {"ORA_CAST", 2, true, FnCast},
};

}  // namespace

std::string EncodeRowid(std::int64_t objectId, std::int64_t rowId)
{
    // The first 6 characters hold the low 36 bits of the object id and the next 12 hold the row
    // id, with the most significant digit first. Object id 1 encodes as "AAAAAB".
    char out[18];
    std::uint64_t o = static_cast<std::uint64_t>(objectId);
    std::uint64_t r = static_cast<std::uint64_t>(rowId);
    for (int i = 5; i >= 0; --i) {
        out[i] = kRowidAlphabet[o & 63];
        o >>= 6;
    }
    // Twelve 6-bit digits hold 72 bits, which covers the whole 64-bit row id, so the row id's high
    // digit is at most 'P'.
    for (int i = 17; i >= 6; --i) {
        out[i] = kRowidAlphabet[r & 63];
        r >>= 6;
    }
    return std::string(out, 18);
}

bool DecodeRowid(const std::string& text, std::int64_t& objectId, std::int64_t& rowId)
{
    if (text.size() != 18)
        return false;
    std::uint64_t o = 0, r = 0;
    for (int i = 0; i < 18; ++i) {
        const char* at = std::strchr(kRowidAlphabet, text[static_cast<std::size_t>(i)]);
        // The NUL check is needed because strchr finds the alphabet's own terminator when given
        // '\0'.
        if (!at || text[static_cast<std::size_t>(i)] == '\0')
            return false;
        const std::uint64_t v = static_cast<std::uint64_t>(at - kRowidAlphabet);
        // Digits are shifted back in, most significant first, mirroring EncodeRowid.
        if (i < 6)
            o = (o << 6) | v;
        else
            r = (r << 6) | v;
    }
    objectId = static_cast<std::int64_t>(o);
    rowId = static_cast<std::int64_t>(r);
    return true;
}

void RegisterOraFunctions(sqlite3* db, Session* session)
{
    for (const Entry& e : kEntries) {
        // Every function is registered as UTF-8, and deterministic rows let SQLite reuse results
        // within a statement.
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The session is passed as user data with no destructor, so SessionOf reads the caller's
        // Session and nothing here frees it.
        sqlite3_create_function_v2(db, e.name, e.args, flags, session, e.fn, nullptr, nullptr, nullptr);
    }
}

}  // namespace localdb
