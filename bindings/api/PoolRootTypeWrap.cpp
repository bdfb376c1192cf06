// Wrapper of the PoolRootType enumeration: its members in declaration order and IntToEnum.
#include "bindings/api/ResourceWraps.h"
#include "lua/LuaEnum.h"
#include "resources/bundles/AssetBundleTypes.h"

namespace bindings::wrap {

void PoolRootType(lua::LuaState& L) {
    using E = ::PoolRootType;
    lua::RegisterEnum<E>(L, "PoolRootType", {{"ACTOR", E::ACTOR}, {"SKILL", E::SKILL}, {"OTHER", E::OTHER}});
}

}  // namespace bindings::wrap
