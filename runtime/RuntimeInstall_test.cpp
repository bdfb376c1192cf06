/*
 * Checks the installation from the outside, through the core's module factory and through the
 * engine's object documents. The first test creates modules by name and follows a time point from
 * a timer to the script callback. The fixture test builds an object from a JSON template, checks
 * the component fields on it and on a copy, then writes it back to JSON and compares.
 */
#include "runtime/RuntimeInstall.h"

#include <gtest/gtest.h>

#include "core/CoreServices.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/pools/PoolModule.h"
#include "runtime/timers/CountDownTimer.h"
#include "runtime/timers/DelayTimeRemove.h"
#include "runtime/timers/DisplayItems.h"
#include "runtime/timers/ScriptTimer.h"
#include "runtime/tweens/ValueTweens.h"

namespace {

TEST(RuntimeInstallTest, CoreCreatesOurModulesAndRoutesTheScriptCallback) {
    runtime::InstallRuntime();
    auto& services = AppFramework::CoreServices::Get();
    EXPECT_NE(std::dynamic_pointer_cast<GameBase::PoolModule>(services.gameModule("PoolModule")), nullptr);
    auto normal = std::dynamic_pointer_cast<NormalScriptTimer>(services.gameModule("NormalScriptTimer"));
    // Stops the test here on failure, because the timer is dereferenced below.
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(services.gameModule("MessageManager"), nullptr);  // the others are still core's

    std::vector<double> fired;
    services.setTimePointCallback([&](double p, bool) { fired.push_back(p); });
    normal->Register(1);
    // Three ticks for one registered point: the callback must see 1.0 exactly once, so a timer
    // that fired again on a later tick would fail as well.
    for (std::uint64_t tick = 1; tick <= 3; ++tick) normal->OnUnscaledFixedUpdate(tick);
    EXPECT_EQ(fired, (std::vector<double>{1.0}));
}

class RuntimeComponentsTest : public engine::EngineTest {
protected:
    // Runs before each test of the fixture, so installation may happen several times in one
    // process and has to tolerate that.
    void SetUp() override { runtime::InstallRuntime(); }
};

// An object template carries our components by the names the scripts see, with their fields, and
// a copy of the object keeps them.
TEST_F(RuntimeComponentsTest, TemplatesCarryOurComponentsAndTheirFields) {
    // The display item's Prefab is a reference by id: 7 names the child "Item" declared at the end
    // of the same document, so it can only be resolved once the children are known.
    engine::GameObject* go = engine::ObjectDocument::Instantiate(std::string_view(R"({
        "name": "Panel",
        "components": [
            {"type": "CountDownTimer", "isChinese": true, "timeFormat": 10},
            {"type": "GameBase.PoolCtrl", "ReleaseDelay": 2.5, "PauseWithBattle": false},
            {"type": "uTools.uTweenAlpha", "from": 1, "to": 0.25, "duration": 0.5, "delay": 2, "style": 2,
             "includeChildren": true, "enabled": false, "callWhenFinished": "OnFaded",
             "animationCurve": [[0, 0, 0, 2], [1, 1, 2, 0]]},
            {"type": "DelayTimeRemove"},
            {"type": "UIReplaceDisplayItem", "MaxCount": 3, "MinSeconds": 0.5, "Prefab": {"ref": 7}}
        ],
        "children": [{"name": "Item", "id": 7, "active": false}]
    })"));
    ASSERT_NE(go, nullptr);
    // Shared by the original and its copy. The ASSERT macros return from the enclosing function,
    // which works here because the lambda returns void; a failure leaves the lambda, not the whole
    // test.
    auto check = [](engine::GameObject* obj) {
        auto* timer = obj->GetComponent<CountDownTimer>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isChinese);
        // Enum fields are given as plain numbers in the template: 10 must arrive as this
        // enumerator, and style 2 below as PingPong.
        EXPECT_EQ(timer->timeFormat, TimerFormat::SecondDayChinese);
        auto* pool = obj->GetComponent<GameBase::PoolCtrl>();
        ASSERT_NE(pool, nullptr);
        // Exact comparison is fine for these values, since 2.5, 0.25 and 0.5 have exact binary
        // forms.
        EXPECT_EQ(pool->ReleaseDelay, 2.5f);
        EXPECT_FALSE(pool->PauseWithBattle);
        auto* alpha = obj->GetComponent<uTools::uTweenAlpha>();
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->from(), 1.0f);
        EXPECT_EQ(alpha->to(), 0.25f);
        EXPECT_EQ(alpha->duration(), 0.5f);
        EXPECT_EQ(alpha->delay(), 2.0f);
        EXPECT_EQ(alpha->style(), uTools::uTweener::Style::PingPong);
        EXPECT_TRUE(alpha->includeChildren);
        EXPECT_FALSE(alpha->enabled());
        EXPECT_EQ(alpha->callWhenFinished, "OnFaded");
        ASSERT_EQ(alpha->animationCurve.keys().size(), 2u);
        // A curve key is four numbers with the outgoing tangent last, so [0, 0, 0, 2] gives 2
        // here.
        EXPECT_EQ(alpha->animationCurve.keys()[0].outTangent, 2.0f);
        EXPECT_NE(obj->GetComponent<DelayTimeRemove>(), nullptr);
        auto* display = obj->GetComponent<UIReplaceDisplayItem>();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->MaxCount, 3);
        EXPECT_EQ(display->MinSeconds, 0.5f);
        ASSERT_NE(display->Prefab.get(), nullptr);
        EXPECT_EQ(display->Prefab->name(), "Item");
        // For the copy this proves that the reference was moved to the copy's own child; one still
        // aimed at the original's child would have the wrong parent.
        EXPECT_EQ(display->Prefab->transform()->parent(), obj->transform());
    };
    check(go);
    check(engine::Object::Instantiate(go));

    // The registry names and writes the fields back as the template gave them.
    nlohmann::json doc = engine::ObjectDocument::Write(go);
    std::vector<std::string> types;
    for (const auto& c : doc["components"]) types.push_back(c["type"]);
    // The written order must match the template's order, which the index lookups below also rely
    // on.
    EXPECT_EQ(types, (std::vector<std::string>{"CountDownTimer", "GameBase.PoolCtrl", "uTools.uTweenAlpha",
                                               "DelayTimeRemove", "UIReplaceDisplayItem"}));
    // The enum goes back out as its number, not as a name.
    EXPECT_EQ(doc["components"][0]["timeFormat"], 10);
    EXPECT_EQ(doc["components"][2]["to"], 0.25);
    EXPECT_EQ(doc["components"][2]["animationCurve"], nlohmann::json::parse("[[0, 0, 0, 2], [1, 1, 2, 0]]"));
}

}  // namespace
