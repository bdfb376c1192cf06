#pragma once
// The enumerations of battle actors and timelines. Scripts hand these in as numbers of any value
// (IntToEnum checks no range), so code that looks a value up by number goes through Name(), which
// gives none for a number without a name instead of reading past a table.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class AnimType : std::int32_t {
    IDLE, SPE_IDLE, BORN, WALK, DASH, DASH_BACK, ATTACK, PREPARE, SKILL1, SKILL2, SKILL3, SKILL4, SKILL5,
    SKILL6, SKILL7, SKILL8, SKILL9, SKILL10, STUN, HURT, WIN1, DIE, ATTACK_SPE, WAVE, EVOL, DRAWCARD_JUMP1,
    ATTACK2, SHOW1, SHOW2, SHOW3, WIN2, IDLE2, COLLECT_1, RUN1, RUN2, RUN3, FALLDOWN1, SLIDE1, NONE
};

enum class RootType : std::int32_t {
    ROOT, BODY, SHADOW, SALARM, CHEST, CAST, HEAD, SOCKET_001, SOCKET_002, SOCKET_003, SOCKET_004, SOCKET_005,
    SOCKET_006, SOCKET_007, SOCKET_008, SOCKET_009, SOCKET_010, SOCKET_011, SOCKET_012, SOCKET_013, SOCKET_014,
    SOCKET_015, SOCKET_016, SOCKET_017, SOCKET_018, SOCKET_019, SOCKET_020, NAME_01, ROOT_BUFF, COLLIDER
};

enum class VoiceType : std::int32_t {
    None, Idle1, Idle2, Die, EvoFront, EvoAfter, Skill1, Skill2, Skill3, Skill4, Skill5, Skill6, Skill7, Skill8,
    Skill9, Skill10
};

enum class PlayTimeLineMode : std::int32_t { DEFAULT_MODE, DUNGEON_MODE };
enum class CameraAnimMode : std::int32_t { PLAY, RANDOM, SKIP };

namespace BattleTypes {

inline constexpr std::array<std::string_view, 39> kAnimNames = {
    "IDLE", "SPE_IDLE", "BORN", "WALK", "DASH", "DASH_BACK", "ATTACK", "PREPARE", "SKILL1", "SKILL2", "SKILL3",
    "SKILL4", "SKILL5", "SKILL6", "SKILL7", "SKILL8", "SKILL9", "SKILL10", "STUN", "HURT", "WIN1", "DIE",
    "ATTACK_SPE", "WAVE", "EVOL", "DRAWCARD_JUMP1", "ATTACK2", "SHOW1", "SHOW2", "SHOW3", "WIN2", "IDLE2",
    "COLLECT_1", "RUN1", "RUN2", "RUN3", "FALLDOWN1", "SLIDE1", "NONE"};

inline constexpr std::array<std::string_view, 30> kRootNames = {
    "ROOT", "BODY", "SHADOW", "SALARM", "CHEST", "CAST", "HEAD", "SOCKET_001", "SOCKET_002", "SOCKET_003",
    "SOCKET_004", "SOCKET_005", "SOCKET_006", "SOCKET_007", "SOCKET_008", "SOCKET_009", "SOCKET_010",
    "SOCKET_011", "SOCKET_012", "SOCKET_013", "SOCKET_014", "SOCKET_015", "SOCKET_016", "SOCKET_017",
    "SOCKET_018", "SOCKET_019", "SOCKET_020", "NAME_01", "ROOT_BUFF", "COLLIDER"};

inline constexpr std::array<std::string_view, 16> kVoiceNames = {
    "None", "Idle1", "Idle2", "Die", "EvoFront", "EvoAfter", "Skill1", "Skill2", "Skill3", "Skill4", "Skill5",
    "Skill6", "Skill7", "Skill8", "Skill9", "Skill10"};

// The slot of a value in a table of `size` entries, or none for a number outside it.
template <class E>
constexpr std::optional<std::size_t> Index(E value, std::size_t size) {
    const auto n = static_cast<std::int64_t>(value);
    if (n < 0 || n >= static_cast<std::int64_t>(size)) return std::nullopt;
    return static_cast<std::size_t>(n);
}

inline std::optional<std::string_view> Name(AnimType t) {
    if (auto i = Index(t, kAnimNames.size())) return kAnimNames[*i];
    return std::nullopt;
}
inline std::optional<std::string_view> Name(RootType t) {
    if (auto i = Index(t, kRootNames.size())) return kRootNames[*i];
    return std::nullopt;
}
inline std::optional<std::string_view> Name(VoiceType t) {
    if (auto i = Index(t, kVoiceNames.size())) return kVoiceNames[*i];
    return std::nullopt;
}

}  // namespace BattleTypes
