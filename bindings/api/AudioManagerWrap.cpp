// Wrapper of AudioManager (base Manager).
#include "bindings/api/BattleWraps.h"
#include "engine/audio/AudioSource.h"
#include "fx/AudioManager.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"

namespace bindings::wrap {

namespace {
using M = ::AudioManager;
// Play with a type and an id, under a signature of its own for Overloads; Play4 does the same for
// the form with a position and a maxDistance. Both return the source, which a script can later
// give to Stop.
engine::AudioSource* Play2(M& m, SoundType type, int id) { return m.Play(type, id); }
engine::AudioSource* Play4(M& m, SoundType type, int id, engine::Vector3 position, float maxDistance) {
    return m.Play(type, id, position, maxDistance);
}
}  // namespace

void AudioManager(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<M, ::Manager>(L, "AudioManager");
    L.RegFunction("SetBgmVolume", lua::Method<&M::SetBgmVolume>::Call, {"volume"});
    L.RegFunction("SetSEVolume", lua::Method<&M::SetSEVolume>::Call, {"volume"});
    L.RegFunction("Init", lua::Method<&M::Init>::Call);
    L.RegFunction("StopBGM", lua::Method<&M::StopBGM>::Call);
    L.RegFunction("Play", lua::Overloads<lua::Method<&Play2>, lua::Method<&Play4>>::Call);
    L.RegFunction("Stop", lua::Method<&M::Stop>::Call, {"source"});
    L.RegFunction("Clear", lua::Method<&M::Clear>::Call);
    L.RegFunction("FadeBGMTo", lua::Method<&M::FadeBGMTo>::Call, {"volume", "seconds"});
    // CameraModuleMode is a static of the class, so its accessors are lambdas without an instance,
    // and a write through one manager is seen by all.
    L.RegVar("CameraModuleMode", lua::Getter<[] { return M::CameraModuleMode; }>::Call,
             lua::Setter<[](bool on) { M::CameraModuleMode = on; }>::Call);
    // BgmVolume and SEVolume have no setter here; scripts have the functions SetBgmVolume and
    // SetSEVolume for them, whereas SkillVolume is assigned directly.
    L.RegVar("BgmVolume", lua::Getter<&M::BgmVolume>::Call, nullptr);
    L.RegVar("SEVolume", lua::Getter<&M::SEVolume>::Call, nullptr);
    L.RegVar("SkillVolume", lua::Getter<&M::SkillVolume>::Call, lua::Setter<&M::SkillVolume>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
