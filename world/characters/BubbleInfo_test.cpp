/*
 * Drives head bubbles through the world fixture, from the template request over its arrival and
 * the per-frame update to release, and checks the objects built and the reference counts held.
 * Templates arrive some time after they are asked for, so a test runs simulated time before it
 * looks at a bubble's object. The canvas root and the template table are static and shared between
 * bubbles, which is why releasing and hiding are tested across several of them.
 */
#include "world/characters/BubbleInfo.h"

#include <gtest/gtest.h>

#include "fx/SceneEffects.h"
#include "resources/bundles/LoadedAB.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Kind = BubbleInfo::BubbbleTypeEnum;

class BubbleTest : public worldtest::WorldFixture {
protected:
    // The kind is set before any frame has run, so the bubble is still unbuilt when it leaves the
    // default BUBBLE_INFO.
    BubbleInfo* Bubble(const char* name, Vector3 at, Kind kind) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* b = go->AddComponent<BubbleInfo>();
        b->EBubbleType = kind;
        return b;
    }
    // Needs a built bubble, because UIRootObj is dereferenced unchecked; a missing node or a node
    // without a Text gives null.
    engine::Text* TextAt(BubbleInfo* b, const char* path) {
        engine::Transform* t = b->UIRootObj()->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
};

TEST_F(BubbleTest, ABubbleIsBuiltFromItsTemplateUnderTheSharedRootAndShowsItsTexts) {
    BubbleInfo* b = Bubble("Sign", {0.0f, 0.0f, 0.0f}, Kind::BUBBLE_INFO);
    b->SetText("Shop", "");
    Run(0.3f);
    ASSERT_NE(b->UIRootObj(), nullptr);
    EXPECT_TRUE(b->IsLoadOk());
    EXPECT_EQ(b->UIRootObj()->name(), "Sign_BubbleInfo");
    GameObject* root = BubbleInfo::UICanvas3DObjIfAny();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "3DGUIRoot");
    EXPECT_EQ(root->layer(), worldtest::kBubbleLayer);
    // At this scale a panel 100 canvas units wide covers 100 * 0.02 = 2 world units.
    EXPECT_EQ(root->transform()->localScale(), Vector3(0.02f, 0.02f, 0.02f));
    EXPECT_EQ(b->UIRootObj()->transform()->parent(), root->transform());
    EXPECT_TRUE(b->UIRootObj()->activeSelf()) << "no view limit: shown";
    EXPECT_EQ(TextAt(b, "Node_Bubble/Image_BubbleBG/Text_Title")->text(), "Shop");
    EXPECT_FALSE(TextAt(b, "Node_Bubble/Image_BubbleBG/Text_Message")->gameObject()->activeSelf())
        << "an empty message hides only the message";
    EXPECT_TRUE(b->ImageBG()->gameObject()->activeSelf());
    // No frame runs between this call and the checks: on a built bubble the new texts must show at
    // once.
    b->SetText("", "Closed");
    EXPECT_FALSE(b->ImageBG()->gameObject()->activeSelf()) << "an empty title hides title and background";
    EXPECT_EQ(TextAt(b, "Node_Bubble/Image_BubbleBG/Text_Message")->text(), "Closed");
    EXPECT_GT(b->UIRootObj()->GetComponents<engine::Canvas>().size(), 0u);

    // Gray mode with one background: the title's outline and shadow go off, and back on.
    engine::GameObject* title = TextAt(b, "Node_Bubble/Image_BubbleBG/Text_Title")->gameObject();
    b->SetTitleGray(true);
    EXPECT_FALSE(title->GetComponent<engine::Outline>()->enabled());
    // The list is fetched once and kept, so the same two components are seen going off and coming
    // back on.
    auto shadows = title->GetComponents<engine::Shadow>();
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_FALSE(shadows[0]->enabled());
    EXPECT_FALSE(shadows[1]->enabled());
    b->SetTitleGray(false);
    EXPECT_TRUE(shadows[0]->enabled() && shadows[1]->enabled());
}

