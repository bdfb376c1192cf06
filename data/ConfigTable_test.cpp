/*
 * Tests the column tables, their rows and the JSON readers that build them. Many cases parse a
 * short literal table and check the lookups, conversions, log lines or exceptions it gives. The
 * table loader is also compared with a plain nlohmann parse, over hand-picked edge cases and over
 * seeded random documents. There both sides must accept the same texts and build strictly equal
 * trees.
 */
#include "data/ConfigTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "data/JsonSerialization.h"

namespace {

std::unique_ptr<ConfigTable> Table(std::string_view json) {
    auto t = JsonManager::Parse2Table(json);
    // EXPECT is used because the ASSERT macros work only in functions that return void.
    EXPECT_NE(t, nullptr) << json;
    return t;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(ConfigTable, DuplicateIdsPickLastForIndexAndFirstForGetRow) {
    auto t = Table(R"({"id":[5,7,5],"name":["a","b","c"]})");
    EXPECT_EQ(t->Count(), 3);
    // IndexOf scans from the end and GetRow from the start, so the two rows with id 5 show up as c
    // and a.
    EXPECT_EQ(t->IndexOf(5), 2);
    EXPECT_EQ(t->UseRow(5)->Get<std::string>("name"), "c");
    EXPECT_EQ(t->GetRow(5)->Get<std::string>("name"), "a");
    EXPECT_EQ(t->IndexOf(9), -1);
    EXPECT_EQ(t->UseRow(9), nullptr);
    EXPECT_FALSE(t->GetRow(9).has_value());
    EXPECT_EQ(t->GetId(0), 5);
    EXPECT_EQ(t->GetId(1), 7);
    // Indexes just outside 0 to 2 give 0 instead of throwing.
    EXPECT_EQ(t->GetId(-1), 0);
    EXPECT_EQ(t->GetId(3), 0);
}

TEST(ConfigTable, SharedRowIsRefilledAndColumnOrderKept) {
    auto t = Table(R"({"id":[1,2],"zeta":["z1","z2"],"alpha":[10,20]})");
    ConfigRow* first = t->UseRow(1);
    ConfigRow* second = t->UseRow(2);
    // Both pointers name the shared row, so after the second call first also shows row 2, with
    // alpha 20.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetInt("alpha"), 20);
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ(first->cells()[1].first, "zeta");  // file order, not sorted
    // GetRowByIndex leaves the shared row alone.
    ConfigRow copy = t->GetRowByIndex(0);
    EXPECT_EQ(copy.GetInt("alpha"), 10);
    EXPECT_EQ(first->GetInt("alpha"), 20);

    std::vector<int> seen;
    const ConfigRow* previous = nullptr;
    for (ConfigRow& row : t->Iterate()) {
        if (previous) {
            // Each step refills the same object, so values must be taken out inside the loop, as
            // seen does with the id.
            EXPECT_EQ(previous, &row);
        }
        previous = &row;
        seen.push_back(row.GetInt("id"));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ConfigTable, ShortColumnFailsAtThatRow) {
    auto t = Table(R"({"id":[1,2],"a":[1,2],"b":[1]})");
    EXPECT_THROW(t->UseRowByIndex(1), std::out_of_range);
    EXPECT_EQ(t->sharedRowView().size(), 2u);  // id and a were added before b failed
    int rows = 0;
    // begin loads row 0, so the body runs once. The increment then loads row 1, where b has no
    // cell, and throws before a second pass.
    EXPECT_THROW(
        {
            for (ConfigRow& r : t->Iterate()) {
                (void)r;
                ++rows;
            }
        },
        std::out_of_range);
    EXPECT_EQ(rows, 1);
}

TEST(ConfigRow, CellConversions) {
    auto t = Table(R"({"id":[1],"f25":[2.5],"f35":[3.5],"txt":[" 12 "],"yes":[true],"big":[3000000000],
                      "bad":["x1"],"arr":[[1,"a",null,[2]]],"obj":[{"k":1}],"nil":[null],"neg":[-2.5]})");
    ConfigRow& r = t->UseRowByIndex(0);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(r.GetInt("f25"), 2);
    EXPECT_EQ(r.GetInt("f35"), 4);
    EXPECT_EQ(r.GetInt("neg"), -2);
    EXPECT_EQ(r.GetInt("txt"), 12);
    EXPECT_EQ(r.GetInt("yes"), 1);
    EXPECT_EQ(r.GetInt("missing"), 0);
    EXPECT_EQ(r.GetInt("nil"), 0);
    // 3000000000 is above the int32 limit of 2147483647, while the int64 read further down takes
    // it unchanged.
    EXPECT_THROW(r.GetInt("big"), base::OverflowError);
    EXPECT_THROW(r.GetInt("bad"), base::FormatError);
    EXPECT_THROW(r.GetInt("arr"), ConfigCastError);
    EXPECT_THROW(r.GetInt("obj"), ConfigCastError);

    EXPECT_EQ(r.Get<int64_t>("big"), 3000000000LL);
    EXPECT_THROW(r.Get<std::string>("big"), ConfigCastError);
    EXPECT_THROW(r.Get<int64_t>("f25"), ConfigCastError);  // doubles stay doubles
    EXPECT_EQ(r.Get<double>("f25"), 2.5);
    // A null cell reads as none although its column is present; only Contains tells it from a
    // missing column.
    EXPECT_FALSE(r.Get<std::string>("nil").has_value());
    EXPECT_TRUE(r.Contains("nil"));
    EXPECT_FALSE(r.Contains("missing"));

    auto list = r.GetList("arr");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 4u);
    EXPECT_TRUE(JsonIsInt64((*list)[0]));
    EXPECT_TRUE((*list)[2].is_null());
    EXPECT_TRUE((*list)[3].is_array());
    // A text cell throws even from GetList, whereas a missing column gives none and a log line.
    EXPECT_THROW(r.GetList("txt"), ConfigCastError);

    DataLog::ScopedCapture log;
    EXPECT_FALSE(r.GetList("missing").has_value());
    EXPECT_EQ(log.Count(DataLog::Level::Error, "missing Can't convert to array."), 1);
}

TEST(ConfigTable, IdColumnProblems) {
    {
        DataLog::ScopedCapture log;
        // The capture stands before the parse because the load itself logs the error. The table is
        // still returned, so every lookup below has to work without an id column.
        auto t = Table(R"({"name":["a"]})");
        EXPECT_EQ(log.Count(DataLog::Level::Error, "数据表中没有id列！！"), 1);
        EXPECT_EQ(t->Count(), 0);
        EXPECT_EQ(t->IndexOf(1), -1);
        EXPECT_EQ(t->UseRow(1), nullptr);
        EXPECT_EQ(t->GetId(0), 0);
        // With a count of 0 begin loads no row and already equals the end.
        EXPECT_TRUE(t->Iterate().begin() == std::default_sentinel);
    }
    {
        DataLog::ScopedCapture log;
        // An empty id column is a valid table of no rows, so nothing may be logged.
        auto t = Table(R"({"id":[],"name":[]})");
        EXPECT_EQ(t->Count(), 0);
        EXPECT_TRUE(log.Empty());
    }
    // A text id is a row like the others but is not converted for lookups, so searching for 1
    // throws instead of matching "1".
    auto t = Table(R"({"id":["1"]})");
    EXPECT_THROW(t->IndexOf(1), ConfigCastError);
    EXPECT_THROW(t->GetRow(1), ConfigCastError);
}

TEST(JsonManager, Parse2TableRejectsBadShapes) {
    // Broken JSON, an array, a column that is no array, empty text and null must each give no
    // table and at least one log line.
    const char* cases[] = {"not json", "[1,2]", R"({"id":5})", "", "null"};
    for (const char* text : cases) {
        DataLog::ScopedCapture log;
        EXPECT_EQ(JsonManager::Parse2Table(text), nullptr) << text;
        EXPECT_FALSE(log.Empty()) << text;
    }
    // A byte-order mark is accepted.
    EXPECT_NE(JsonManager::Parse2Table("\xEF\xBB\xBF{\"id\":[1]}"), nullptr);
}

TEST(JsonManager, ParseConfigRowsIsLazyAndShared) {
    // Creating a sequence does not parse, so the broken and the absent bytes raise their errors
    // only at begin.
    auto seq = JsonManager::ParseConfigRows(Bytes(R"({"id":[1,2,3]})"));
    auto bad = JsonManager::ParseConfigRows(Bytes("{oops"));
    auto none = JsonManager::ParseConfigRows(std::nullopt);
    // Nothing is read until the first step.
    EXPECT_THROW(bad.begin(), nlohmann::json::parse_error);
    EXPECT_THROW(none.begin(), std::invalid_argument);

    std::vector<int> ids;
    for (ConfigRow& r : seq) ids.push_back(r.GetInt("id"));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // A second sequence started mid-way replaces the rows under the first.
    auto first = JsonManager::ParseConfigRows(Bytes(R"({"id":[1,2,3]})"));
    // The two sequences share one table. The iterator stands at row 0 with a count of 3; the
    // second load puts 7, 8, 9, 10 beneath it, and its step to index 1 therefore reads 8.
    auto it = first.begin();
    EXPECT_EQ(it->GetInt("id"), 1);
    auto second = JsonManager::ParseConfigRows(Bytes(R"({"id":[7,8,9,10]})"));
    EXPECT_EQ(second.begin()->GetInt("id"), 7);
    ++it;
    EXPECT_EQ(it->GetInt("id"), 8);

    DataLog::ScopedCapture log;
    auto noId = JsonManager::ParseConfigRows(Bytes(R"({"x":[1]})"));
    // Without an id column the sequence logs the error and is over at once, rather than throwing.
    EXPECT_TRUE(noId.begin() == std::default_sentinel);
    EXPECT_EQ(log.Count(DataLog::Level::Error, "数据表中没有id列！！"), 1);
}

TEST(JsonManager, TypedReads) {
    {
        DataLog::ScopedCapture log;
        // Empty bytes and a JSON null both count as a null result, and each logs the message once,
        // hence the 2.
        EXPECT_FALSE(JsonManager::Deserialize<JsonValue>(std::span<const uint8_t>()).has_value());
        EXPECT_FALSE(JsonManager::Deserialize<JsonValue>(std::string_view("null")).has_value());
        EXPECT_EQ(log.Count(DataLog::Level::Error, JsonManager::kNullResultMessage), 2);
    }
    {
        DataLog::ScopedCapture log;
        // Malformed text and a value of the wrong type leave as exceptions instead, with no log
        // line.
        EXPECT_THROW(JsonManager::Deserialize<JsonValue>(std::string_view("{x")), nlohmann::json::parse_error);
        EXPECT_THROW((JsonManager::Deserialize<std::map<std::string, std::string>>(std::string_view(R"({"a":1})"))),
                     nlohmann::json::type_error);
        EXPECT_TRUE(log.Empty());
    }
    // The members are out of alphabetical order to show that file order is kept. The value of d is
    // the largest uint64: it is stored unsigned, is no int64 and must be written back digit for
    // digit.
    auto v = JsonManager::Deserialize<JsonValue>(std::string_view(R"({"b":1,"a":-2,"c":1.0,"d":18446744073709551615})"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->begin().key(), "b");
    EXPECT_TRUE(JsonIsInt64((*v)["a"]));
    EXPECT_TRUE((*v)["c"].is_number_float());
    EXPECT_FALSE(JsonIsInt64((*v)["d"]));
    EXPECT_EQ(JsonManager::Serialize(*v), R"({"b":1,"a":-2,"c":1.0,"d":18446744073709551615})");

    // A leading byte-order mark selects the encoding of the bytes; the tables read the same way.
    const std::vector<uint8_t> encodings[] = {
        Bytes("\xEF\xBB\xBF{\"id\":[7]}"),
        {0xFF, 0xFE, '{', 0, '"', 0, 'i', 0, 'd', 0, '"', 0, ':', 0, '[', 0, '7', 0, ']', 0, '}', 0},
        {0xFE, 0xFF, 0, '{', 0, '"', 0, 'i', 0, 'd', 0, '"', 0, ':', 0, '[', 0, '7', 0, ']', 0, '}'},
    };
    // The same table in UTF-8, little-endian UTF-16 and big-endian UTF-16 must read alike through
    // all three entry points.
    for (const auto& bytes : encodings) {
        auto read = JsonManager::Deserialize<JsonValue>(std::span<const uint8_t>(bytes));
        ASSERT_TRUE(read.has_value()) << bytes.size();
        EXPECT_EQ((*read)["id"][0], 7);
        auto table = JsonManager::Parse2Table(std::span<const uint8_t>(bytes));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetId(0), 7);
        int rows = 0;
        for (ConfigRow& row : JsonManager::ParseConfigRows(bytes)) rows += row.GetInt("id") == 7;
        EXPECT_EQ(rows, 1);
    }

    DataLog::ScopedCapture log;
    EXPECT_FALSE(JsonManager::DeserializeFile<JsonValue>("/nonexistent/dir/x.json").has_value());
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "/nonexistent/dir/x.json");
}

