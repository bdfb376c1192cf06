#include "bindings/LuaBinder.h"

#include "base/Format.h"
#include "bindings/api/DataWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "lua/BindSteps.h"

namespace {
using namespace bindings::wrap;
using lua::CloseModule;
using lua::OpenModule;
using lua::Reg;

// One line per class; classes of other subsystems join their place in this list as they land.
constexpr lua::BindStep kSteps[] = {
    OpenModule(nullptr),
    Reg(&LuaProfiler),
    Reg(&LuaPlayer),
    Reg(&LuaGuild),
    Reg(&LuaActor),
    Reg(&bindings::wrap::TextType),
    Reg(&bindings::wrap::LanguageService),
    Reg(&bindings::wrap::FileCacheManager),
    Reg(&SoundType),
    Reg(&KVProfiler),
    Reg(&bindings::wrap::PlayerPrefsX),
    Reg(&bindings::wrap::LanguageMgr),
    Reg(&DelayLuaFun),
    Reg(&bindings::wrap::FTPTool),
    Reg(&OrbitBattleVersion),
    Reg(&View),
    Reg(&Base),
    Reg(&Manager),
    Reg(&GameModule),
    OpenModule("AppFramework"),
    Reg(&Util),
    Reg(&AppConst),
    Reg(&LuaHelper),
    Reg(&LuaBehaviour),
    Reg(&GameManager),
    Reg(&LuaManager),
    Reg(&ThreadManager),
    CloseModule(),
    OpenModule("LanguageMgr"),
    Reg(&bindings::wrap::LanguageMgr_Config),
    CloseModule(),
    CloseModule(),
};
}  // namespace

void LuaBinder::Bind(lua::LuaState& state) {
    float start = engine::Time::realtimeSinceStartup();
    lua::RunBindSteps(state, kSteps);
    engine::Debug::Log(base::Format("Register lua type cost time: {0}", engine::Time::realtimeSinceStartup() - start));
}
