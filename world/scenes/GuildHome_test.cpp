/*
 * Drives the guild and home scene controls through their public calls, simulated touches and
 * stepped time, and checks which names, touch points and players come out. Each test adds a
 * control to a fresh object, fills the scene with blocks or players and then acts on it. The two
 * controls make opposite choices on a tap: the guild reports the farthest collider on the ray, the
 * home the nearest. Players are looked up only after a Run that follows their creation.
 */
#include <gtest/gtest.h>

#include "core/DelayLuaFun.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "ui/input/gestures/Gesmo.h"
#include "world/scenes/GameGuildSceneControl.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/testing/TownFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SocialSceneTest : public towntest::TouchSceneFixture {
protected:
    // The parent is set before the position, so the block ends up at the given world position
    // wherever its parent stands.
    static GameObject* Block(const std::string& name, Vector3 at, Vector3 size, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
};

TEST_F(SocialSceneTest, GuildTapsReportTheFarthestHitAndWalkPointsKeepTheFirst) {
    auto* guild = GameObject::Create("Guild")->AddComponent<GameGuildSceneControl>();
    EXPECT_EQ(GameGuildSceneControl::GetInst(), guild);
    // The floor's top lies at y = 0 (centre -0.5, height 1) and reaches 15 units each way, so the
    // ray through the wall goes on to meet it and crosses two colliders.
    Block("Floor", {0, -0.5f, 0}, {30, 1, 30});
    Block("Wall", {0, 1, -4}, {2, 2, 1});
    std::vector<std::string> names;
    guild->GetClickObjFun = GameGuildSceneControl::ClickFunc::From([&](std::string n) { names.push_back(n); });
    TapAt({0, 1, -4});
    EXPECT_EQ(names, std::vector<std::string>{"Floor"});

    // A drag past the threshold reports where its touch began, on every further step.
    std::vector<engine::Vector2> starts;
    guild->SetPanLeftCallbackFunc(GameGuildSceneControl::PanLeftFunc::From([&](engine::Vector2 p) { starts.push_back(p); }));
    Step(0.3f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {100, 100});
    Step();
    // The touch goes to x = 140, 180 and 220, and each of the three moves is expected to call back
    // once.
    for (int i = 1; i <= 3; ++i) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {100.0f + 40.0f * i, 100});
        Step();
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {220, 100});
    Step();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts.front(), engine::Vector2(100, 100));

    engine::Transform* a = GameObject::Create("A")->transform();
    engine::Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({-6, 0, 6});
    b->SetPosition({6, 0, 6});
    // The first of the pair tells whether the index has a point, the second is its position.
    EXPECT_FALSE(guild->GetSceneObjPos(1).first);
    guild->SetSceneObjPos(1, a);
    guild->SetSceneObjPos(1, b);
    EXPECT_EQ(guild->GetSceneObjPos(1).second, Vector3(-6, 0, 6));
}

TEST_F(SocialSceneTest, GuildOwnPlayerUsesTheJoystickAndOthersWanderLater) {
    auto* guild = GameObject::Create("Guild")->AddComponent<GameGuildSceneControl>();
    guild->m_OtherHeroRoot = GameObject::Create("Heroes")->transform();
    guild->CreateOtherPlayer("Hero", 100, 1, "me", {0, 0, -6}, true, 100, true);
    guild->CreateOtherPlayer("Hero", 100, 2, "you", {-6, 0, -6}, true, 100, false);
    Run(0.3f);
    PlayerMoveController* own = guild->FindPlayer(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject()->name(), "OtherPlayer_1_doll");
    EXPECT_NEAR(own->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(own->IsJoyStickMode());
    EXPECT_TRUE(own->IsOwnPlayer());
    Run(10.5f);
    EXPECT_FALSE(guild->FindPlayer(2)->IsAutoMoving()) << "no walk points, no walk";
    // The point lies about 14.6 units from player 2, which leaves room for a walk well beyond the
    // 3 units checked.
    engine::Transform* point = GameObject::Create("P")->transform();
    point->SetPosition({-10, 0, 8});
    guild->SetSceneObjPos(0, point);
    const Vector3 start = guild->FindPlayer(2)->transform()->position();
    Run(10.5f);
    EXPECT_GT((guild->FindPlayer(2)->transform()->position() - start).magnitude(), 3.0f) << "wandered";
    EXPECT_LT((own->transform()->position() - Vector3(0, 0, -6)).magnitude(), 0.1f) << "never wanders";
    guild->RemoveAllPlayer();
    EXPECT_EQ(guild->FindPlayer(1), nullptr);
    EXPECT_TRUE(guild->Dolls().empty());
}

TEST_F(SocialSceneTest, HomeKeepsOnePlayerAndHidesTheFurnitureColliders) {
    GameObject* go = GameObject::Create("Home");
    auto* home = go->AddComponent<GameHomeSceneControl>();
    EXPECT_EQ(GameHomeSceneControl::GetInst(), home);
    home->m_OwnHeroRoot = GameObject::Create("Own")->transform();
    engine::Transform* room = GameObject::Create("Room")->transform();
    home->m_SceneObjsRoot = room;
    engine::Transform* furniture = GameObject::Create("Furniture")->transform();
    // Furniture joins the room before the Other block does, which makes it child 0, the one whose
    // colliders SetCanHideObjShowState switches.
    furniture->SetParent(room, false);
    GameObject* bed = Block("Bed", {0, 0.5f, -3}, {2, 1, 2}, furniture);
    GameObject* other = Block("Other", {6, 0.5f, -3}, {1, 1, 1}, room);
    home->CreateHomePlayer("Hero", 100, 5, "me", {3, 0, 3});
    // The same id a second time must not add a second doll.
    home->CreateHomePlayer("Hero", 100, 5, "me", {3, 0, 3});
    Run(0.3f);
    ASSERT_EQ(home->Dolls().size(), 1u);
    PlayerMoveController* own = home->OwnMoveCtrl();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->transform()->localPosition(), Vector3::zero()) << "at the root's origin";

    std::vector<std::string> names;
    home->GetClickObjFun = GameHomeSceneControl::ClickFunc::From([&](std::string n) { names.push_back(n); });
    TapAt({0, 0.5f, -3});
    EXPECT_EQ(names, std::vector<std::string>{"Bed"}) << "the nearest hit";

    home->SetCanHideObjShowState(false, false);
    EXPECT_FALSE(bed->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(other->GetComponent<engine::Collider>()->enabled()) << "only under the first child";
    EXPECT_TRUE(own->PlayerDoll()->ModelObj()->activeSelf());
    // The second flag decides about the own player's model: it stayed active with false and is
    // hidden with true.
    home->SetCanHideObjShowState(false, true);
    EXPECT_FALSE(own->PlayerDoll()->ModelObj()->activeSelf());
    home->ReleaseObj();
    EXPECT_EQ(home->OwnMoveCtrl(), nullptr);
    EXPECT_TRUE(home->Dolls().empty());
}

}  // namespace
