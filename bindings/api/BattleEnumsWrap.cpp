// Wrappers of the battle enumerations: their members in declaration order and IntToEnum.
#include "battle/BattleTypes.h"
#include "bindings/api/BattleWraps.h"
#include "lua/LuaEnum.h"

namespace bindings::wrap {

namespace {
// Member lists from the name tables the battle code itself uses, so the two cannot drift apart.
template <class E, std::size_t N>
void RegisterNamed(lua::LuaState& L, const char* name, const std::array<std::string_view, N>& names) {
    lua::ClassNode& node = lua::NodeOf<E>();
    node.name = name;
    L.BeginEnum(&node);
    for (std::size_t i = 0; i < N; ++i) {
        const std::string member(names[i]);
        L.RegEnumMember(member.c_str(), static_cast<std::int64_t>(i), &lua::detail::EnumMemberGetter<E>);
    }
    lua::RegisterEnumConversions<E>(L);
    L.EndEnum();
}
}  // namespace

void RootType(lua::LuaState& L) { RegisterNamed<::RootType>(L, "RootType", BattleTypes::kRootNames); }
void AnimType(lua::LuaState& L) { RegisterNamed<::AnimType>(L, "AnimType", BattleTypes::kAnimNames); }
void VoiceType(lua::LuaState& L) { RegisterNamed<::VoiceType>(L, "VoiceType", BattleTypes::kVoiceNames); }

void PlayTimeLineMode(lua::LuaState& L) {
    using E = ::PlayTimeLineMode;
    lua::RegisterEnum<E>(L, "PlayTimeLineMode", {{"DEFAULT_MODE", E::DEFAULT_MODE}, {"DUNGEON_MODE", E::DUNGEON_MODE}});
}

void CameraAnimMode(lua::LuaState& L) {
    using E = ::CameraAnimMode;
    lua::RegisterEnum<E>(L, "CameraAnimMode", {{"PLAY", E::PLAY}, {"RANDOM", E::RANDOM}, {"SKIP", E::SKIP}});
}

}  // namespace bindings::wrap
