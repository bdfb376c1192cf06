// Delegate constructors of the engine's own delegate types: the events module's actions and the
// callbacks nested in Application, AudioClip, Canvas, Camera, RectTransform and InputField.

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::LoadSceneMode;
using engine::Scene;
}  // namespace

// The same six names and signatures stand as OrbitEngine.Events rows in the engine module's table,
// so a change to one list belongs in the other.
void RegisterEventsDelegates(LuaState& s) {
    RegGenericDelegate<Delegate<void()>>(s, "Action");
    // The name spells out the parameter types, with dots turned into underscores:
    // OrbitEngine.SceneManagement.Scene becomes OrbitEngine_SceneManagement_Scene, and the
    // parameters follow in the order of the signature.
    RegGenericDelegate<Delegate<void(Scene, LoadSceneMode)>>(
        s, "Action_OrbitEngine_SceneManagement_Scene_OrbitEngine_SceneManagement_LoadSceneMode");
    RegGenericDelegate<Delegate<void(Scene)>>(s, "Action_OrbitEngine_SceneManagement_Scene");
    RegGenericDelegate<Delegate<void(Scene, Scene)>>(
        s, "Action_OrbitEngine_SceneManagement_Scene_OrbitEngine_SceneManagement_Scene");
    RegGenericDelegate<Delegate<void(bool)>>(s, "Action_bool");
    RegGenericDelegate<Delegate<void(float)>>(s, "Action_float");
}

// Delegates nested in a class go through RegDelegate under their plain name, where the events
// actions use RegGenericDelegate. The table makes the same split with Constructor and
// GenericConstructor.
void RegisterApplicationDelegates(LuaState& s) {
    RegDelegate<Delegate<void(std::string, bool, std::string)>>(s, "AdvertisingIdentifierCallback");
    RegDelegate<Delegate<void()>>(s, "LowMemoryCallback");
    RegDelegate<Delegate<void(std::string, std::string, engine::LogType)>>(s, "LogCallback");
}

void RegisterAudioClipDelegates(LuaState& s) {
    RegDelegate<Delegate<void(std::vector<float>)>>(s, "PCMReaderCallback");
    RegDelegate<Delegate<void(int)>>(s, "PCMSetPositionCallback");
}

void RegisterCanvasDelegates(LuaState& s) { RegDelegate<Delegate<void()>>(s, "WillRenderCanvases"); }

void RegisterCameraDelegates(LuaState& s) { RegDelegate<Delegate<void(engine::Camera*)>>(s, "CameraCallback"); }

void RegisterRectTransformDelegates(LuaState& s) {
    RegDelegate<Delegate<void(engine::RectTransform*)>>(s, "ReapplyDrivenProperties");
}

void RegisterInputFieldDelegates(LuaState& s) {
    // The one delegate in these functions that returns a value. Its character is a single UTF-16
    // unit, so a code point above U+FFFF does not fit in it.
    RegDelegate<Delegate<char16_t(std::string, int, char16_t)>>(s, "OnValidateInput");
}

}  // namespace lua::engine_wrap
