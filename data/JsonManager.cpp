/*
 * Turns JSON bytes or text into JsonValue nodes and fills configuration tables from them. Bytes
 * with a UTF-16 mark are first converted to UTF-8; ParseValue then strips a UTF-8 mark, rejects
 * blank text and parses. Tables try FastReader first and fall back to nlohmann's parser whenever
 * it returns none. ReadColumns adds the shape check, and both Parse2Table and
 * ConfigRowSequence::begin build on it: the former returns a new table and logs errors, the latter
 * fills the shared table and lets errors reach the caller.
 */
#include "data/JsonManager.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/Utf.h"

namespace {

// Configuration tables are read with simdjson and turned into the same nodes nlohmann's parser
// makes. Whatever simdjson refuses, and the few texts where the two could read a value
// differently, go to nlohmann's parser instead, so results and errors stay its own.
class FastReader {
public:
    explicit FastReader(std::string_view text) : text_(text) {}

    // None means "let the other parser decide", not "malformed". The two scans look at the raw
    // text, strings included, so a match inside a string merely costs the slower parse. For
    // example "-0.5" passes the first scan, while "-0," or a closing "-0" gives none. strchr also
    // matches the terminating zero, hence the separate tests for a zero character.
    std::optional<JsonValue> Read() {
        // "-0" is a signed zero integer to nlohmann but plain 0 to simdjson; surrogate escapes
        // are checked more loosely by simdjson.
        for (size_t p = text_.find('-'); p != std::string_view::npos; p = text_.find('-', p + 1))
            if (p + 1 < text_.size() && text_[p + 1] == '0' &&
                (p + 2 >= text_.size() || !std::strchr(".eE0123456789", text_[p + 2]) || text_[p + 2] == 0))
                return std::nullopt;
        for (size_t p = text_.find("\\u"); p != std::string_view::npos; p = text_.find("\\u", p + 1))
            if (p + 3 < text_.size() && (text_[p + 2] == 'd' || text_[p + 2] == 'D') && text_[p + 3] != 0 &&
                std::strchr("89abcdefABCDEF", text_[p + 3]))
                return std::nullopt;
        // One parser per thread keeps its buffers between calls. The elements point into those
        // buffers, so the whole tree is copied into JsonValue before the next parse on this
        // thread.
        thread_local simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text_.data(), text_.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
        JsonValue out;
        if (!Build(root, out)) return std::nullopt;
        return out;
    }

private:
    // A control character in a string is fine when it came from an escape; one written raw is
    // an error to nlohmann, so a text holding any raw one is left to it.
    bool StringOk(std::string_view s) {
        if (std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return true;
        // The scan of the whole text runs at most once per reader: -1 is not yet scanned, 0 none
        // found, 1 found. It does not tell strings from layout, so a line break between members
        // counts too and sends the text to the fallback.
        if (rawControl_ < 0) {
            bool any = false;
            for (char c : text_) any |= static_cast<unsigned char>(c) < 0x20 && c != ' ';
            rawControl_ = any;
        }
        return rawControl_ == 0;
    }

    // Copies one element and its children recursively. A false at any depth abandons the whole
    // tree, so a partly filled out is never returned by Read.
    bool Build(simdjson::dom::element e, JsonValue& out) {
        switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            simdjson::dom::array a;
            if (e.get_array().get(a) != simdjson::SUCCESS) return false;
            out = JsonValue::array();
            auto& items = out.get_ref<JsonValue::array_t&>();
            items.reserve(a.size());
            for (simdjson::dom::element x : a) {
                items.emplace_back();
                if (!Build(x, items.back())) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::OBJECT: {
            out = JsonValue::object();
            auto& members = out.get_ref<JsonValue::object_t&>();
            simdjson::dom::object object;
            if (e.get_object().get(object) != simdjson::SUCCESS) return false;
            for (simdjson::dom::key_value_pair kv : object) {
                if (!StringOk(kv.key)) return false;
                // A repeated key keeps its first place and takes the last value, as nlohmann does.
                if (!Build(kv.value, members[std::string(kv.key)])) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::INT64: {
            // nlohmann keeps whole numbers without a sign as unsigned.
            int64_t v = 0;
            if (e.get_int64().get(v) != simdjson::SUCCESS) return false;
            out = v < 0 ? JsonValue(v) : JsonValue(static_cast<uint64_t>(v));
            return true;
        }
        // simdjson reports this type only for whole numbers above the int64_t maximum. The
        // unchecked getters here and below rely on the switch having matched the type.
        case simdjson::dom::element_type::UINT64:
            out = e.get_uint64().value_unsafe();
            return true;
        case simdjson::dom::element_type::DOUBLE:
            out = e.get_double().value_unsafe();
            return true;
        case simdjson::dom::element_type::STRING: {
            const std::string_view v = e.get_string().value_unsafe();
            if (!StringOk(v)) return false;
            out = std::string(v);
            return true;
        }
        case simdjson::dom::element_type::BOOL:
            out = e.get_bool().value_unsafe();
            return true;
        case simdjson::dom::element_type::NULL_VALUE:
            out = nullptr;
            return true;
        }
        return false;
    }

    std::string_view text_;
    int rawControl_ = -1;
};

}  // namespace

// Needs the mark to choose the byte order: FF FE 41 00 and FE FF 00 41 both give "A". An odd last
// byte is dropped, and a mark alone gives an empty text, which ParseValue then treats as blank.
std::optional<std::string> JsonManager::FromUtf16(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const bool little = bytes[0] == 0xFF && bytes[1] == 0xFE, big = bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (!little && !big) return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1]));
    return base::Utf16ToUtf8(units);
}

