#include "timeline/TimelineInstall.h"

#include <memory>
#include <string>

#include "battle/OrbitActorCtrl.h"
#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "runtime/RuntimeHooks.h"
#include "timeline/BattleWidgets.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineCommands.h"
#include "timeline/TimelineModule.h"

namespace timeline {

void InstallTimeline() {
    auto& services = AppFramework::CoreServices::Get();
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "TimelineModule") return std::make_shared<TimelineModule>();
        return previous ? previous(name) : nullptr;
    };
    RuntimeHooks::battlePaused = [] { return OrbitBattleEngine::IsPause; };
    RegisterTimelineComponents();
}

void RegisterTimelineComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<OrbitActorCtrl>("OrbitActorCtrl");
    ComponentRegistry::Register<OrbitCmtTimeLineCtrl>("OrbitCmtTimeLineCtrl")
        .Field("Length", &OrbitCmtTimeLineCtrl::Length)
        .Field("IsCanPause", &OrbitCmtTimeLineCtrl::IsCanPause)
        .Field("IsLoop", &OrbitCmtTimeLineCtrl::IsLoop)
        .Field("LoopStart", &OrbitCmtTimeLineCtrl::LoopStart)
        .Field("LoopEnd", &OrbitCmtTimeLineCtrl::LoopEnd)
        .Field("CtrlBgmVolume", &OrbitCmtTimeLineCtrl::CtrlBgmVolume)
        .Property(
            "TimeLines", [](const OrbitCmtTimeLineCtrl& t) { return TimelineCommands::Write(t.TimeLines); },
            [](OrbitCmtTimeLineCtrl& t, const nlohmann::json& j) { t.TimeLines = TimelineCommands::Read(j); });
    ComponentRegistry::Register<TextHPValueCtrl>("TextHPValueCtrl");
    ComponentRegistry::Register<HPBarFollow>("HPBarFollow").Field("offsetY", &HPBarFollow::offsetY);
    ComponentRegistry::Register<HpBarFollow3DGameObject>("HpBarFollow3DGameObject");
    ComponentRegistry::Register<BattleCountDown>("BattleCountDown");
    ComponentRegistry::Register<TestBattle>("TestBattle");
}

}  // namespace timeline
