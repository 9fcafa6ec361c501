// Bind declarations read from SQL texts, and the driver values they make of caValues.
#include "db/caBindDeclaration.h"
#include "db/caBindValue.h"
#include "db/caDbException.h"
#include "support/FakeDriverState.h"
#include <gtest/gtest.h>

using dbdriver::DataType;
using dbdriver::Datum;

TEST(caBindDeclaration, EveryWrittenFormIsRead)
{
    // One written form and the parts expected from it. ReturnedChars is the CHAR length less one
    // (31 gives 30) and -1 when there is no length. "inout" does not count as out, while "OUT" in
    // capitals does.
    const struct {
        const char* text;
        const char* name;
        const char* type;
        const char* length;
        const char* direction;
        bool out;
        int returnedChars;
    } cases[] = {
        {":own<CHAR[31],in>", ":own", "CHAR", "31", "in", false, 30},
        {":ID<int,in>", ":ID", "int", "", "in", false, -1},
        {":DEVL_ID<CHAR[25],out>", ":DEVL_ID", "CHAR", "25", "out", true, 24},
        {":ret<int,out>", ":ret", "int", "", "out", true, -1},
        {":x<int,OUT>", ":x", "int", "", "OUT", true, -1},
        {":owner<CHAR[31>", ":owner", "CHAR", "31", "", false, 30},
        {":name<31>", ":name", "31", "", "", false, -1},
        {":F1<CHAR[13]>", ":F1", "CHAR", "13", "", false, 12},
        {":d<timestamp,in>", ":d", "timestamp", "", "in", false, -1},
        {":v<double>", ":v", "double", "", "", false, -1},
        {":io<CHAR[10],inout>", ":io", "CHAR", "10", "inout", false, 9},
    };
    for (const auto& c : cases) {
        // Each declaration is embedded after "x = ", so the offsets are checked against the whole
        // text. For ":own<CHAR[31],in>", start is 4 + 4 = 8 (at the '<') and end is 4 + 17 = 21
        // (just past the '>').
        const auto found = ParseBindDeclarations(wxString("x = ") + c.text + " AND y = 1");
        ASSERT_EQ(found.size(), 1u) << c.text;
        const caBindDeclaration& d = found[0];
        EXPECT_EQ(d.name, c.name) << c.text;
        EXPECT_EQ(d.type, c.type) << c.text;
        // ":owner<CHAR[31>" still yields length 31, and ":name<31>" puts 31 in type, not in
        // length.
        EXPECT_EQ(d.length, c.length) << c.text;
        EXPECT_EQ(d.direction, c.direction) << c.text;
        EXPECT_EQ(d.IsOut(), c.out) << c.text;
        EXPECT_EQ(d.ReturnedChars(), c.returnedChars) << c.text;
        EXPECT_EQ(d.start, 4 + wxString(c.name).length()) << c.text;
        EXPECT_EQ(d.end, 4 + strlen(c.text)) << c.text;
    }
}

TEST(caBindDeclaration, StrippingRemovesDeclarationsOnly)
{
    // A comparison such as "a < b" or ":z < 3" is left alone, two declarations joined by "||" are
    // both removed, and an empty text stays empty.
    const struct { const char* text; const char* stripped; size_t count; } cases[] = {
        {"SELECT * FROM emp WHERE empno = :id<int,in>", "SELECT * FROM emp WHERE empno = :id", 1},
        {"WHERE a = :a<CHAR[31],in> AND b = :b<CHAR[31>\nAND c = :c<31>", "WHERE a = :a AND b = :b\nAND c = :c", 3},
        {"WHERE id = :id<int,in> AND sal > 100 AND comm < 5", "WHERE id = :id AND sal > 100 AND comm < 5", 1},
        {"WHERE a < b AND c > d", "WHERE a < b AND c > d", 0},
        {"BEGIN x := :y<int> + 1; IF :z < 3 THEN NULL; END IF; END;", "BEGIN x := :y + 1; IF :z < 3 THEN NULL; END IF; END;", 1},
        {"SELECT :a<int>||:b<CHAR[2]> FROM dual", "SELECT :a||:b FROM dual", 2},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripBindDeclarations(c.text), c.stripped) << c.text;
        // The number of declarations found matches the number that stripping removed.
        EXPECT_EQ(ParseBindDeclarations(c.text).size(), c.count) << c.text;
    }
}

