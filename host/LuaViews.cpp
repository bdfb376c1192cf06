/*
 * Creates the script views of player and guild through factories, and holds the player view's
 * guild change and its message to the server.
 */
#include "host/LuaViews.h"

#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"

namespace AppFramework {

void InstallLuaViews() {
    if (!::Guild::ViewFactory())
        ::Guild::ViewFactory() = [](::Guild& guild) { return std::make_unique<LuaGuild>(&guild); };
    if (!::Player::ViewFactory())
        ::Player::ViewFactory() = [](::Player& player) { return std::make_unique<LuaPlayer>(&player); };
}

LuaGuild& LuaGuild::Self() {
    // The factory must be in place before GetLua is asked for the view.
    InstallLuaViews();
    return static_cast<LuaGuild&>(*::Guild::Self().GetLua());
}

LuaPlayer& LuaPlayer::Self() {
    InstallLuaViews();
    return static_cast<LuaPlayer&>(*::Player::Self().GetLua());
}

void LuaPlayer::SetGuildId(std::uint64_t id) {
    player_->SetGuildId(id);
    // Id 0 means no guild, so the old guild's data is reset and GetMyGuild gives null.
    if (id == 0) guild_->Clear();
}

void LuaPlayer::CallServerScript(std::optional<std::span<const std::uint8_t>> buffer) {
    Packet::ScriptCallNtf ntf;
    if (buffer) ntf.set_buff(buffer->data(), buffer->size());
    CoreServices::Get().network->Send(Packet::SCRIPTCALL_NTF, ntf, true);
}

}  // namespace AppFramework
