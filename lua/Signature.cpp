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

std::string WithOptional(std::string_view leading, std::initializer_list<std::string_view> optional,
                         std::string_view results) {
    const std::string tail = results.empty() ? std::string() : " -> " + std::string(results);
    std::string params(leading), out;
    out += "(" + params + ")" + tail;
    for (std::string_view next : optional) {
        params += (params.empty() ? "" : ", ") + std::string(next);
        out += "\n(" + params + ")" + tail;
    }
    return out;
}

}  // namespace lua
