#include "host/LuaViews.h"

namespace AppFramework {

LuaGuild& LuaGuild::Self() {
    static LuaGuild* view = new LuaGuild(CoreServices::Get().guild.get());
    return *view;
}

LuaPlayer& LuaPlayer::Self() {
    static LuaPlayer* view = new LuaPlayer(CoreServices::Get().player.get());
    return *view;
}

void LuaPlayer::SetGuildId(std::uint64_t id) {
    player_->SetGuildId(id);
    if (id == 0) guild_->Clear();
}

std::string EncodeScriptCallNtf(std::span<const std::uint8_t> buffer) {
    std::string out;
    if (buffer.empty()) return out;  // an empty bytes field is not written
    out.push_back('\x0A');
    for (std::uint64_t n = buffer.size();; n >>= 7) {
        if (n < 0x80) {
            out.push_back(static_cast<char>(n));
            break;
        }
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    return out;
}

void LuaPlayer::CallServerScript(std::span<const std::uint8_t> buffer) {
    CoreServices::Get().network->Send(101, EncodeScriptCallNtf(buffer), true);
}

}  // namespace AppFramework
