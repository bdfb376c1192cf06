// Wrapper of AppFramework.PanelManager: every member static, on the table.
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/GameObject.h"
#include "lua/engine/WrapKit.h"
#include "resources/PanelManager.h"

namespace bindings::wrap {

namespace {
using P = AppFramework::PanelManager;

// GetInst without arguments, under a signature of its own, so that Overloads can list it beside
// the form that takes a host object.
P* GetInst0() { return P::GetInst(); }
P* GetInst1(engine::GameObject* host) { return P::GetInst(host); }
// The function and the table arrive by value and are moved on into the manager's call, so the
// references this wrapper received are handed over and not duplicated here.
void CreatePanel(const std::string& path, lua::LuaFunction fn, lua::LuaTable table) {
    P::CreatePanel(path, std::move(fn), std::move(table));
}
void ClosePanelUI(engine::GameObject* panel) { P::ClosePanelUI(panel); }
}  // namespace

void AppFramework_PanelManager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<P, engine::Behaviour>(L, "PanelManager");
    L.RegFunction("GetInst", lua::Overloads<lua::Static<&GetInst0>, lua::Static<&GetInst1>>::Call);
    L.RegFunction("CreatePanel", lua::Static<&CreatePanel>::Call, {"path", "fn", "table"});
    L.RegFunction("ClosePanelUI", lua::Static<&ClosePanelUI>::Call, {"panel"});
    L.EndClass();
}

}  // namespace bindings::wrap