TEST(caBindValue, ValuesBecomeDriverValuesOfTheDeclaredType)
{
    // MakeBindDatum receives this backend alongside each declaration and value.
    testsupport::FakeBackend backend(std::make_shared<testsupport::FakeState>());
    // Takes the first declaration of a text; at() throws if none was read.
    auto declared = [](const char* text) { return ParseBindDeclarations(text).at(0); };
    // Makes a binary caValue from raw bytes.
    auto bytes = [](const std::string& b) { return *caValue::FromBinary(b.data(), b.size()); };

    // A long past 32 bits still becomes an int (2147483647 * 4 = 8589934588). A double goes as
    // number text, and " 12.50 " is trimmed while keeping its trailing zero. Text that is no
    // number goes as text, and CHAR[3] does not cut a longer text. A date text is read in the
    // display format. The clob loses its three leading bytes. A null or empty value becomes a null
    // of the declared LOB or LONG kind.
    const struct { const char* declaration; caValue value; Datum expected; } cases[] = {
        {":a<int>", caValue(7), Datum::FromInt(7)},
        {":a<int>", caValue(2147483647L * 4), Datum::FromInt(2147483647LL * 4)},
        {":a<double>", caValue(0.1), Datum::FromNumberText("0.1")},
        {":a<int>", caValue(" 12.50 "), Datum::FromNumberText("12.50")},
        {":a<int>", caValue("abc"), Datum::FromText("abc")},  // the server says why not
        {":a<CHAR[3]>", caValue("longer than three"), Datum::FromText("longer than three")},
        {":a<char>", caValue(3.5), Datum::FromText("3.5")},
        {":a<date>", caValue("31-12-99 11:59 PM"), Datum::FromDate({1999, 12, 31, 23, 59, 0})},
        {":a<clob>", bytes("\xEF\xBB\xBFtext"), Datum::FromClob("text")},
        {":a<blob>", caValue(), Datum::Null(DataType::Lob, dbdriver::Blob)},
        {":a<longraw>", caValue(""), Datum::Null(DataType::Long, dbdriver::LongRaw)},
    };
    for (const auto& c : cases) {
        const std::optional<Datum> got = MakeBindDatum(declared(c.declaration), c.value, backend);
        ASSERT_TRUE(got.has_value()) << c.declaration << " " << c.value.AsString();
        EXPECT_EQ(got->type, c.expected.type) << c.declaration << " " << c.value.AsString();
        EXPECT_TRUE(testsupport::FakeDatumEqual(c.expected, *got))
            << c.declaration << " " << c.value.AsString() << " -> " << testsupport::FakeDatumText(*got);
    }

    // A type the code does not know yields no value for a number.
    EXPECT_FALSE(MakeBindDatum(declared(":a<31>"), caValue(5), backend).has_value())
        << "an unknown type takes only texts";
    // A date text that cannot be read throws a caDbException naming both the bind and the text.
    try {
        MakeBindDatum(declared(":when<date>"), caValue("yesterday"), backend);
        ADD_FAILURE() << "a text that is no date must fail";
    } catch (const caDbException& e) {
        EXPECT_TRUE(e.Contains(":when") && e.Contains("yesterday")) << e;
    }
    try {
        MakeBindDatum(declared(":doc<clob>"), caValue("plain text"), backend);
        ADD_FAILURE() << "a LOB takes bytes only";
    } catch (const wxChar* text) {
        EXPECT_STREQ(text, wxT("Tried to convert non binary value to binary"));
    }
}