TEST_F(BubbleTest, ACustomBubbleHoldsItsTemplateUntilReleasedAndLoadsItAgainWhenReEnabled) {
    BubbleInfo* b = Bubble("Chest", {0.0f, 0.0f, 0.0f}, Kind::BUBBLE_INFO);
    std::vector<std::string> built;
    // The call overrides the kind given above and also switches on camera rotation and auto size,
    // both false by default.
    b->Create3DUIByCustomPrefab("Chest_Flag", "Knight", true,
                                BubbleInfo::ObjectCallback::From([&](GameObject* obj) { built.push_back(obj->name()); }));
    EXPECT_EQ(b->EBubbleType, Kind::BUBBLE_CUSTOM);
    EXPECT_TRUE(b->RotateSameCamera && b->IsAutoSize);
    Run(0.3f);
    // Comparing the whole list proves the callback ran exactly once, and with the requested object
    // name.
    ASSERT_EQ(built, std::vector<std::string>{"Chest_Flag"});
    ASSERT_NE(b->UIRootObj(), nullptr);
    EXPECT_NE(b->UIRootObj()->GetComponent<AddGUIOverlayShader>(), nullptr);
    EXPECT_EQ(Refs("Knight"), 1);
    // Disabling must drop the object and its reference immediately, as no frame runs before the
    // checks.
    b->SetEnabled(false);
    EXPECT_EQ(b->UIRootObj(), nullptr);
    EXPECT_EQ(Refs("Knight"), 0) << "released with its object";
    // The names and the callback are not passed again: the component has to remember them from the
    // first call.
    b->SetEnabled(true);
    Run(0.3f);
    EXPECT_EQ(built.size(), 2u) << "built again from a new load";
    EXPECT_EQ(Refs("Knight"), 1);
    GameObject::DestroyImmediate(b->gameObject());
    EXPECT_EQ(Refs("Knight"), 0);
}

TEST_F(BubbleTest, TheViewTestHidesBubblesBehindOrBeyondTheCamera) {
    // The length goes into CheckCameraCanViewLength, where 0 switches the view test off, even for
    // a bubble behind the camera.
    struct Case {
        Vector3 at;
        float length;
        bool shown;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, true},      // no limit
        {{0.0f, 0.0f, -40.0f}, 0.0f, true},    // behind, but no limit
        {{0.0f, 0.0f, 0.0f}, 30.0f, true},     // in view and near
        {{0.0f, 0.0f, -40.0f}, 100.0f, false}, // behind the camera
        {{0.0f, 0.0f, 60.0f}, 30.0f, false},   // too far
    };
    std::vector<BubbleInfo*> made;
    for (const Case& k : cases) {
        BubbleInfo* b = Bubble("Npc", k.at, Kind::BUBBLE_WORD);
        b->CheckCameraCanViewLength = k.length;
        made.push_back(b);
    }
    Run(0.3f);
    // Bubbles and cases share an index, so a failure prints the number of the case. The object
    // must exist in each case; only its active flag differs.
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i]->UIRootObj(), nullptr);
        EXPECT_EQ(made[i]->UIRootObj()->activeSelf(), cases[i].shown) << i;
    }
    // Turned like the camera; scaled by the distance to its plane.
    BubbleInfo* near = made[2];
    near->RotateSameCamera = true;
    near->IsAutoSize = true;
    // Rotation and scale are applied by the update, so the two flags need one frame to show.
    Step();
    // The dot product measures depth along the view direction, not straight-line distance. At a
    // depth of 10 the expected scale is 10 * 0.05 = 0.5, with UIScale left at one.
    const float d = Vector3::Dot(near->transform()->position() - camera->transform()->position(),
                                 camera->transform()->forward());
    EXPECT_NEAR(near->UIRootObj()->transform()->localScale().x, d * 0.05f, 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(near->UIRootObj()->transform()->rotation(), camera->transform()->rotation()), 0.1f);
}

