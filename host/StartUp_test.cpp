/*
 * Runs the start-up in its different forms and checks what it leaves on the root object. Each test
 * prepares the scene, calls the root creation and, where Main has to start first, steps a frame
 * before looking managers up by name. A shared name table gives the expected order, so a change to
 * the start-up command has to be matched there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/testing/TestSupport.h"
#include "host/GameManager.h"
#include "core/InputManager.h"
#include "core/KVProfiler.h"
#include "host/LuaManager.h"
#include "host/Main.h"
#include "core/ThreadManager.h"
#include "core/TimerManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Time.h"
#include "resources/ResourceInstall.h"
#include "resources/ResourceManager.h"

using namespace AppFramework;

namespace {

class StartUpTest : public coretest::CoreTest {};

// Thirteen literal names in start-up order. They are spelled out instead of taken from
// ManagerName, so a changed constant shows up here as a missing manager.
const char* const kManagers[] = {"LoginManager", "LuaManager", "SceneScheduler", "BundleManager", "PanelManager",
                                 "TimeManager", "ResourceManager", "ThreadManager", "GameManager", "UserInput",
                                 "AudioMgr", "PushMgr", "DownloadManager"};

// Asks through the component base type, so a test can see whether a name is taken without knowing
// the manager's class. A free name gives null.
engine::Component* Registered(const char* name) {
    return AppFacade::Instance().GetManager<engine::Component>(name);
}

// The managers on the root, in their component order, each checked against the start-up's table.
void ExpectManagersInStartUpOrder(engine::GameObject* root) {
    std::vector<engine::Component*> registered, order;
    for (const char* name : kManagers) registered.push_back(Registered(name));
    // Walking the root's components, not the table, keeps the real sequence in `order`; Main and
    // other components outside the table are skipped.
    for (const auto& c : root->components()) {
        if (std::find(registered.begin(), registered.end(), c.get()) != registered.end()) order.push_back(c.get());
    }
    // A manager that is missing or sits on another object makes the list shorter. The fatal check
    // then leaves this helper before the loop pairs entries with the wrong names.
    ASSERT_EQ(order.size(), std::size(kManagers));
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], Registered(kManagers[i])) << kManagers[i];
}

TEST_F(StartUpTest, CreatingTheRootStartsUpWhenMainStarts) {
    Main::CreateGameManagerObj();
    auto* root = engine::GameObject::Find("GameManager");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<Main>(), nullptr);
    EXPECT_EQ(Registered("LuaManager"), nullptr) << "start-up waits for Main to start";

    // One frame is enough for Main's Start to run, and the managers must all be there when it
    // ends.
    coretest::Frames(1);
    for (const char* name : kManagers) {
        auto* manager = Registered(name);
        ASSERT_NE(manager, nullptr) << name;
        EXPECT_EQ(manager->gameObject(), root) << name;
    }
    // The command adds nothing under these names, so the lookup must give null.
    for (const char* name : {"NetworkManager", "ObjectPoolManager", "SceneLoadManager"}) {
        EXPECT_EQ(Registered(name), nullptr) << name;
    }
    EXPECT_NE(AppFacade::Instance().GetManager<LuaManager>("LuaManager"), nullptr);
    EXPECT_NE(AppFacade::Instance().GetManager<GameManager>("GameManager"), nullptr);
    EXPECT_NE(AppFacade::Instance().GetManager<InputManager>("UserInput"), nullptr);

    // The managers sit on the root in the start-up order, after Main.
    ExpectManagersInStartUpOrder(root);

    // The host's components can be loaded from templates now.
    EXPECT_NE(engine::ComponentRegistry::Find("AppFramework.LuaBehaviour"), nullptr);
    // The interval 0.25 has an exact binary form, so the parsed value can be compared with plain
    // equality.
    auto* meter = engine::ObjectDocument::Instantiate(
        std::string_view(R"({"name": "Meter", "components": [{"type": "KVProfiler", "RefreshInterval": 0.25}]})"));
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->GetComponent<KVProfiler>(), nullptr);
    EXPECT_EQ(meter->GetComponent<KVProfiler>()->RefreshInterval, 0.25f);
    engine::Object::DestroyImmediate(meter);

    // Later calls add nothing and run no command.
    std::size_t components = root->components().size();
    // The root exists now, so this call takes the immediate path; the frame after it gives a late
    // addition the chance to show in the count.
    Main::CreateGameManagerObj();
    coretest::Frames(1);
    EXPECT_EQ(root->components().size(), components);
}

TEST_F(StartUpTest, AnExistingRootStartsUpDuringTheCall) {
    auto* root = engine::GameObject::Create("GameManager");
    Main::CreateGameManagerObj();
    // No frame has been stepped: without a Main, the managers can only have come from the call
    // itself.
    EXPECT_EQ(root->GetComponent<Main>(), nullptr);
    EXPECT_NE(Registered("GameManager"), nullptr);
    // A count of one shows that the call reused the object instead of creating a second root.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::GameObject>().size(), 1u);
}

TEST_F(StartUpTest, ASingletonThatMadeItsOwnObjectIsAdoptedNotDuplicated) {
    auto* own = engine::GameObject::Create("_ResourceManager");
    // The manager lives on its own object before start-up, so the command meets an instance that
    // already exists.
    auto* resource = own->AddComponent<StandInManager<kResourceManagerTag>>();
    auto* root = engine::GameObject::Create("GameManager");
    Main::CreateGameManagerObj();
    EXPECT_EQ(Registered("ResourceManager"), resource);
    // Adoption moves the whole object under the root; the component stays where it was, which is
    // why the same pointer is registered.
    EXPECT_EQ(own->transform()->parent(), root->transform());
    EXPECT_EQ(engine::Object::FindObjectsOfType<StandInManager<kResourceManagerTag>>().size(), 1u);
}

TEST_F(StartUpTest, TheBundleResourceManagerTakesItsTurnOnTheRoot) {
    // Has to come before the start-up, because the command calls whichever resource factory is set
    // when it runs.
    resources::InstallResources(false);
    Main::CreateGameManagerObj();
    coretest::Frames(1);
    auto* root = engine::GameObject::Find("GameManager");
    ASSERT_NE(root, nullptr);
    auto* rm = AppFacade::Instance().GetManager<AppFramework::ResourceManager>("ResourceManager");
    ASSERT_NE(rm, nullptr);
    EXPECT_EQ(rm->gameObject(), root);
    EXPECT_EQ(AppFramework::ResourceManager::GetInst(), rm) << "the scripts' instance is the registered one";
    ExpectManagersInStartUpOrder(root);
}

TEST_F(StartUpTest, LazyMainWaitsTwoSecondsOfGameTime) {
    auto* skill = engine::GameObject::Create("skill");
    auto* game = engine::GameObject::Create("game");
    skill->SetActive(false);
    game->SetActive(false);
    auto* lazy = engine::GameObject::Create("lazy")->AddComponent<LazyMain>();
    lazy->skillObj = skill;
    lazy->gameManager = game;
    // At time scale 0 the 300 frames add no game time, so a wait counted in real time or in frames
    // would be caught here.
    engine::Time::SetTimeScale(0.0f);
    coretest::Frames(300);
    EXPECT_FALSE(skill->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    // After 110 frames the wait must still be running and after 130 it must be over, which puts a
    // default frame between about 0.0154 s (2/130) and 0.0182 s (2/110).
    coretest::Frames(110);
    EXPECT_FALSE(game->activeSelf());
    coretest::Frames(20);
    EXPECT_TRUE(skill->activeSelf());
    EXPECT_TRUE(game->activeSelf());
}

}  // namespace
