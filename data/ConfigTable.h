#pragma once
// Column-major configuration tables: one JSON array of cells per column and a mandatory "id"
// column. Rows handed out by UseRow / UseRowByIndex / Iterate are one shared object per table,
// refilled on every call, so reading rows allocates nothing.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DataErrors.h"
#include "data/JsonValue.h"

class ConfigRow {
public:
    // The cell of a column, or null when the column is missing or the cell is JSON null.
    const JsonValue* operator[](std::string_view column) const;

    // The cell as T (std::string, int64_t, double or bool); none when missing or null;
    // ConfigCastError for a cell of another kind.
    template <class T>
    std::optional<T> Get(std::string_view column) const;
    // The cell as an array node; null when missing or null; ConfigCastError for another kind.
    const JsonValue* GetArray(std::string_view column) const;

    // 0 for a missing or null cell; otherwise the cell converted to int32 (see ConfigTable.cpp).
    int32_t GetInt(std::string_view column) const;
    // A copy of an array cell; none (with a log line) when missing or null.
    std::optional<std::vector<JsonValue>> GetList(std::string_view column) const;
    bool Contains(std::string_view column) const;

    void Add(std::string_view column, const JsonValue* value);
    void Clear() { cells_.clear(); }

    size_t size() const { return cells_.size(); }
    const std::vector<std::pair<std::string_view, const JsonValue*>>& cells() const { return cells_; }

private:
    friend class ConfigTable;  // fills rows without the duplicate check: column names are unique
    const JsonValue* Find(std::string_view column, bool& found) const;
    // Cells reference the table's nodes and column names; valid until the table is reset.
    std::vector<std::pair<std::string_view, const JsonValue*>> cells_;
};

// Converts one cell to int32 the way GetInt and GetId do.
int32_t ConfigCellToInt(const JsonValue& cell);

class ConfigTable {
public:
    static constexpr std::string_view IdKey = "id";

    ConfigTable() = default;
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    // Installs a column dictionary; false (with a log line) when it has no "id" column.
    // std::invalid_argument when there is no dictionary at all.
    bool ResetData(std::optional<JsonValue> columns);

    int Count() const;
    int GetId(int index) const;
    int IndexOf(int id) const;
    ConfigRow& UseRowByIndex(int index);
    ConfigRow* UseRow(int id);
    ConfigRow GetRowByIndex(int index) const;
    std::optional<ConfigRow> GetRow(int id) const;

    class RowIterator {
    public:
        using value_type = ConfigRow;
        using difference_type = std::ptrdiff_t;
        RowIterator() = default;
        RowIterator(ConfigTable* table, int count) : table_(table), count_(count) { Load(); }
        ConfigRow& operator*() const { return table_->sharedRow; }
        ConfigRow* operator->() const { return &table_->sharedRow; }
        RowIterator& operator++() { ++index_; Load(); return *this; }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !table_ || index_ >= count_; }

    private:
        void Load() { if (table_ && index_ < count_) table_->UseRowByIndex(index_); }
        ConfigTable* table_ = nullptr;
        int count_ = 0;
        int index_ = 0;
    };

    // Lazy: the row count is fixed and row 0 loaded when begin() is called.
    class RowRange {
    public:
        explicit RowRange(ConfigTable* table) : table_(table) {}
        RowIterator begin() const { return RowIterator(table_, table_->Count()); }
        std::default_sentinel_t end() const { return {}; }

    private:
        ConfigTable* table_;
    };
    RowRange Iterate() { return RowRange(this); }

    const JsonValue& columns() const { return columns_; }
    const JsonValue* ids() const { return ids_; }
    const ConfigRow& sharedRowView() const { return sharedRow; }

private:
    void FillRow(ConfigRow& row, int index) const;

    JsonValue columns_ = JsonValue::object();
    const JsonValue* ids_ = nullptr;
    ConfigRow sharedRow;
};