// Same kind (int64, uint64 and double kept apart), same value (a double's every bit), same member order.
bool StrictlyEqual(const JsonValue& a, const JsonValue& b) {
    // The library's own comparison calls 1 and 1.0 equal, so the kinds are compared before the
    // values.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case JsonValue::value_t::object: {
        if (a.size() != b.size()) return false;
        // Both iterators move together, so the same members in another order count as different.
        // The sizes were compared first, which keeps y within b.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !StrictlyEqual(*x, *y)) return false;
        return true;
    }
    case JsonValue::value_t::array:
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!StrictlyEqual(a[i], b[i])) return false;
        return true;
    case JsonValue::value_t::number_float: {
        // Comparing the bytes tells -0.0 from 0.0, which == would call equal.
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

// What a table load gave before the fast reader: nlohmann's parse, then the shape check.
std::optional<JsonValue> ReferenceColumns(std::string_view text) {
    // substr stops at the end of a short text, so texts under three bytes need no check of their
    // own.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    try {
        JsonValue v = JsonValue::parse(text);
        if (!v.is_object()) return std::nullopt;
        // Null columns pass together with arrays, while a column such as 5 makes the whole text
        // count as refused.
        for (const auto& column : v)
            if (!column.is_array() && !column.is_null()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ExpectLoadsLikeTheReference(const std::string& text) {
    DataLog::ScopedCapture log;
    const std::optional<JsonValue> expected = ReferenceColumns(text);
    const std::unique_ptr<ConfigTable> table = JsonManager::Parse2Table(text);
    // Acceptance has to agree first. ASSERT leaves this helper on a mismatch, so expected holds a
    // value whenever it is read below.
    ASSERT_EQ(table != nullptr, expected.has_value()) << text;
    if (table) {
        EXPECT_TRUE(StrictlyEqual(table->columns(), *expected)) << text << "\n" << table->columns().dump();
    }
}

TEST(JsonManager, TableLoadsReadEveryTextAsNlohmannDoes) {
    // The cells are raw JSON text, valid and invalid: the int64 and uint64 limits with their
    // neighbours, negative zero, lone surrogates, control characters, malformed UTF-8, repeated
    // keys and trailing commas.
    const char* cells[] = {
        "0", "-0", "-0.0", "0.0", "1.0", "1e2", "1E-2", "-1", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e400",
        "0.1", "123456789012345678901234567890", "2.2250738585072011e-308", "5e-324", "01", "1.", "-", "+1", ".5",
        R"("\n\t\"\\\/\b\f\r")", R"("\u0041\u00e9\u4e2d")", R"("\ud83d\ude00")", R"("\ud800")", R"("\udc00")",
        R"("\ud800x")", "\"a\tb\"", "\"a\x01\"", R"("\u0001")", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\"中文\"", "true", "false", "null", "[]", "{}", R"({"k":1,"k":2,"j":3})", R"([1,[2,[3,{}]]])", "tru",
        R"("x-0")", R"({"":0})", "[1,]", "{\"a\":1,}", "nul",
    };
    for (const char* cell : cells) {
        // Each cell is tried packed tightly and spread over lines, so a value is met both directly
        // before a bracket and before white space.
        ExpectLoadsLikeTheReference(std::string(R"({"id":[1],"x":[)") + cell + "]}");
        ExpectLoadsLikeTheReference(std::string("{\n  \"id\": [ 1 ],\n  \"x\": [\n    ") + cell + "\n  ]\n}");
    }
    // These cover what one cell cannot: repeated columns, text after the closing brace, a null or
    // plain number as a column, roots that are no object, and deep nesting.
    const std::string whole[] = {
        R"({"id":[1],"a":[1],"a":[2,3]})", R"({"id":[1]} x)", R"({"id":[1]}{})", R"({"id":[1],"x":null})",
        "\xEF\xBB\xBF{\"id\":[7]}", R"({"id":[1],"x":5})", "[1]", "5", std::string(3000, '[') + std::string(3000, ']'),
        R"({"id":[1],"x":[)" + std::string(2000, '[') + std::string(2000, ']') + "]}",
    };
    for (const std::string& text : whole) ExpectLoadsLikeTheReference(text);

    // Random tables of every kind of cell, written compactly or spread over lines.
    std::mt19937 rng(31);
    // The seed is fixed, so one build tests the same documents on every run and a failure can be
    // repeated.
    auto pick = [&](std::initializer_list<const char*> from) { return std::string(from.begin()[rng() % from.size()]); };
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        // The last two of the eight cases build arrays and objects. Beyond depth 2 only the first
        // six can be drawn, which ends the recursion.
        switch (rng() % (depth > 2 ? 6 : 8)) {
        // A 32-bit draw less 2^31 covers the whole int32 range, negative numbers included.
        case 0: return std::to_string(static_cast<int64_t>(rng()) - (1ll << 31));
        // The shift of 0 to 32 spreads the values from small numbers to nearly 2^64, past the
        // int64 limit.
        case 1: return std::to_string(static_cast<uint64_t>(rng()) << (rng() % 33));
        case 2: {
            char b[64];
            // The formats differ in form: %g writes 100 without a point, which makes an integer
            // cell, while %.1f always writes one.
            std::snprintf(b, sizeof b, pick({"%.17g", "%g", "%.3e", "%.1f"}).c_str(),
                          (static_cast<double>(rng()) - 2e9) / std::pow(10.0, rng() % 12));
            return b;
        }
        case 3: return pick({"true", "false", "null", "-0", "0", "-0.5"});
        case 4:
        case 5: return "\"" + pick({"", "a", "中文", "\\n", "\\u00e9", "x y", "\\\"q\\\"", "\\ud83d\\ude00"}) +
                       pick({"", "b", "-0", "\\t"}) + "\"";
        case 6: {
            std::string a = "[";
            // n counts down to 1, so the comma is left out after the last element.
            for (size_t n = rng() % 4; n; --n) a += value(depth + 1) + (n > 1 ? "," : "");
            return a + "]";
        }
        default: {
            std::string o = "{";
            // Up to three members draw from four names, so an object can repeat a key.
            for (size_t n = rng() % 4; n; --n) o += "\"" + pick({"k", "j", "id", "中"}) + "\":" + value(depth + 1) + (n > 1 ? "," : "");
            return o + "}";
        }
        }
    };
    for (int doc = 0; doc < 400; ++doc) {
        const char* gap = doc % 2 ? "\n  " : "";
        std::string text = std::string("{") + gap + "\"id\":[1,2]";
        for (size_t c = rng() % 6; c; --c) {
            // The name a is listed twice and so drawn half the time, which makes repeated columns
            // common.
            text += std::string(",") + gap + "\"" + pick({"a", "b", "c", "a"}) + "\":[";
            for (size_t n = rng() % 4; n; --n) text += value(0) + (n > 1 ? "," : "");
            text += "]";
        }
        ExpectLoadsLikeTheReference(text + "}");
    }
}

TEST(ConfigTable, RowsHoldEveryColumnInFileOrder) {
    auto t = Table(R"({"id":[1,2],"b":[true,false],"a":["x","y"],"c":[null,[1]],"d":[{"k":1},2.5]})");
    for (int index = 0; index < t->Count(); ++index) {
        // The row as ConfigRow::Add builds it, one checked column at a time.
        ConfigRow reference;
        // Add refuses a repeated name, so building the reference also checks that the table's
        // column names are unique.
        for (auto it = t->columns().begin(); it != t->columns().end(); ++it) reference.Add(it.key(), &it.value()[index]);
        const ConfigRow& row = t->UseRowByIndex(index);
        // The cells compare by pointer, so both rows must refer to the very same nodes in the
        // table, not to equal copies.
        EXPECT_EQ(row.cells(), reference.cells());
        EXPECT_EQ(t->GetRowByIndex(index).cells(), reference.cells());
    }
}

TEST(JsonSerialization, WrappersRoundTrip) {
    auto dict = JsonManager::Deserialize<JsonSerialization<std::string, int>>(
        std::string_view(R"({"keys":["a","b","c"],"values":[1,2]})"));
    // Three keys meet two values, and only the two complete pairs enter the dictionary.
    EXPECT_EQ(dict->ToDictionary().size(), 2u);
    // A repeated key already fails while the text is being read, before any dictionary is asked
    // for.
    EXPECT_THROW((JsonManager::Deserialize<JsonSerialization<std::string, int>>(
                     std::string_view(R"({"keys":["a","a"],"values":[1,2]})"))),
                 std::invalid_argument);
    JsonSerialization<std::string, int> w(std::map<std::string, int>{{"x", 1}, {"y", 2}});
    EXPECT_EQ(JsonManager::Serialize(w), R"({"keys":["x","y"],"values":[1,2]})");

    // The text runs from the last bit to the first: true, false, false is written as 001, and 10
    // reads back as false, true.
    EXPECT_EQ(JsonManager::Serialize(JsonSerializationBitArray({true, false, false})), R"({"flags":"001"})");
    auto bits = JsonManager::Deserialize<JsonSerializationBitArray>(std::string_view(R"({"flags":"10"})"));
    EXPECT_EQ(bits->ToBitArray(), (std::vector<bool>{false, true}));

    auto list = JsonManager::Deserialize<JsonSerialization<int>>(std::string_view(R"({"list":[3,4]})"));
    EXPECT_EQ(list->ToList(), (std::vector<int>{3, 4}));
}

}  // namespace
