// The face expressions on a model's own face material, and the dialogue test harness with its
// unit and tamer tables and debug buttons.
#include <gtest/gtest.h>

#include "core/CoreServices.h"
#include "engine/core/GUI.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "world/dialogue/DialogueSceneTest.h"
#include "world/dialogue/RoleExpressionCtrl.h"
#include "world/dialogue/testing/TestSupport.h"

namespace {

using Type = RoleExpressionCtrl::RoleExpressionType;

TEST(RoleExpressionCtrl, ButtonsPutTheExpressionsTexturesOnTheFacesOwnMaterial) {
    // A plain TEST has no fixture, so the engine is set up here and reset by hand at the end.
    engine::EngineTest::SetUpTestSuite();
    engine::SetUpEngine();
    auto shared = engine::Material::Create(engine::Shader::Find("Standard"));
    auto* face = engine::GameObject::Create("Face");
    auto* renderer = face->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared.get());
    // Four separate textures, so that a swap of main and bump, or of the two expressions, shows up
    // in the pointer comparisons.
    auto normalMain = engine::Texture2D::Create(4, 4), normalBump = engine::Texture2D::Create(4, 4);
    auto smileMain = engine::Texture2D::Create(4, 4), smileBump = engine::Texture2D::Create(4, 4);
    auto* ctrl = engine::GameObject::Create("Model")->AddComponent<RoleExpressionCtrl>();
    ctrl->faceRoot = face;
    ctrl->expressions = {{Type::Normal, normalMain, normalBump}, {Type::Smile, smileMain, smileBump}};
    // One frame runs before the first press, so the component is live when the button is handled.
    engine::Runtime::Instance().Step(1.0f / 60.0f);

    engine::GUI::PressButton("Smile");
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    // The renderer's own material is expected to differ from the shared one; otherwise one model's
    // expression would show on each model using that material.
    engine::Material* own = renderer->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->GetTexture("_MainTex"), smileMain.get());
    EXPECT_EQ(own->GetTexture("_BumpMap"), smileBump.get());
    EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr) << "the shared material is left alone";
    engine::GUI::PressButton("Normal");
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    // Checked through the pointer taken before the second press, so the face must go on using the
    // same material instead of getting a new one per expression.
    EXPECT_EQ(own->GetTexture("_MainTex"), normalMain.get());
    EXPECT_EQ(own->GetTexture("_BumpMap"), normalBump.get());

    ctrl->expressions.clear();
    // Start is called by hand to take in the emptied list; Smile then has no entry, and the normal
    // textures must stay.
    ctrl->Start();
    ctrl->SetExpression(Type::Smile);
    EXPECT_EQ(own->GetTexture("_MainTex"), normalMain.get()) << "a type without an entry does nothing";
    engine::ResetEngineForTest();
}

// Unit ids 50, 150, 20000, 300 and tamer ids 90, 110, 12000: the harness calls "CustomPlayStage".
class DialogueSceneTestTest : public dialoguetest::DialogueFixture {
protected:
    // The ids lie on both sides of the default range of 101 to 9999, so both the upward and the
    // downward search are exercised.
    std::vector<std::pair<std::string, std::string>> Tables() const override {
        return {{"Unit", R"({"id": [50, 150, 20000, 300]})"}, {"Tamer", R"({"id": [90, 110, 12000]})"}};
    }
    // The stub turns each call into one line of text. It counts arguments with select('#'), which
    // includes nil ones, and writes tables as (x,y) or (x,y,z). Calls() also empties the list, so
    // each check sees only what happened since the last one.
    std::string Scripts() const override {
        return "GL_DialogueCtrl = {calls = {}}\n"
               "function GL_DialogueCtrl.CustomPlayStage(...)\n"
               "  local a, out = {...}, {}\n"
               "  for i = 1, select('#', ...) do local v = a[i]\n"
               "    out[i] = type(v) == 'table' and ('(' .. v.x .. ',' .. v.y .. (v.z and (',' .. v.z) or '') .. ')') or tostring(v) end\n"
               "  table.insert(GL_DialogueCtrl.calls, table.concat(out, ' '))\n"
               "end\n"
               "function Calls() local s = table.concat(GL_DialogueCtrl.calls, ' | '); GL_DialogueCtrl.calls = {}; return s end";
    }
    void SetUp() override {
        DialogueFixture::SetUp();
        // The callback reads the fixture's flag on each call, so a test starts the game in mid-run
        // by setting started.
        AppFramework::CoreServices::Get().gameInitialized = [this] { return started; };
        harness = engine::GameObject::Create("Harness")->AddComponent<DialogueSceneTest>();
        harness->DialogueID = 7;
    }
    std::string Calls() { return Eval("Calls()"); }
    // The press takes effect when OnGUI next runs, hence the frame after it.
    void Press(const char* button) {
        engine::GUI::PressButton(button);
        Frames(1);
    }

