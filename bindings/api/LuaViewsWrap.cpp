// Wrappers of the scripts' views of player, guild and actor.
#include "bindings/api/WrapSupport.h"
#include "host/LuaViews.h"

using AppFramework::IActorRecord;

namespace bindings::wrap {

// Registers three view classes with Lua, each between BeginClass and EndClass, so that entries
// land in the class that is open. State is read through variables registered with nullptr as the
// setter, while changes go through separate Set functions. A script therefore writes a role with
// SetRole and reads it back as the Role variable. Each class also offers New, which builds a view
// from a pointer to the underlying record.
void LuaPlayer(lua::LuaState& L) {
    using P = AppFramework::LuaPlayer;
    lua::BeginClass<P, lua::RootObject>(L, "LuaPlayer");
    L.RegFunction("SetRole", lua::Method<&P::SetRole>::Call, {"v"});
    L.RegFunction("SetNickName", lua::Method<&P::SetNickName>::Call, {"v"});
    L.RegFunction("SetGuildId", lua::Method<&P::SetGuildId>::Call, {"id"});
    L.RegFunction("SetAutoGraph", lua::Method<&P::SetAutoGraph>::Call, {"v"});
    L.RegFunction("GetVar", lua::Method<&P::GetVar>::Call, {"id", "index"});
    L.RegFunction("GetValue", lua::Method<&P::GetValue>::Call, {"key"});
    L.RegFunction("GetMyGuild", lua::Method<&P::GetMyGuild>::Call);
    // A call with no text passes std::nullopt, while an empty text passes a span of length 0, so
    // the two stay distinct for the callee.
    L.RegFunction("CallServerScript", lua::Method<[](P& p, const std::optional<std::string>& bytes) {
                      if (!bytes) return p.CallServerScript(std::nullopt);
                      // The span points into the text held by bytes and copies nothing, so it must
                      // not be used after that string is gone.
                      p.CallServerScript(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
                  }>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<P, ::Player*>>::Call);
    L.RegVar("Id", lua::Getter<&P::Id>::Call, nullptr);
    L.RegVar("Role", lua::Getter<&P::Role>::Call, nullptr);
    L.RegVar("NickName", lua::Getter<&P::NickName>::Call, nullptr);
    L.RegVar("GuildId", lua::Getter<&P::GuildId>::Call, nullptr);
    L.RegVar("AutoGraph", lua::Getter<&P::AutoGraph>::Call, nullptr);
    L.EndClass();
}

void LuaGuild(lua::LuaState& L) {
    using G = AppFramework::LuaGuild;
    lua::BeginClass<G, lua::RootObject>(L, "LuaGuild");
    L.RegFunction("SetName", lua::Method<&G::SetName>::Call, {"v"});
    L.RegFunction("SetDeclaration", lua::Method<&G::SetDeclaration>::Call, {"v"});
    L.RegFunction("SetJoinLvlLimit", lua::Method<&G::SetJoinLvlLimit>::Call, {"level"});
    // Scripts look the function up by this exact spelling, so it must change together with its
    // callers.
    L.RegFunction("GetJionLvlLimit", lua::Method<&G::GetJionLvlLimit>::Call);
    L.RegFunction("GetVar", lua::Method<&G::GetVar>::Call, {"id", "index"});
    L.RegFunction("GetValue", lua::Method<&G::GetValue>::Call, {"key"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<G, ::Guild*>>::Call);
    L.RegVar("Id", lua::Getter<&G::Id>::Call, nullptr);
    L.RegVar("Name", lua::Getter<&G::Name>::Call, nullptr);
    // Registered as a variable despite its name: scripts read it as a field, without call
    // brackets.
    L.RegVar("GetDeclaration", lua::Getter<&G::GetDeclaration>::Call, nullptr);
    L.EndClass();
}

void LuaActor(lua::LuaState& L) {
    using A = AppFramework::LuaActor;
    lua::BeginClass<A, lua::RootObject>(L, "LuaActor");
    L.RegFunction("New", lua::Constructors<lua::Ctor<A, IActorRecord*>>::Call);
    L.RegVar("actor", lua::Getter<&A::actor>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