TEST_F(BubbleTest, TheRootHidesEveryBubbleAndReleasingAllStartsOver) {
    BubbleInfo* b = Bubble("Npc", {0.0f, 0.0f, 0.0f}, Kind::BUBBLE_WORD);
    Run(0.3f);
    ASSERT_NE(b->UIRootObj(), nullptr);
    BubbleInfo::SetUICanvas3DObjShow(false);
    Run(0.1f);
    // The root is what gets hidden, so the test asks for activeInHierarchy; the bubble's own flag
    // would not tell.
    EXPECT_FALSE(b->UIRootObj()->activeInHierarchy());
    BubbleInfo::SetUICanvas3DObjShow(true);
    EXPECT_TRUE(b->UIRootObj()->activeInHierarchy());

    // Released with delay: still there for a second.
    GameObject* obj = b->UIRootObj();
    // The Ref turns false once the object is destroyed, which lets the test watch it after the
    // bubble has let go of it.
    engine::Ref<GameObject> held = obj;
    b->Release3DUI(true);
    // The two runs bracket the one-second delay: still alive at 0.9 s, gone by 1.1 s.
    Run(0.9f);
    EXPECT_TRUE(held);
    Run(0.2f);
    EXPECT_FALSE(held);

    BubbleInfo* other = Bubble("Npc2", {1.0f, 0.0f, 0.0f}, Kind::BUBBLE_PLAYERNAME);
    Run(0.3f);
    ASSERT_NE(other->UIRootObj(), nullptr);
    // The word template is still counted although the only bubble left is a player name: the
    // shared table holds templates, not the single bubbles.
    EXPECT_EQ(Refs("UI_BubbleWord_Item"), 1);
    BubbleInfo::ReleaseAllSubNode();
    EXPECT_EQ(Events(), "OnReleaseAll3DUINode");
    EXPECT_EQ(other->UIRootObj(), nullptr);
    EXPECT_EQ(Refs("UI_BubbleWord_Item"), 0) << "the templates are given back";
    EXPECT_FALSE(BubbleInfo::TemplatesRequested());
    BubbleInfo* next = Bubble("Npc3", {2.0f, 0.0f, 0.0f}, Kind::BUBBLE_WORD);
    // One frame is enough for the request to go out; the object is only expected after the longer
    // run below.
    Step();
    EXPECT_TRUE(BubbleInfo::TemplatesRequested()) << "the next bubble asks for them again";
    Run(0.3f);
    EXPECT_NE(next->UIRootObj(), nullptr);
}

TEST_F(BubbleTest, TemplatesReleasedBeforeTheyArriveHoldNothingAfterwards) {
    BubbleInfo* b = Bubble("Npc", {0.0f, 0.0f, 0.0f}, Kind::BUBBLE_WORD);
    Step();
    ASSERT_TRUE(BubbleInfo::TemplatesRequested());
    // The reference is counted at the request, before the template has arrived.
    EXPECT_EQ(Refs("UI_BubbleWord_Item"), 1);
    GameObject::DestroyImmediate(b->gameObject());  // nothing asks for them again
    BubbleInfo::PrefabDicClear();
    EXPECT_EQ(Refs("UI_BubbleWord_Item"), 0);
    // Gives the abandoned load time to finish, so that its late arrival is what gets tested.
    Run(0.3f);
    auto it = AssetBundleModule::LoadedBundles.find("ui_bubbleword_item.orbit3d");
    ASSERT_NE(it, AssetBundleModule::LoadedBundles.end());
    EXPECT_EQ(it->second->RootCount, 0) << "the late load's hold is given back";
}

TEST_F(BubbleTest, TheBubblesApiIsThereForTheScripts) {
    Bubble("Npc", {0.0f, 0.0f, 0.0f}, Kind::BUBBLE_WORD);
    // These values are set before the first frame, so the Lua callback is in place when the object
    // is built. The global b stays available to the later Eval calls.
    lua->DoString("b = OrbitEngine.GameObject.Find('Npc'):GetComponent(BubbleInfo)\n"
                  "built = nil\n"
                  "b.LoadUIObjCompleteCall = function(obj) built = obj.name end\n"
                  "b.UIOffset = {x = 0, y = 1, z = 0}\n"
                  "b:SetText('Hi', '')");
    Run(0.3f);
    EXPECT_EQ(Eval("built"), "Npc_BubbleWord");
    EXPECT_EQ(Eval("b.UIRootObj.name"), "Npc_BubbleWord");
    EXPECT_EQ(Eval("b.UIOffset.y"), "1");
    // A false from pcall means that the assignment raised a Lua error instead of being ignored.
    EXPECT_EQ(Eval("pcall(function() b.UIRootObj = nil end)"), "false") << "read only";
    EXPECT_EQ(Eval("pcall(b.SetTitleGray, b, 'yes')"), "false");
    EXPECT_EQ(Eval("BubbleInfo.__eq ~= nil and BubbleInfo.__tostring ~= nil"), "true");
    lua->DoString("BubbleInfo.SetUICanvas3DObjShow(false)");
    EXPECT_FALSE(BubbleInfo::UICanvas3DShown());
}

}  // namespace
