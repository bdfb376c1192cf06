/*
 * Plays both displays against the stepped engine runtime and checks counts, callback order and
 * reuse of objects. Time steps default to 0.25 s, which a float holds exactly, so the sums of
 * steps carry no rounding error. Both fixtures assign the template only after the component
 * exists.
 */
#include "runtime/timers/DisplayItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

// The small slack keeps rounding in t from adding a step: 0.75 s at 0.25 gives exactly three.
void RunFor(float seconds, float dt = 0.25f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Runtime::Instance().Step(dt);
}

struct ReplaceFixture : ::testing::Test {
    GameObject* host = GameObject::Create("host");
    GameObject* prefab = GameObject::Create("tip");
    UIReplaceDisplayItem* d = host->AddComponent<UIReplaceDisplayItem>();
    std::vector<std::string> events;
    ReplaceFixture() {
        prefab->SetActive(false);
        d->Prefab = prefab;
        d->MaxCount = 2;
        d->RemainSeconds = 3.0f;
        d->MinSeconds = 1.0f;
        d->OnShowNext = UIReplaceDisplayItem::ItemCallback::From([this](GameObject*) { events.push_back("show"); });
        d->OnHide = UIReplaceDisplayItem::ItemCallback::From([this](GameObject*) { events.push_back("hide"); });
    }
};

TEST_F(ReplaceFixture, ThirdRequestReplacesTheOldestAfterMinSeconds) {
    for (int i = 0; i < 3; ++i) d->AddOne();
    EXPECT_EQ(d->shownCount(), 2);
    EXPECT_EQ(d->pendingCount(), 1);
    // At 0.5 s the oldest item is younger than MinSeconds, so the request waits; by 1.25 s in all
    // it has taken the slot.
    RunFor(0.5f);
    EXPECT_EQ(d->pendingCount(), 1);
    RunFor(0.75f);
    EXPECT_EQ(d->pendingCount(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "show", "hide", "show"}));
}

TEST_F(ReplaceFixture, ItemsHideThemselvesAndAreReusedOnTop) {
    d->MinSeconds = 10.0f;  // longer than RemainSeconds: pending ones wait for the auto-hide
    d->AddOne();
    d->AddOne();
    d->AddOne();
    // Both timers end in this span: the first hide frees an object that the pending request
    // reuses, the second finds nothing pending.
    RunFor(3.25f);
    EXPECT_EQ(d->pendingCount(), 0);
    EXPECT_EQ(host->transform()->childCount(), 2);  // the hidden one came back
    GameObject* stranger = GameObject::Create("x");
    d->ForceHide(stranger);
    EXPECT_EQ(d->shownCount(), 1);  // the replacement; both first items hid themselves
}

TEST_F(ReplaceFixture, MaxCountZeroOnlyAccumulates) {
    d->MaxCount = 0;
    d->AddOne();
    d->AddOne();
    // With no item on show there is nothing to replace either, so neither AddOne nor Update can
    // serve a request.
    RunFor(1.0f);
    EXPECT_EQ(d->pendingCount(), 2);
    EXPECT_TRUE(events.empty());
}

struct OneByOneFixture : ::testing::Test {
    GameObject* host = GameObject::Create<engine::RectTransform>("host");
    GameObject* prefab = GameObject::Create<engine::RectTransform>("item");
    UIDisplayOneByOne* d = host->AddComponent<UIDisplayOneByOne>();
    std::vector<GameObject*> shown;
    OneByOneFixture() {
        d->Prefab = prefab;
        d->MiniInterval = 1.0f;
        d->OnShowItem = UIDisplayOneByOne::ItemCallback::From([this](GameObject* g) { shown.push_back(g); });
        RunFor(2.0f);  // past the first interval of game time
    }
};

TEST_F(OneByOneFixture, ItemsFollowEachOtherEveryInterval) {
    d->ShowOne();
    d->ShowOne();
    d->ShowOne();
    // The second request finds the interval unfinished and the third only raises the count, so one
    // item is out.
    EXPECT_EQ(shown.size(), 1u);
    RunFor(1.0f);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0]->activeSelf());  // replaced
    RunFor(1.0f);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(d->currentItem(), shown[2]);
}

TEST_F(OneByOneFixture, AutoRecycleAndAScriptRecycleStopsIt) {
    d->AutoRecycleTime = 3.0f;
    d->ShowOne();
    GameObject* first = shown[0];
    RunFor(3.25f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(d->currentItem(), nullptr);

    // More than MiniInterval has passed since the last showing, so this one appears at once.
    d->ShowOne();
    GameObject* second = shown[1];
    d->Recycle(second);
    EXPECT_EQ(d->pool()->GetAvailableCount(), d->pool()->GetAllCount());
    engine::LogCapture logs;
    // Longer than AutoRecycleTime, so a timer left running would fire here.
    RunFor(3.5f);
    // Its auto-recycle was stopped with it: no second return to the pool.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 0u);
}

}  // namespace
