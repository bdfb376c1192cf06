#include "timeline/TimelineInstall.h"

#include <memory>
#include <string>
#include <typeindex>

#include "battle/OrbitActorCtrl.h"
#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/RuntimeInstall.h"
#include "runtime/pools/PoolCtrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
    // The actor and the timeline are pooled objects: they take the pool component's fields.
    if (ComponentRegistry::Find(std::type_index(typeid(GameBase::PoolCtrl))) == nullptr) {
        runtime::RegisterRuntimeComponents();
    }
    ComponentRegistry::Register<OrbitActorCtrl, GameBase::PoolCtrl>("OrbitActorCtrl")
        .Field("ForceID", &OrbitActorCtrl::ForceID)
        .Field("FormationID", &OrbitActorCtrl::FormationID);
    ComponentRegistry::Register<OrbitCmtTimeLineCtrl, GameBase::PoolCtrl>("OrbitCmtTimeLineCtrl")
        .Field("Length", &OrbitCmtTimeLineCtrl::Length)
        .Field("IsCanPause", &OrbitCmtTimeLineCtrl::IsCanPause)
        .Field("IsLoop", &OrbitCmtTimeLineCtrl::IsLoop)
        .Field("LoopStart", &OrbitCmtTimeLineCtrl::LoopStart)
        .Field("LoopEnd", &OrbitCmtTimeLineCtrl::LoopEnd)
        .Field("CtrlBgmVolume", &OrbitCmtTimeLineCtrl::CtrlBgmVolume)
        .Property(
            "TimeLines", [](const OrbitCmtTimeLineCtrl& t) { return TimelineCommands::Write(t.TimeLines); },
            [](OrbitCmtTimeLineCtrl& t, const nlohmann::json& j) { t.TimeLines = TimelineCommands::Read(j); });
    ComponentRegistry::Register<TextHPValueCtrl>("TextHPValueCtrl")
        .Field("m_kTextDamage", &TextHPValueCtrl::m_kTextDamage)
        .Field("m_kTextRecover", &TextHPValueCtrl::m_kTextRecover)
        .Field("m_kTextCritical", &TextHPValueCtrl::m_kTextCritical)
        .Field("m_kTextAbsorb", &TextHPValueCtrl::m_kTextAbsorb)
        .Field("m_kImgDefense", &TextHPValueCtrl::m_kImgDefense)
        .Field("m_kTextSkillDescribe", &TextHPValueCtrl::m_kTextSkillDescribe)
        .Field("m_kTextBuffBenefit", &TextHPValueCtrl::m_kTextBuffBenefit)
        .Field("m_kTextBuffHarmful", &TextHPValueCtrl::m_kTextBuffHarmful)
        .Field("m_kImageBuffIcon", &TextHPValueCtrl::m_kImageBuffIcon);
    ComponentRegistry::Register<HPBarFollow>("HPBarFollow")
        .Field("FollowGameObject", &HPBarFollow::FollowGameObject)
        .Field("offsetY", &HPBarFollow::offsetY);
    ComponentRegistry::Register<HpBarFollow3DGameObject>("HpBarFollow3DGameObject");
    ComponentRegistry::Register<BattleCountDown>("BattleCountDown")
        .Field("m_currentTime", &BattleCountDown::m_currentTime)
        .Field("m_countNumber", &BattleCountDown::m_countNumber);
    using T = TestBattle;
    ComponentRegistry::Register<T>("TestBattle")
        .Field("ShowGroup1", &T::ShowGroup1)
        .Field("ShowDeck1", &T::ShowDeck1)
        .Field("ShowGroup2", &T::ShowGroup2)
        .Field("ShowDeck2", &T::ShowDeck2)
        .Field("SelfTamerID", &T::SelfTamerID)
        .Field("SelfDeckList", &T::SelfDeckList)
        .Field("SelfDeckLevelList", &T::SelfDeckLevelList)
        .Field("SelfBeastieId1", &T::SelfBeastieId1)
        .Field("SelfBeastieLv1", &T::SelfBeastieLv1)
        .Field("SelfBeastieId2", &T::SelfBeastieId2)
        .Field("SelfBeastieLv2", &T::SelfBeastieLv2)
        .Field("SelfBeastieId3", &T::SelfBeastieId3)
        .Field("SelfBeastieLv3", &T::SelfBeastieLv3)
        .Field("SelfBeastieId4", &T::SelfBeastieId4)
        .Field("SelfBeastieLv4", &T::SelfBeastieLv4)
        .Field("EnemyTamerID", &T::EnemyTamerID)
        .Field("EnemyBeastieId1", &T::EnemyBeastieId1)
        .Field("EnemyBeastieLv1", &T::EnemyBeastieLv1)
        .Field("EnemyBeastieId2", &T::EnemyBeastieId2)
        .Field("EnemyBeastieLv2", &T::EnemyBeastieLv2)
        .Field("EnemyBeastieId3", &T::EnemyBeastieId3)
        .Field("EnemyBeastieLv3", &T::EnemyBeastieLv3)
        .Field("EnemyBeastieId4", &T::EnemyBeastieId4)
        .Field("EnemyBeastieLv4", &T::EnemyBeastieLv4)
        .Field("NormalSkill", &T::NormalSkill)
        .Field("SuperSkill", &T::SuperSkill)
        .Field("MoreHP", &T::MoreHP)
        .Field("Config_Type", &T::Config_Type)
        .Field("language_Type", &T::language_Type)
        .Field("ShowUI", &T::ShowUI)
        .Field("ShowHP", &T::ShowHP)
        .Field("Canvas", &T::Canvas)
        .Field("HPS", &T::HPS)
        .Field("HPPanel", &T::HPPanel);
}

}  // namespace timeline
