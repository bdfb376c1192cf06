/*
 * Holds the one player's state and forwards login, logout, release and remote script calls to Lua
 * by table and function name. The first three pass the lazily made script view. Login also hands
 * the id and name to the crash reporter, so both should be set before it runs.
 */
#include "messages/Player.h"

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/Util.h"
#include "messages/Guild.h"

Player& Player::Self() {
    static Player* player = new Player();  // lives for the whole process
    return *player;
}

std::function<std::unique_ptr<ScriptView>(Player&)>& Player::ViewFactory() {
    static std::function<std::unique_ptr<ScriptView>(Player&)> factory;
    return factory;
}

void Player::ResetForTests() {
    Player& p = Self();
    p.lua_.reset();
    p.Init();
    p.id_ = p.guildId_ = p.accid_ = 0;
    p.role_ = 0;
    p.nickName_.reset();
    p.autoGraph_.reset();
    p.accname_.reset();
}

// Runs inside the initialisation of the static in Self(), so nothing called from here, the guild's
// construction included, may call Player::Self().
Player::Player() : values_(this), vars_(this) {
    // The player's view holds the guild's, so the guild comes first.
    Guild::Self();
    Init();
}

ScriptView* Player::GetLua() {
    // Without a factory the result is null and nothing is remembered, so a call after one is
    // installed still makes the view.
    if (!lua_ && ViewFactory()) lua_ = ViewFactory()(*this);
    return lua_.get();
}

void Player::Init() {
    values_.Init();
    vars_.Init();
}

void Player::CallPlayer(const char* function) {
    AppFramework::Util::CallMethod("Player", function, {ScriptViewArg(GetLua())});
}

void Player::OnLogin() {
    CallPlayer("OnLogin");
    // Also after a failed script call.
    AppFramework::CoreServices::Get().sdk->SetCrashUserId(
        base::Format("id:{0} name:{1}", id_, nickName_.value_or(std::string())));
}

void Player::OnLogout() { CallPlayer("OnLogout"); }

void Player::Release() { CallPlayer("OnRelease"); }

void Player::OnRemoteScriptCall(std::span<const std::uint8_t> buffer) {
    // The bytes are copied once, into the Lua string.
    AppFramework::LuaPusher bytes{[buffer](lua_State* L) {
        // An empty span may have a null data pointer. The explicit length keeps zero bytes: 00 41
        // 00 arrives as a string of three.
        if (buffer.empty()) lua_pushlstring(L, "", 0);
        else lua_pushlstring(L, reinterpret_cast<const char*>(buffer.data()), buffer.size());
    }};
    AppFramework::Util::CallMethod("Rpc", "OnCallScript", {std::move(bytes)});
}