    bool started = false;
    DialogueSceneTest* harness = nullptr;
};

TEST_F(DialogueSceneTestTest, StartsOnceAfterStartUpWithTheTwelveArgumentsInOrder) {
    Frames(3);
    EXPECT_EQ(Calls(), "");
    started = true;
    Frames(3);
    // The speaker is 150 because 50 lies below the minimum, and the tamer is 0 in unit mode. The
    // long decimals are the floats -0.86 and 2.65 widened to double and printed with fourteen
    // significant digits. The last 1 is AntiAliasingEnum::None.
    EXPECT_EQ(Calls(), "7 150 0 0 100 0 (1200,1200) (0,200) 1 (0,-0.86000001430511,2.6500000953674) 160 1");
    Press("Reload");
    EXPECT_EQ(Calls(), "7 150 0 0 100 0 (1200,1200) (0,200) 1 (0,-0.86000001430511,2.6500000953674) 160 1");
}

TEST_F(DialogueSceneTestTest, UnitButtonsStepThroughAcceptedIdsWithinTheTable) {
    started = true;
    Frames(1);
    Calls();
    Press("Pre");
    // The index had already moved to 1 at the start; Pre takes it to 0, where 50 is refused, and
    // the search climbs back to 1.
    EXPECT_EQ(harness->ActorID, 150) << "Pre at index 0 replays the same speaker";
    Press("Next");
    EXPECT_EQ(harness->ActorID, 150) << "20000 is too large: back down to 150";
    // Raising the maximum makes 20000 acceptable, so the two presses go to index 2 and then 3.
    harness->ActorIDMax = 100000;
    Press("Next");
    Press("Next");
    EXPECT_EQ(harness->ActorID, 300);
    Press("Next");
    // Index 4 is past the last row, 3, so the upward search does not move and the id stays 0.
    EXPECT_EQ(harness->ActorID, 0) << "past the last row the search ends with nothing found";
    Press("Next");
    // Only the button's own increment counts here, from 4 to 5; two Pre presses therefore lead
    // back to index 3 and id 300.
    EXPECT_EQ(harness->UnitIndex(), 5) << "and does not walk on by itself";
    Press("Pre");
    Press("Pre");
    EXPECT_EQ(harness->ActorID, 300);
}

TEST_F(DialogueSceneTestTest, TamerModeLogsTheRangeErrorPastTheLastRow) {
    harness->TamerMode = true;
    started = true;
    Frames(1);
    // Index 0 holds 90, which is too small, so the search goes up to 110.
    EXPECT_EQ(harness->TamerID, 110);
    EXPECT_EQ(harness->ActorID, 0);
    Press("Next");
    EXPECT_EQ(harness->TamerID, 110) << "12000 is too large: back down";
    harness->ActorIDMax = 100000;
    Press("Next");
    EXPECT_EQ(harness->TamerID, 12000);
    Press("Next");
    // Next moves the index from 2 to 3, equal to the row count; the lookup logs the error, and the
    // failed search leaves id 0.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoadTamerCofig Error:_index 3 out of range(3)!"));
    EXPECT_EQ(harness->TamerID, 0);
}

}  // namespace
