#pragma once
// The scripts' views of the signed-in player, the player's guild and actor records.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/CoreServices.h"

namespace AppFramework {

class LuaGuild {
public:
    explicit LuaGuild(IGuildRecord* guild) : guild_(guild) {}
    // The view of the guild singleton, shared by every player view.
    static LuaGuild& Self();

    std::uint64_t Id() const { return guild_->Id(); }
    std::string Name() const { return guild_->Name(); }
    std::string GetDeclaration() const { return guild_->Declaration(); }
    void SetName(const std::string& v) { guild_->SetName(v); }
    void SetDeclaration(const std::string& v) { guild_->SetDeclaration(v); }
    void SetJoinLvlLimit(int level) { guild_->SetJoinLimit(level); }
    int GetJionLvlLimit() const { return guild_->JoinLimit(); }
    std::int64_t GetValue(std::uint32_t key) const { return guild_->GetValue(key); }
    std::int64_t GetVar(std::uint32_t kind, std::uint32_t id) const { return guild_->GetVar(kind, id); }
    void Clear() { guild_->Init(); }

private:
    IGuildRecord* guild_;
};

class LuaPlayer {
public:
    LuaPlayer(IPlayerRecord* player, LuaGuild* guild) : player_(player), guild_(guild) {}
    explicit LuaPlayer(IPlayerRecord* player) : LuaPlayer(player, &LuaGuild::Self()) {}
    static LuaPlayer& Self();

    std::uint64_t Id() const { return player_->Id(); }
    std::uint64_t GuildId() const { return player_->GuildId(); }
    std::string NickName() const { return player_->NickName(); }
    std::uint32_t Role() const { return player_->Role(); }
    std::string AutoGraph() const { return player_->AutoGraph(); }
    void SetNickName(const std::string& v) { player_->SetNickName(v); }
    void SetRole(std::uint32_t v) { player_->SetRole(v); }
    void SetAutoGraph(const std::string& v) { player_->SetAutoGraph(v); }
    void SetGuildId(std::uint64_t id);
    LuaGuild* GetMyGuild() const { return player_->GuildId() != 0 ? guild_ : nullptr; }
    std::int64_t GetValue(std::uint32_t key) const { return player_->GetValue(key); }
    std::int64_t GetVar(std::uint32_t kind, std::uint32_t id) const { return player_->GetVar(kind, id); }
    // Sends the bytes to the game server as a script-call notification (message 101, resent
    // until acknowledged). An empty buffer is still sent as one; none sends the field absent.
    void CallServerScript(std::optional<std::span<const std::uint8_t>> buffer);

private:
    IPlayerRecord* player_;
    LuaGuild* guild_;
};

class LuaActor {
public:
    explicit LuaActor(IActorRecord* actor) : actor_(actor) {}
    IActorRecord* actor() const { return actor_; }

private:
    IActorRecord* actor_;
};

}  // namespace AppFramework
