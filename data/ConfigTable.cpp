/*
 * Stores a table as JSON columns and serves rows as lists of pointers into them. ResetData
 * installs the columns and finds the id column; lookups by id scan that column, then fill a row
 * from the cells at one index. UseRow and UseRowByIndex refill the row shared by the table, while
 * GetRow and GetRowByIndex return a separate list whose cells still point into the table's data.
 * Typed reads of a row insist on the JSON kind, whereas int reads convert several kinds.
 */
#include "data/ConfigTable.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Number.h"
#include "data/DataLog.h"

// The parser stores non-negative whole numbers as unsigned, so 5 is unsigned and still counts.
// 9223372036854775808 is one above the int64 limit and does not.
bool JsonIsInt64(const JsonValue& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return v.is_number_integer();
}

const char* JsonKindName(const JsonValue& v) { return v.type_name(); }

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

[[noreturn]] void Overflow() { throw base::OverflowError("Value was either too large or too small for an Int32."); }

std::string CastMessage(const JsonValue& cell, const char* wanted) {
    return std::string("Unable to cast a ") + JsonKindName(cell) + " cell to " + wanted + ".";
}

}  // namespace

int32_t ConfigCellToInt(const JsonValue& cell) {
    switch (cell.type()) {
    case JsonValue::value_t::null:
        return 0;
    case JsonValue::value_t::number_integer: {
        int64_t v = cell.get<int64_t>();
        if (v < kIntMin || v > kIntMax) Overflow();
        return static_cast<int32_t>(v);
    }
    case JsonValue::value_t::number_unsigned: {
        uint64_t v = cell.get<uint64_t>();
        if (v > static_cast<uint64_t>(kIntMax)) Overflow();
        return static_cast<int32_t>(v);
    }
    case JsonValue::value_t::number_float: {
        double d = cell.get<double>();
        // NaN would slip through both comparisons below, and casting it to an integer is
        // undefined.
        if (!std::isfinite(d)) Overflow();
        // The default rounding mode sends halves to the even neighbour, as the managed conversion does.
        double r = std::nearbyint(d);
        // The range is checked after rounding: 2147483647.4 becomes 2147483647 and fits, while
        // 2147483647.5 becomes 2147483648 and throws.
        if (r < static_cast<double>(kIntMin) || r > static_cast<double>(kIntMax)) Overflow();
        return static_cast<int32_t>(r);
    }
    case JsonValue::value_t::string:
        return base::ParseInt32(cell.get_ref<const std::string&>());  // blanks and a sign allowed
    case JsonValue::value_t::boolean:
        return cell.get<bool>() ? 1 : 0;
    default:
        throw ConfigCastError(CastMessage(cell, "Int32"));
    }
}

// ---- ConfigRow --------------------------------------------------------------------------------

const JsonValue* ConfigRow::Find(std::string_view column, bool& found) const {
    // found is reported apart from the pointer because Add also accepts a null pointer as a cell,
    // and Contains must still see that column.
    for (const auto& [name, value] : cells_)
        if (name == column) {
            found = true;
            return value;
        }
    found = false;
    return nullptr;
}

const JsonValue* ConfigRow::operator[](std::string_view column) const {
    bool found;
    const JsonValue* v = Find(column, found);
    return (v && !v->is_null()) ? v : nullptr;
}

template <>
std::optional<std::string> ConfigRow::Get<std::string>(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    if (!v) return std::nullopt;
    if (!v->is_string()) throw ConfigCastError(CastMessage(*v, "String"));
    return v->get<std::string>();
}

template <>
std::optional<int64_t> ConfigRow::Get<int64_t>(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    if (!v) return std::nullopt;
    // The kind is checked first because the library's get would turn 2.5 into 2 without complaint.
    if (!JsonIsInt64(*v)) throw ConfigCastError(CastMessage(*v, "Int64"));
    return v->get<int64_t>();
}

template <>
std::optional<double> ConfigRow::Get<double>(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    if (!v) return std::nullopt;
    // A cell written as 1 is an integer and is refused here; it must be written as 1.0 to be read
    // as a double.
    if (!v->is_number_float()) throw ConfigCastError(CastMessage(*v, "Double"));
    return v->get<double>();
}

template <>
std::optional<bool> ConfigRow::Get<bool>(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    if (!v) return std::nullopt;
    if (!v->is_boolean()) throw ConfigCastError(CastMessage(*v, "Boolean"));
    return v->get<bool>();
}

