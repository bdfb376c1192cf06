// Wrapper of MaterialTool: a static library.
#include "bindings/api/BattleWraps.h"
#include "engine/render/Material.h"
#include "fx/EffectComponents.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"

namespace bindings::wrap {

// Registers a plain function library, so it has no base class, no New and no object: scripts call
// its entries with a dot and pass the game object as an ordinary argument.
void MaterialTool(lua::LuaState& L) {
    using M = ::MaterialTool;
    L.BeginStaticLibs("MaterialTool");
    L.RegFunction("LoadFromResource", lua::Static<&M::LoadFromResource>::Call, {"path"});
    L.RegFunction("AddMaterial", lua::Static<&M::AddMaterial>::Call, {"go", "material"});
    L.RegFunction("RemoveMaterial", lua::Static<&M::RemoveMaterial>::Call, {"go", "material"});
    L.EndStaticLibs();
}

}  // namespace bindings::wrap