std::optional<JsonValue> JsonManager::ParseValue(std::string_view text, bool table) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Empty text also counts as blank, because the search finds nothing. Catching it here gives
    // the logged null result instead of a parse exception.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) {
        DataLog::Error(kNullResultMessage);
        return std::nullopt;
    }
    std::optional<JsonValue> fast;
    if (table) fast = FastReader(text).Read();
    // When the fast reader was not tried or gave none, nlohmann parses the text and throws on
    // malformed input.
    JsonValue v = fast ? std::move(*fast) : JsonValue::parse(text);
    if (v.is_null()) {
        DataLog::Error(kNullResultMessage);
        return std::nullopt;
    }
    return v;
}

std::optional<JsonValue> JsonManager::ReadColumns(std::string_view text) {
    std::optional<JsonValue> v = ParseValue(text, true);
    if (!v) return std::nullopt;
    // Blank text and JSON null have already returned none above; other non-object roots throw.
    if (!v->is_object()) throw ConfigCastError("A configuration table must be a JSON object of columns.");
    for (auto it = v->begin(); it != v->end(); ++it)
        if (!it->is_array() && !it->is_null())
            throw ConfigCastError("Column \"" + it.key() + "\" is neither an array nor null.");
    return v;
}

std::unique_ptr<ConfigTable> JsonManager::Parse2Table(std::span<const uint8_t> bytes) {
    // Must stay alive through the call below, since the view may point into it.
    const std::optional<std::string> converted = FromUtf16(bytes);
    return Parse2Table(converted ? std::string_view(*converted) : AsText(bytes));
}

std::unique_ptr<ConfigTable> JsonManager::Parse2Table(std::string_view text) {
    try {
        auto table = std::make_unique<ConfigTable>();
        // ReadColumns may give none for blank or null text. That is passed on rather than treated
        // as an error, so a null return from here means that something threw.
        table->ResetData(ReadColumns(text));
        return table;
    } catch (const std::exception& e) {
        DataLog::Error(std::string("Parse2Table: ") + e.what());
        return nullptr;
    }
}

ConfigTable& JsonManager::sharedTable() {
    // Built on first use and shared by every sequence, so a later begin() replaces the data an
    // earlier sequence was reading.
    static ConfigTable table;
    return table;
}

// Each call parses the bytes again and resets the shared table. Absent bytes, malformed JSON and
// wrong column shapes throw here, not when the sequence is made.
ConfigRowSequence::iterator ConfigRowSequence::begin() {
    if (!bytes_) throw std::invalid_argument("Value cannot be null. (Parameter 'bytes')");
    const std::optional<std::string> converted = JsonManager::FromUtf16(*bytes_);
    std::optional<JsonValue> columns =
        JsonManager::ReadColumns(converted ? std::string_view(*converted) : JsonManager::AsText(*bytes_));
    ConfigTable& table = JsonManager::sharedTable();
    if (!table.ResetData(std::move(columns))) return iterator();
    return table.Iterate().begin();
}
