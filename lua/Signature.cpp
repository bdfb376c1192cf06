#include "lua/Signature.h"

#include <unordered_map>

namespace lua {

namespace {
// Filled before main by the wrappers' statics, read only by the reference's generator.
struct Filed {
    Calling calling;
    DescribeFn describe;
};
std::unordered_map<lua_CFunction, Filed>& Descriptions() {
    static std::unordered_map<lua_CFunction, Filed> table;
    return table;
}
}  // namespace

bool FileDescription(lua_CFunction entry, Calling calling, DescribeFn describe) {
    Descriptions().emplace(entry, Filed{calling, describe});
    return true;
}

std::optional<Description> DescriptionOf(lua_CFunction entry) {
    const auto found = Descriptions().find(entry);
    if (found == Descriptions().end()) return std::nullopt;
    return Description{found->second.calling, found->second.describe()};
}

}  // namespace lua
