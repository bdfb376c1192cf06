/*
 * Runs a SceneCharCtrl through frames and checks its dolls, timers, bubbles and script access.
 * Models load over several frames, so a test chooses between acting at once, while a doll is
 * loading, and acting after Run, when it is ready. The list of loaded ids shows which callbacks
 * came, and the reference counts show whether models were given back. The last test reaches the
 * same scene object from Lua.
 */
#include <gtest/gtest.h>

#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneCharCtrl.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using Action = SceneDollBase::Action;

class SceneTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameObject* go = GameObject::Create("Scene");
        // Turned so that a doll which takes its parent's angles can be told from one left at zero.
        go->transform()->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        scene = go->AddComponent<SceneCharCtrl>();
    }
    DollControl* Create(const std::string& id, const std::string& model = "Hero") {
        // The callback notes the id, so an id missing from the list means that the load never
        // completed or its callback was dropped.
        return scene->CreateDoll(model, 100, id, scene->transform(), {1.0f, 0.0f, 0.0f}, DollTypeEnum::OtherPlayer, true,
                                 false, false, [this, id](DollControl*) { loaded.push_back(id); });
    }
    Action Count(int& n) { return Action::From([&n] { ++n; }); }
    SceneCharCtrl* scene = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, OneDollPerIdAndARemovedLoadingDollGoesOnTheFrameItsModelArrives) {
    DollControl* a = Create("7");
    // The key is taken, so the first doll comes back and no load of the second model begins.
    EXPECT_EQ(Create("7", "Knight"), a);
    EXPECT_EQ(a->gameObject()->name(), "7_doll");
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 30.0f, 1e-3f) << "turned as its parent";
    // The model is still on its way, so the doll is queued even though an immediate release is
    // asked for.
    scene->RemoveDoll("7", true, true);
    EXPECT_EQ(scene->PendingReleaseCount(), 1u);
    EXPECT_EQ(scene->GetDoll("7"), nullptr);
    // Long enough for the model to arrive and for Update to release the waiting doll.
    Run(0.3f);
    EXPECT_EQ(loaded, std::vector<std::string>{"7"}) << "the second callback is never called";
    EXPECT_EQ(scene->PendingReleaseCount(), 0u);
    EXPECT_EQ(Refs("Hero"), 0);
    EXPECT_EQ(Refs("Knight"), 0);

    // Loaded and removed without release: the caller's to finish.
    DollControl* kept = Create("8");
    Run(0.3f);
    // The full key is passed, so no suffix is added. With the model loaded and releaseNow false,
    // the doll is neither queued nor released.
    scene->RemoveDoll("8_doll", false, false);
    EXPECT_NE(kept->ModelObj(), nullptr);
    EXPECT_NE(kept->DollObj(), nullptr);

    // Released while loading: the load is cancelled and its empty object stays.
    DollControl* loading = Create("9", "Knight");
    scene->ReleaseAll();
    EXPECT_TRUE(scene->Dolls().empty());
    Run(0.3f);
    EXPECT_EQ(loading->ModelObj(), nullptr);
    EXPECT_NE(loading->DollObj(), nullptr);
    EXPECT_EQ(Refs("Knight"), 0);
}

TEST_F(SceneTest, TimersStepWithTheFrameAndStopAtReleaseAll) {
    int once = 0, repeating = 0, delayed = 0;
    scene->SetDelayTimeCallback(0.0f, Count(once));
    EXPECT_EQ(once, 0) << "never inside the call";
    scene->SetCDTimeCallback(0.1f, Count(repeating));
    scene->SetCDTimeCallbackWithDelay(0.5f, 0.1f, Count(delayed));
    scene->SetDelayTimeCallback(0.2f, nullptr);  // calls nothing
    Step();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeating, 1) << "the first call at the next step";
    // A frame of 0.35 s holds three whole intervals of 0.1 s, which takes the count from 1 to 4
    // but stays short of the 0.5 s delay.
    Step(0.35f);
    Step();
    EXPECT_EQ(repeating, 4) << "one per whole interval of a long frame";
    EXPECT_EQ(delayed, 0);
    // Together with the 0.35 s before, this passes the 0.5 s delay, so the delayed timer makes its
    // first call.
    Step(0.2f);
    Step();
    EXPECT_EQ(delayed, 1);
    const int before = repeating;
    scene->ReleaseAll();
    // Five intervals long, so a repeating timer that survived ReleaseAll would show in the count.
    Run(0.5f);
    EXPECT_EQ(repeating, before);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(once, 1);
}

