#include "engine/assets/AssetType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/assets/AssetKinds.h"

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

// "engine::Sprite" → "Sprite".
std::string ShortName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

const AssetType* AssetType::Register(std::string name, Test test, const char* mangled) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.types.emplace_back(name.empty() ? ShortName(mangled) : std::move(name), test);
    return &t.types.back();
}

const AssetType* AssetType::Find(std::string_view name) {
    AssetKinds::EnsureBuiltins();  // the engine's own asset types are known before any load
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& type : t.types) {
        if (type.name() == name) return &type;
    }
    return nullptr;
}

}  // namespace engine
