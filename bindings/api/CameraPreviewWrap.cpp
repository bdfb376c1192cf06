// Wrapper of CameraPreview.
#include "bindings/api/CameraWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/cameras/CameraUtilities.h"

namespace bindings::wrap {

void CameraPreview(lua::LuaState& L) {
    using P = ::CameraPreview;
    lua::engine_wrap::BeginComponent<P, engine::Behaviour>(L, "CameraPreview");
    L.RegFunction("SetCamera", lua::Method<&P::SetCamera>::Call, {"camera"});
    // ObjectCamera is read and written as a plain member, so assigning it does not pass through
    // SetCamera; a script that relies on what SetCamera does has to call it.
    L.RegVar("ObjectCamera", lua::Getter<&P::ObjectCamera>::Call, lua::Setter<&P::ObjectCamera>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
