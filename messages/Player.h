#pragma once
// The one signed-in player of the process: the current role's base information, the account,
// the synced values and variables, and the bridges to the scripts' "Player" and "Rpc" tables.
// Never destroyed or replaced; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "messages/ScriptView.h"
#include "messages/SyncedValues.h"

class Player {
public:
    // The one player, made on first use (after the guild, whose view the player's view holds).
    static Player& Self();
    // Makes the scripts' view of a player; the script host installs it before any script runs.
    static std::function<std::unique_ptr<ScriptView>(Player&)>& ViewFactory();

    // Empties the values and variables; ids, names and the guild id stay.
    void Init();
    PlayerValues& GetValues() { return values_; }
    PlayerVars& GetVars() { return vars_; }
    // The view, made on first use once a factory is installed; none before.
    ScriptView* GetLua();

    // "Player"."OnLogin"(view), then the crash reporter's user id "id:<Id> name:<NickName>".
    void OnLogin();
    void OnLogout();
    void Release();
    // As made: no view, empty tables, no ids or names (a fresh process, for tests).
    static void ResetForTests();
    // "Rpc"."OnCallScript" with the bytes as one Lua string.
    void OnRemoteScriptCall(std::span<const std::uint8_t> buffer);

    std::uint64_t Id() const { return id_; }
    void SetId(std::uint64_t v) { id_ = v; }
    std::uint32_t Role() const { return role_; }
    void SetRole(std::uint32_t v) { role_ = v; }
    // Strings stay absent until written.
    const std::optional<std::string>& NickName() const { return nickName_; }
    void SetNickName(std::optional<std::string> v) { nickName_ = std::move(v); }
    const std::optional<std::string>& AutoGraph() const { return autoGraph_; }
    void SetAutoGraph(std::optional<std::string> v) { autoGraph_ = std::move(v); }
    std::uint64_t GuildId() const { return guildId_; }
    void SetGuildId(std::uint64_t v) { guildId_ = v; }
    std::uint64_t Accid() const { return accid_; }
    void SetAccid(std::uint64_t v) { accid_ = v; }
    const std::optional<std::string>& Accname() const { return accname_; }
    void SetAccname(std::optional<std::string> v) { accname_ = std::move(v); }

private:
    Player();
    void CallPlayer(const char* function);

    std::unique_ptr<ScriptView> lua_;
    PlayerValues values_;
    PlayerVars vars_;
    std::uint64_t id_ = 0;
    std::uint32_t role_ = 0;
    std::optional<std::string> nickName_, autoGraph_;
    std::uint64_t guildId_ = 0;
    std::uint64_t accid_ = 0;
    std::optional<std::string> accname_;
};
