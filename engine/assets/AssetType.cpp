/*
 * Keeps the list of named asset types; entries are only appended, so the pointers handed out stay
 * valid and the first type registered under a name is the one found.
 */
#include "engine/assets/AssetType.h"

#include <deque>
#include <mutex>

#include "engine/assets/AssetKinds.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

struct TypeTable {
    std::mutex mutex;
    std::deque<AssetType> types;  // stable addresses
};

TypeTable& Table() {
    static TypeTable* table = new TypeTable();
    return *table;
}

}  // namespace

const AssetType* AssetType::Register(std::string name, Test test, const std::type_info& type) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.types.emplace_back(name.empty() ? ClassName(type, /*qualified=*/false) : std::move(name), test);
    return &t.types.back();
}

const AssetType* AssetType::Find(std::string_view name) {
    // Must run before the lock: the setup registers types through this same table, and its mutex
    // is not recursive.
    AssetKinds::EnsureBuiltins();  // the engine's own asset types are known before any load
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& type : t.types) {
        if (type.name() == name) return &type;
    }
    return nullptr;
}

}  // namespace engine
