#pragma once
// The synced tables of the player and the guild. Values (32-bit key) announce every change that
// arrives with a source of 0 or more; variables (64-bit key: id in the high half, index in the
// low half) are stored silently. A key never stored reads 0.
#include <cstdint>
#include <unordered_map>

namespace Packet {
class PlayerValuesSync;
class GuildValuesSync;
}  // namespace Packet
class Player;
class Guild;

// The key of variable `id`, element `index`.
constexpr std::uint64_t VarKey(std::uint32_t id, std::uint32_t index) {
    return (static_cast<std::uint64_t>(id) << 32) | index;
}
// new - old in two's complement: a change across the whole int64 range wraps instead of
// overflowing.
constexpr std::int64_t ValueDelta(std::int64_t newValue, std::int64_t oldValue) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(newValue) - static_cast<std::uint64_t>(oldValue));
}

// The player value keys the native side reads (the numbering has gaps).
struct PlayerValueDef {
    static constexpr std::int32_t PLAYER_VALUE_DIAMOND = 1;
    static constexpr std::int32_t PLAYER_VALUE_GOLD = 2;
    static constexpr std::int32_t PLAYER_VALUE_EXP = 3;
    static constexpr std::int32_t PLAYER_VALUE_LEVEL = 5;
    static constexpr std::int32_t PLAYER_VALUE_FIGHTPOWER = 6;
    static constexpr std::int32_t PLAYER_VALUE_VIP_LEVEL = 17;
};

class ValueTable {
public:
    std::int64_t GetValue(std::uint32_t key) const;
    void Init() { values_.clear(); }

protected:
    // Stores one entry; the difference when the stored value changed, else 0.
    std::int64_t Store(std::uint32_t key, std::int64_t value);

private:
    std::unordered_map<std::uint32_t, std::int64_t> values_;
};

class VarTable {
public:
    std::int64_t GetVar(std::uint32_t id, std::uint32_t index) const;
    std::int64_t GetKey(std::uint64_t key) const;
    void OnSync(std::uint64_t key, std::int64_t value) { vars_[key] = value; }
    void Init() { vars_.clear(); }
    void Clear() { vars_.clear(); }

private:
    std::unordered_map<std::uint64_t, std::int64_t> vars_;
};

class PlayerValues : public ValueTable {
public:
    explicit PlayerValues(Player* owner) : owner_(owner) {}
    // "Player"."OnValueChange"(view, key, delta as a number, source), then the SDK's hook, for
    // each changed entry when source >= 0.
    void OnValuesSync(const Packet::PlayerValuesSync& message);

private:
    void NotifyValueChange(std::uint32_t key, std::int64_t delta, std::int32_t source);
    Player* owner_;
};

class PlayerVars : public VarTable {
public:
    explicit PlayerVars(Player* owner) : owner_(owner) {}

private:
    [[maybe_unused]] Player* owner_;
};

class GuildValues : public ValueTable {
public:
    explicit GuildValues(Guild* owner) : owner_(owner) {}
    // "Guild"."OnValueChange"(view, key, delta as an int64 object, source) for each changed entry
    // when source >= 0.
    void OnValuesSync(const Packet::GuildValuesSync& message);

private:
    void NotifyValueChange(std::uint32_t key, std::int64_t delta, std::int32_t source);
    Guild* owner_;
};

class GuildVars : public VarTable {
public:
    explicit GuildVars(Guild* owner) : owner_(owner) {}

private:
    [[maybe_unused]] Guild* owner_;
};
