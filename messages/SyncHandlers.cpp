/*
 * Applies decoded server messages to the one player and the one guild of the process. Each handler
 * gives its packet id to the base class and parses the body before touching any state, so a failed
 * parse returns with nothing half applied. Values messages are passed on whole, because their
 * source decides whether changes are announced, while variables are stored one entry at a time.
 * The base-information handlers write their fields without asking whether the message carried
 * them, so a missing field overwrites the old value with its default.
 */
#include "messages/SyncHandlers.h"

#include "base/Format.h"
#include "core/CoreServices.h"
#include "engine/core/Debug.h"
#include "messages/Guild.h"
#include "messages/Player.h"
#include "net/ProtoSerializer.h"
#include "net/proto/PacketId.pb.h"
#include "net/proto/Sync.pb.h"

namespace WrenGame::Network {

PacketHandlerScriptCallNtf::PacketHandlerScriptCallNtf() : PacketHandler(Packet::SCRIPTCALL_NTF) {}

void PacketHandlerScriptCallNtf::OnMessage(std::span<const std::uint8_t> body) {
    auto ntf = ProtoSerializer::Deserialize<Packet::ScriptCallNtf>(body);
    if (!ntf) return;
    // Without field 1 the scripts get the empty string (buff() reads empty then).
    const std::string& buff = ntf->buff();
    // The span borrows the bytes held by ntf, so it is valid only until this function returns. Its
    // length comes from size(), not from a terminator, so a body such as 00 41 00 arrives as three
    // bytes.
    Player::Self().OnRemoteScriptCall(std::span(reinterpret_cast<const std::uint8_t*>(buff.data()), buff.size()));
}

PacketHandlerPlayerBaseInfoSync::PacketHandlerPlayerBaseInfoSync() : PacketHandler(Packet::PLAYER_BASEINFO_SYNC) {}

void PacketHandlerPlayerBaseInfoSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::PlayerBaseInfoSync>(body);
    if (!sync) return;
    Player& player = Player::Self();
    player.SetId(sync->id());
    player.SetRole(sync->role());
    player.SetNickName(sync->nickname());
    player.SetAutoGraph(sync->autograph());
    // The line reads the player back after the setters, so it shows what was stored. The creation
    // time is not set on the player here; it goes from the message to this line and to the SDK.
    engine::Debug::Log(base::Format("【玩家】基础信息同步，角色ID = {0}，职业 = {1}, 昵称 = {2}，创建时间 = {3}", player.Id(),
                                    player.Role(), player.NickName().value_or(std::string()), sync->createtime()));
    // Comes after the setters, so the player already has its new id and name when the SDK is told.
    AppFramework::CoreServices::Get().sdk->OnPlyerLogin(sync->createtime());
}

PacketHandlerPlayerValuesSync::PacketHandlerPlayerValuesSync() : PacketHandler(Packet::PLAYER_VALUES_SYNC) {}

void PacketHandlerPlayerValuesSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::PlayerValuesSync>(body);
    if (!sync) return;
    Player::Self().GetValues().OnValuesSync(*sync);
}

PacketHandlerPlayerVarsSync::PacketHandlerPlayerVarsSync() : PacketHandler(Packet::PLAYER_VARS_SYNC) {}

void PacketHandlerPlayerVarsSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::PlayerVarsSync>(body);
    if (!sync) return;
    auto& vars = Player::Self().GetVars();
    // Entries are merged into the table in message order: keys the message does not name keep
    // their values, and for a repeated key the last entry stays.
    for (const auto& var : sync->vars()) vars.OnSync(var.key(), var.value());
}

PacketHandlerGuildBaseInfoSync::PacketHandlerGuildBaseInfoSync() : PacketHandler(Packet::GUILD_BASEINFO_SYNC) {}

void PacketHandlerGuildBaseInfoSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::GuildBaseInfoSync>(body);
    if (!sync) return;
    Guild& guild = Guild::Self();
    guild.id = sync->id();
    guild.name = sync->name();
    guild.declaration = sync->declaration();
    guild.joinlimit = sync->joinlimit();
    guild.needapprove = sync->needapprove();
    // The level is not part of what this handler writes, so the line prints the one the guild
    // already had.
    engine::Debug::Log(base::Format("【公会】基础信息同步，公会ID = {0}，等级 = {1}, 昵称 = {2}", guild.id, guild.level,
                                    guild.name.value_or(std::string())));
}

PacketHandlerGuildValuesSync::PacketHandlerGuildValuesSync() : PacketHandler(Packet::GUILD_VALUES_SYNC) {}

void PacketHandlerGuildValuesSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::GuildValuesSync>(body);
    if (!sync) return;
    Guild::Self().GetValues().OnValuesSync(*sync);
}

PacketHandlerGuildVarsSync::PacketHandlerGuildVarsSync() : PacketHandler(Packet::GUILD_VARS_SYNC) {}

void PacketHandlerGuildVarsSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::GuildVarsSync>(body);
    if (!sync) return;
    auto& vars = Guild::Self().GetVars();
    for (const auto& var : sync->vars()) vars.OnSync(var.key(), var.value());
}

}  // namespace WrenGame::Network