TEST_F(SceneTest, QuickChatsHangWordBubblesOverDollsUntilTheirTime) {
    Create("1");
    Run(0.3f);
    // With no doll to carry a bubble the call returns before it starts a timer.
    scene->ShowPlayerQuickChat("missing", "hello", 1.0f);
    EXPECT_EQ(scene->GetBubbleInfo("missing"), nullptr) << "no doll, no bubble";
    scene->ShowPlayerQuickChat("1", "hello", 1.0f);
    BubbleInfo* bubble = scene->GetBubbleInfo("1");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->EBubbleType, BubbleInfo::BubbbleTypeEnum::BUBBLE_WORD);
    EXPECT_EQ(bubble->UIOffset, engine::Vector3(0.0f, 2.0f, 0.0f));
    // Lets the bubble's UI load; it also uses up half of the first timer's second.
    Run(0.5f);
    ASSERT_NE(bubble->UIRootObj(), nullptr);
    EXPECT_EQ(bubble->UIRootObj()->name(), "1_doll_BubbleWord");
    EXPECT_EQ(bubble->UIRootObj()->transform()->Find("Node_Bubble/Image_BG/Text_Word")->gameObject()
                  ->GetComponent<engine::Text>()->text(),
              "hello");
    scene->ShowPlayerQuickChat("1", "again", 0.0f);  // keeps the earlier timer
    // Brings the total to 1.1 s, just past the first timer's 1 s.
    Run(0.6f);
    EXPECT_EQ(scene->GetDoll("1")->gameObject()->GetComponent<BubbleInfo>(), nullptr) << "removed by the first timer";

    scene->ShowPlayerQuickChat("1", "last", 0.0f);
    scene->Clear();
    // GetBubbleInfo would create a bubble on demand, so null here also proves that the doll is no
    // longer registered.
    EXPECT_EQ(scene->GetBubbleInfo("1"), nullptr) << "the dolls are gone too";
}

TEST_F(SceneTest, MissingModelsTemplatesAndDollsMakeAStepDoNothing) {
    // No model name: nothing loads, the callback never comes, and a removed doll waits for good.
    DollControl* empty = Create("0", "");
    EXPECT_EQ(empty->LoadRequestId(), 0);
    scene->RemoveDoll("0", true, true);
    // A kind with no model at all.
    DollControl* none = scene->CreateDoll("Hero", 100, "1", scene->transform(), {}, DollTypeEnum::None, false, false,
                                          false, [this](DollControl*) { loaded.push_back("none"); });
    EXPECT_EQ(none->LoadRequestId(), 0);
    // A bubble kind whose template the content lacks, and a controller with no doll below it.
    GameObject* sign = GameObject::Create("Sign");
    auto* card = sign->AddComponent<BubbleInfo>();
    card->EBubbleType = BubbleInfo::BubbbleTypeEnum::BUBBLE_DRAWCARD;
    auto* walker = GameObject::Create("Walker")->AddComponent<PlayerMoveController>();
    // These calls must return quietly although the walker has no doll to act on.
    walker->StopWalkAni();
    walker->SetShowState(false);
    bool there = true;
    EXPECT_FALSE(walker->GotoTarget({1.0f, 0.0f, 1.0f}, true, there));
    Run(0.5f);
    EXPECT_TRUE(loaded.empty());
    // Only the doll with the empty model name waits: its ActorCtrl stays null, so each Update
    // passes over it.
    EXPECT_EQ(scene->PendingReleaseCount(), 1u);
    EXPECT_EQ(card->UIRootObj(), nullptr);
    EXPECT_FALSE(card->IsLoadOk());
    EXPECT_EQ(walker->PlayerDoll(), nullptr);
}

TEST_F(SceneTest, TheScriptsSeeTheListedNamesAndMisuseIsALuaError) {
    // The Lua chunk gathers the names it finds to be nil, so a failure prints exactly the bindings
    // that are absent.
    EXPECT_EQ(Eval("(function() local miss = {} for _, n in ipairs({'ReleaseAll','SetDelayTimeCallback',"
                   "'SetCDTimeCallback','SetCDTimeCallbackWithDelay','Clear','GetBubbleInfo','RemoveBubbleInfo',"
                   "'ShowPlayerQuickChat'}) do if SceneCharCtrl[n] == nil then miss[#miss+1] = n end "
                   "end return table.concat(miss, ' ') end)()"),
              "");
    EXPECT_EQ(Eval("PlayerMoveController.StopWalkAni ~= nil and BubbleInfo.ReleaseAllSubNode ~= nil"), "true");
    EXPECT_EQ(Eval("System.Action_PlayerMoveController_OrbitEngine_Vector3_OrbitEngine_GameObject ~= nil"), "true");

    // Finds the scene by the object name given in SetUp, passes a Lua function as the timer's
    // action and a plain table as a vector.
    lua->DoString("scene = OrbitEngine.GameObject.Find('Scene'):GetComponent(SceneCharCtrl)\n"
                  "ticks = 0\n"
                  "scene:SetCDTimeCallback(0.1, function() ticks = ticks + 1 end)\n"
                  "scene.BubbleUIOffset = {x = 0, y = 3, z = 0}");
    // One step is enough because the repeating timer has no delay before its first call.
    Step();
    EXPECT_EQ(Eval("ticks"), "1");
    EXPECT_EQ(scene->BubbleUIOffset, engine::Vector3(0.0f, 3.0f, 0.0f));
    // pcall turns a raised error into false. Here a word stands where the delay belongs and a
    // number where the function belongs.
    EXPECT_EQ(Eval("pcall(scene.SetDelayTimeCallback, scene, 'soon', 1)"), "false");
    // Called with nil as the object, which must raise a Lua error and not reach the C++ method.
    EXPECT_EQ(Eval("pcall(SceneCharCtrl.ShowPlayerQuickChat, nil, '1', 'x', 1)"), "false");
    EXPECT_EQ(Eval("pcall(BubbleInfo.SetText, scene, 'a', 'b')"), "false") << "not a bubble";
}

}  // namespace