const JsonValue* ConfigRow::GetArray(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    if (v && !v->is_array()) throw ConfigCastError(CastMessage(*v, "JArray"));
    return v;
}

int32_t ConfigRow::GetInt(std::string_view column) const {
    const JsonValue* v = (*this)[column];
    return v ? ConfigCellToInt(*v) : 0;
}

std::optional<std::vector<JsonValue>> ConfigRow::GetList(std::string_view column) const {
    const JsonValue* v = GetArray(column);
    if (!v) {
        DataLog::Error(std::string(column) + " Can't convert to array.");
        return std::nullopt;
    }
    return std::vector<JsonValue>(v->begin(), v->end());
}

bool ConfigRow::Contains(std::string_view column) const {
    bool found;
    Find(column, found);
    return found;
}

void ConfigRow::Add(std::string_view column, const JsonValue* value) {
    // The row keeps only a view of the name and a pointer to the value, so both must outlive the
    // row.
    if (Contains(column))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(column));
    cells_.emplace_back(column, value);
}

// ---- ConfigTable ------------------------------------------------------------------------------

bool ConfigTable::ResetData(std::optional<JsonValue> columns) {
    if (!columns) throw std::invalid_argument("Value cannot be null. (Parameter 'columns')");
    sharedRow.Clear();  // its views point into the data being replaced
    columns_ = std::move(*columns);
    // Cleared before the search, so that a failed reset leaves no pointer into the old columns;
    // Count is then 0 and id lookups find nothing.
    ids_ = nullptr;
    if (columns_.is_object()) {
        auto it = columns_.find(std::string(IdKey));
        // The pointer is taken after the move, into the member itself, and holds until the next
        // reset.
        if (it != columns_.end()) ids_ = &*it;
    }
    if (!ids_) {
        DataLog::Error("数据表中没有id列！！");
        return false;
    }
    return true;
}

// An id column that is present but not an array counts as no rows.
int ConfigTable::Count() const { return (ids_ && ids_->is_array()) ? static_cast<int>(ids_->size()) : 0; }

int ConfigTable::GetId(int index) const {
    // An index outside the table gives 0, the same result as a null id cell.
    if (index < 0 || index >= Count()) return 0;
    return ConfigCellToInt((*ids_)[index]);
}

int ConfigTable::IndexOf(int id) const {
    // The scan runs backwards, so a repeated id gives its last row: ids 5, 7, 5 give index 2 for
    // 5. A non-integer id throws only when the scan reaches it.
    for (int i = Count() - 1; i >= 0; --i) {
        const JsonValue& cell = (*ids_)[i];
        if (!JsonIsInt64(cell)) throw ConfigCastError(CastMessage(cell, "Int64"));
        if (cell.get<int64_t>() == static_cast<int64_t>(id)) return i;
    }
    return -1;
}

void ConfigTable::FillRow(ConfigRow& row, int index) const {
    row.Clear();
    for (auto it = columns_.begin(); it != columns_.end(); ++it) {
        const JsonValue& column = it.value();
        // A null or short column is noticed here, not at load. Columns before it are already in
        // the row: with id and a of length 2 and b of length 1, index 1 throws with two cells
        // filled.
        if (!column.is_array() || index < 0 || static_cast<size_t>(index) >= column.size())
            throw std::out_of_range("Index was out of range. Column: " + it.key());
        // key() refers to the name stored in columns_, so the view stays valid after the loop.
        row.cells_.emplace_back(it.key(), &column[static_cast<size_t>(index)]);
    }
}

ConfigRow& ConfigTable::UseRowByIndex(int index) {
    FillRow(sharedRow, index);
    return sharedRow;
}

ConfigRow* ConfigTable::UseRow(int id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &UseRowByIndex(index);
}

ConfigRow ConfigTable::GetRowByIndex(int index) const {
    ConfigRow row;
    FillRow(row, index);
    return row;
}

std::optional<ConfigRow> ConfigTable::GetRow(int id) const {
    const int count = Count();
    // This scan runs forwards, unlike IndexOf: ids 5, 7, 5 give row 0 for 5, so GetRow and UseRow
    // differ on repeated ids.
    for (int i = 0; i < count; ++i) {
        const JsonValue& cell = (*ids_)[i];
        if (!JsonIsInt64(cell)) throw ConfigCastError(CastMessage(cell, "Int64"));
        if (cell.get<int64_t>() == static_cast<int64_t>(id)) return GetRowByIndex(i);
    }
    return std::nullopt;
}
