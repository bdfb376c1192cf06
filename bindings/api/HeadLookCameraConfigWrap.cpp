// Wrappers of HeadLookCameraConfig (a record the scripts create and edit) and of the component that
// holds one, HeadLookCameraConfigObj.
#include <memory>

#include "bindings/api/CameraWraps.h"
#include "lua/ObjectBox.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/cameras/HeadLookCamera.h"

namespace bindings::wrap {

namespace {
using C = ::HeadLookCameraConfig;
using O = ::HeadLookCameraConfigObj;

// Exposes the camera settings as two classes: the record itself and a component whose m_Config
// shares ownership of such a record. Rw binds one field for both reading and writing, and both
// registration routines use it. Reading m_Config takes the ordinary getter, while assigning it
// runs SetConfig, which decides whether the component shares the script's record or gets its own.
template <auto Field>
void Rw(lua::LuaState& L, const char* name) {
    L.RegVar(name, lua::Getter<Field>::Call, lua::Setter<Field>::Call);
}

// The object keeps the very record the script hands it (shared with the script's userdata), so
// later edits through either reach both; a record Lua only borrows is copied whole.
int SetConfig(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        O* obj = lua::ReadObject<O>(S, 1);
        // A nil receiver has to stop here, because the paths below write through obj.
        if (obj == nullptr) lua::ThrowNilIndex(S);
        C* config = lua::ReadObject<C>(S, 2);
        if (config == nullptr) {
            // Assigning nil installs a fresh default record, not an empty pointer, so m_Config is
            // non-null after an assignment through this setter.
            obj->m_Config = std::make_shared<C>();
            return 0;
        }
        lua::Box* box = lua::ToBox(S, 2);
        if (box != nullptr && box->owner) {
            // This is the aliasing constructor of shared_ptr: the result shares the reference
            // count of the box's owner but points at config, so the record stays alive while
            // either the component or the script's box holds it.
            obj->m_Config = std::shared_ptr<C>(box->owner, config);
        } else {
            obj->m_Config = std::make_shared<C>(*config);
        }
        return 0;
    });
}
}  // namespace

void HeadLookCameraConfig(lua::LuaState& L) {
    lua::BeginClass<C, lua::RootObject>(L, "HeadLookCameraConfig");
    L.RegFunction("New", lua::Constructors<lua::Ctor<C>, lua::Ctor<C, C*>>::Call, {"copyFrom"});
    Rw<&C::m_Name>(L, "m_Name");
    Rw<&C::m_HeadLookCameraType>(L, "m_HeadLookCameraType");
    Rw<&C::m_Level>(L, "m_Level");
    Rw<&C::m_CameraFOV>(L, "m_CameraFOV");
    Rw<&C::m_Distance>(L, "m_Distance");
    Rw<&C::m_YawAngle>(L, "m_YawAngle");
    Rw<&C::m_PitchAngle>(L, "m_PitchAngle");
    Rw<&C::m_CameraSpeed>(L, "m_CameraSpeed");
    Rw<&C::m_ChangeSpeed>(L, "m_ChangeSpeed");
    Rw<&C::m_DistancePectMin>(L, "m_DistancePectMin");
    Rw<&C::m_CameraLookOffset>(L, "m_CameraLookOffset");
    Rw<&C::m_ActionTimeDelay>(L, "m_ActionTimeDelay");
    Rw<&C::m_AudioID>(L, "m_AudioID");
    Rw<&C::m_MaxDis>(L, "m_MaxDis");
    Rw<&C::CurvePoints>(L, "CurvePoints");
    Rw<&C::m_DistancePect>(L, "m_DistancePect");
    Rw<&C::m_HasCurve>(L, "m_HasCurve");
    // Writes to CameraSpeed and CameraLookOffset run the Set methods, whereas writes to
    // m_CameraSpeed and m_CameraLookOffset above go straight to the fields and bypass them.
    L.RegVar("CameraSpeed", lua::Getter<&C::CameraSpeed>::Call, lua::Setter<&C::SetCameraSpeed>::Call);
    L.RegVar("CameraLookOffset", lua::Getter<&C::CameraLookOffset>::Call,
             lua::Setter<&C::SetCameraLookOffset>::Call);
    L.EndClass();
}

void HeadLookCameraConfigObj(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<O, engine::Behaviour>(L, "HeadLookCameraConfigObj");
    Rw<&O::m_IsSetConfigToTarget>(L, "m_IsSetConfigToTarget");
    // SetConfig is registered as a raw function instead of through lua::Setter because it needs
    // the userdata's box to find the owner.
    L.RegVar("m_Config", lua::Getter<&O::m_Config>::Call, &SetConfig);
    L.EndClass();
}

}  // namespace bindings::wrap
