/*
 * Keeps the synced numbers by key and turns stored values into change announcements. OnValuesSync
 * stores each entry through Store, which returns the difference from the previous value, and
 * announces it when it is not 0 and the source is not negative. The owner supplies the view the
 * script receives. Variables take no part in this and are only looked up here.
 */
#include "messages/SyncedValues.h"

#include "core/CoreServices.h"
#include "core/Util.h"
#include "messages/Guild.h"
#include "messages/Player.h"
#include "net/proto/Sync.pb.h"

std::int64_t ValueTable::GetValue(std::uint32_t key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

// A missing key counts as 0: storing 10 first returns 10, while storing 0 first returns 0 although
// the key now exists.
std::int64_t ValueTable::Store(std::uint32_t key, std::int64_t value) {
    std::int64_t old = GetValue(key);
    values_[key] = value;
    return ValueDelta(GetValue(key), old);
}

std::int64_t VarTable::GetKey(std::uint64_t key) const {
    auto it = vars_.find(key);
    return it == vars_.end() ? 0 : it->second;
}

std::int64_t VarTable::GetVar(std::uint32_t id, std::uint32_t index) const { return GetKey(VarKey(id, index)); }

void PlayerValues::OnValuesSync(const Packet::PlayerValuesSync& message) {
    const std::int32_t source = message.source();
    // By position: a script reading values inside an announcement sees the entries up to the
    // announced one.
    for (int i = 0; i < message.values_size(); ++i) {
        const auto& entry = message.values(i);
        std::int64_t delta = Store(entry.key(), entry.value());
        // The entry is already stored here, so a negative source silences the call but still moves
        // the base for the next difference.
        if (source >= 0 && delta != 0) NotifyValueChange(entry.key(), delta, source);
    }
}

void PlayerValues::NotifyValueChange(std::uint32_t key, std::int64_t delta, std::int32_t source) {
    AppFramework::Util::CallMethod("Player", "OnValueChange",
                                   {ScriptViewArg(owner_->GetLua()), static_cast<double>(key),
                                    static_cast<double>(delta), static_cast<double>(source)});
    // Whatever the script did, the SDK hears of the change.
    AppFramework::CoreServices::Get().sdk->OnValueChanged(key, delta, source);
}

void GuildValues::OnValuesSync(const Packet::GuildValuesSync& message) {
    const std::int32_t source = message.source();
    for (int i = 0; i < message.values_size(); ++i) {
        const auto& entry = message.values(i);
        std::int64_t delta = Store(entry.key(), entry.value());
        if (source >= 0 && delta != 0) NotifyValueChange(entry.key(), delta, source);
    }
}

void GuildValues::NotifyValueChange(std::uint32_t key, std::int64_t delta, std::int32_t source) {
    // The delta travels as an int64 object because a double holds every whole number only up to
    // 2^53. The key and the source are 32-bit and fit a double exactly.
    AppFramework::Util::CallMethod("Guild", "OnValueChange",
                                   {ScriptViewArg(owner_->GetLua()), static_cast<double>(key),
                                    AppFramework::LuaInt64(delta), static_cast<double>(source)});
}
