#include "host/LuaViews.h"

#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"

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

void LuaPlayer::CallServerScript(std::optional<std::span<const std::uint8_t>> buffer) {
    Packet::ScriptCallNtf ntf;
    if (buffer) ntf.set_buff(buffer->data(), buffer->size());
    CoreServices::Get().network->Send(Packet::SCRIPTCALL_NTF, ntf, true);
}

}  // namespace AppFramework
