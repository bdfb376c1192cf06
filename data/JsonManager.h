#pragma once
// Shared JSON reading and writing: typed reads from bytes, text and files, compact writing, and
// the two configuration-table entry points. Member order is kept (ordered objects), and whole
// numbers stay integers while numbers with a fraction or exponent stay doubles.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonValue.h"

// Lazy sequence of the rows of one configuration file, read into the process-wide shared table
// at the first step (begin()). Only one such sequence may be consumed at a time.
class ConfigRowSequence {
public:
    using iterator = ConfigTable::RowIterator;
    explicit ConfigRowSequence(std::optional<std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
    iterator begin();
    std::default_sentinel_t end() const { return {}; }

private:
    std::optional<std::vector<uint8_t>> bytes_;
};

class JsonManager {
public:
    static constexpr std::string_view kNullResultMessage = "Json.Deserialize出错，得到null，请检查配置格式！！";

    // Parses bytes (UTF-8, optional byte-order mark) into T. Empty input or the JSON null gives
    // none with the error line above; malformed JSON or a wrong shape raises nlohmann's error.
    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> bytes) {
        const std::optional<std::string> converted = FromUtf16(bytes);
        std::optional<JsonValue> v = ParseValue(converted ? std::string_view(*converted) : AsText(bytes));
        if (!v) return std::nullopt;
        return v->template get<T>();
    }
    template <class T>
    static std::optional<T> Deserialize(std::string_view text) {
        std::optional<JsonValue> v = ParseValue(text);
        if (!v) return std::nullopt;
        return v->template get<T>();
    }
    // Never raises: a missing file or bad content logs the path, then the error.
    template <class T>
    static std::optional<T> DeserializeFile(const std::string& path) {
        try {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("Could not find file '" + path + "'.");
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return Deserialize<T>(std::span<const uint8_t>(bytes));
        } catch (const std::exception& e) {
            DataLog::Error(path);
            DataLog::Error(e.what());
            return std::nullopt;
        }
    }

    template <class T>
    static std::string Serialize(const T& value) {
        return JsonValue(value).dump();
    }

    static std::unique_ptr<ConfigTable> Parse2Table(std::span<const uint8_t> bytes);
    static std::unique_ptr<ConfigTable> Parse2Table(std::string_view text);
    static ConfigRowSequence ParseConfigRows(std::optional<std::vector<uint8_t>> bytes) {
        return ConfigRowSequence(std::move(bytes));
    }

    // Reads a column-major table file: a JSON object whose members are arrays or null.
    static std::optional<JsonValue> ReadColumns(std::string_view text);

    static ConfigTable& sharedTable();

    // Bytes that open with a UTF-16 byte-order mark, as UTF-8 text; none for any other bytes
    // (UTF-8, with or without its mark, is read in place).
    static std::optional<std::string> FromUtf16(std::span<const uint8_t> bytes);
    static std::string_view AsText(std::span<const uint8_t> bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    // `table`: the text is a configuration table, read through the fast reader when it can be.
    static std::optional<JsonValue> ParseValue(std::string_view text, bool table = false);
};
