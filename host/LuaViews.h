#pragma once
// The scripts' views of the signed-in player and the player's guild (the actor records' view,
// LuaActor, is the core's: the battle actors below this folder make theirs). The player
// and the guild own their one view each (Player::GetLua, Guild::GetLua); InstallLuaViews tells
// them how to make it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/CoreServices.h"
#include "messages/Guild.h"
#include "messages/Player.h"
#include "messages/ScriptView.h"

namespace AppFramework {

// Installs the view factories of Player and Guild; idempotent. The composition root calls it
// before any script runs; Self() of either view installs them too.
void InstallLuaViews();

class LuaGuild : public ScriptView {
public:
    explicit LuaGuild(::Guild* guild) : guild_(guild) {}
    // The guild's own view.
    static LuaGuild& Self();

    std::uint64_t Id() const { return guild_->id; }
    // Absent until written: nil for the scripts.
    std::optional<std::string> Name() const { return guild_->name; }
    std::optional<std::string> GetDeclaration() const { return guild_->declaration; }
    void SetName(const std::string& v) { guild_->name = v; }
    void SetDeclaration(const std::string& v) { guild_->declaration = v; }
    void SetJoinLvlLimit(int level) { guild_->joinlimit = level; }
    int GetJionLvlLimit() const { return guild_->joinlimit; }
    std::int64_t GetValue(std::uint32_t key) const { return guild_->GetValues().GetValue(key); }
    std::int64_t GetVar(std::uint32_t id, std::uint32_t index) const { return guild_->GetVars().GetVar(id, index); }
    void Clear() { guild_->Init(); }

private:
    ::Guild* guild_;
};

class LuaPlayer : public ScriptView {
public:
    LuaPlayer(::Player* player, LuaGuild* guild) : player_(player), guild_(guild) {}
    explicit LuaPlayer(::Player* player) : LuaPlayer(player, &LuaGuild::Self()) {}
    // The player's own view.
    static LuaPlayer& Self();

    std::uint64_t Id() const { return player_->Id(); }
    std::uint64_t GuildId() const { return player_->GuildId(); }
    std::optional<std::string> NickName() const { return player_->NickName(); }
    std::uint32_t Role() const { return player_->Role(); }
    std::optional<std::string> AutoGraph() const { return player_->AutoGraph(); }
    void SetNickName(const std::string& v) { player_->SetNickName(v); }
    void SetRole(std::uint32_t v) { player_->SetRole(v); }
    void SetAutoGraph(const std::string& v) { player_->SetAutoGraph(v); }
    void SetGuildId(std::uint64_t id);
    LuaGuild* GetMyGuild() const { return player_->GuildId() != 0 ? guild_ : nullptr; }
    std::int64_t GetValue(std::uint32_t key) const { return player_->GetValues().GetValue(key); }
    std::int64_t GetVar(std::uint32_t id, std::uint32_t index) const { return player_->GetVars().GetVar(id, index); }
    // Sends the bytes to the game server as a script-call notification (message 101, resent
    // until acknowledged). An empty buffer is still sent as one; none sends the field absent.
    void CallServerScript(std::optional<std::span<const std::uint8_t>> buffer);

private:
    ::Player* player_;
    LuaGuild* guild_;
};

}  // namespace AppFramework
