/*
 * Prepares the process-wide state that world code reads, builds the content and the scene, and
 * gives tests small helpers to advance time and look at the results. SetUp goes from registrations
 * and hooks to content, navigation, camera and finally Lua. Content building asks the virtual
 * MoreBundles and MoreContent for additions, so a derived fixture extends the bundles without
 * repeating this sequence. Much of what is installed lives in statics that outlast a test, and
 * TearDown clears it before handing over to the UI fixture.
 */
#pragma once
// The world's tests: a walkable scene (a floor, a wall across it and an island no path reaches),
// the model, footstep and bubble templates built from a content folder into bundles and loaded
// through the resource facade, a main camera behind the scene, and a real Lua state whose
// "EventManager" table records the events it is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRoots.h"
#include "bindings/LuaBinder.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/Camera.h"
#include "host/LuaManager.h"
#include "resources/ResourceManager.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"
#include "timeline/TimelineInstall.h"
#include "ui/core/testing/TestSupport.h"
#include "world/WorldInstall.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/DollControl.h"
#include "world/characters/RtCameraSeam.h"
#include "world/testing/LuaSupport.h"

namespace worldtest {

using resources::testing::Bytes;

// SetUp gives these numbers their names, while prefab JSON uses the bare number, as the town's
// lawn does with 9. Change the two together.
inline constexpr int kCharacterLayer = 9;
inline constexpr int kUirtLayer = 10;
inline constexpr int kShadowCasterLayer = 11;
inline constexpr int kBubbleLayer = 12;

// The bubble templates' node paths, each with the parts the kind binds.
inline std::string TextNode(const std::string& name, bool effects = false) {
    // The component array is closed after the optional effects, so both forms stay valid JSON. The
    // node comes back without a comma, and the caller joins siblings.
    std::string comps = R"([{"type": "Text", "text": ""})";
    if (effects) comps += R"(, {"type": "Outline"}, {"type": "Shadow"})";
    comps += "]";
    return R"({"name": ")" + name + R"(", "transform": {"type": "RectTransform"}, "components": )" + comps + "}";
}

class WorldFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::LayerMask::SetLayerName(kCharacterLayer, "Character");
        engine::LayerMask::SetLayerName(kUirtLayer, "UIRT");
        engine::LayerMask::SetLayerName(kShadowCasterLayer, "ShadowCaster");
        engine::LayerMask::SetLayerName(kBubbleLayer, "Bubble3DUI");
        timeline::RegisterTimelineComponents();
        world::RegisterWorldComponents();
        // Created before the hooks below, which hand out its raw pointer whenever they are asked.
        pools_ = std::make_shared<GameBase::PoolModule>();
        ResourceHooks::findGameModule = [this](const std::string& name) -> GameModule* {
            return name == "PoolModule" ? pools_.get() : nullptr;
        };
        RuntimeHooks::loadPrefabSync = [](const std::string& name, const std::string& referrer) -> engine::GameObject* {
            return AssetBundleModule::GetInst()->LoadPrefabSync(name, referrer);
        };
        BattleRoots::Pools() = [this] { return pools_.get(); };
        BuildContent();
        BuildScene();
        engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0.0f, 10.0f, -12.0f});
        // The direction is the exact opposite of the position, so the view's centre passes through
        // the world origin, about 15.6 units away.
        camObj->transform()->SetForward(engine::Vector3(0.0f, -10.0f, 12.0f));
        camera = camObj->AddComponent<engine::Camera>();
        AppFramework::CoreServices::Get().sceneCamera = [this] { return camera.get(); };
        StartLua();
    }
    void TearDown() override {
        // These caches are static and would carry one test's templates and objects into the next.
        // They are emptied first, while the engine objects still exist; the UI fixture's own
        // teardown comes last.
        BubbleInfo::ResetForTests();
        DollControl::ResetForTests();
        world::ResetRtCameras();
        AppFramework::ResourceManager::m_kPreloadDict.clear();
        AppFramework::ResourceManager::m_kCallbackDict.clear();
        CloseBoundLua();
        engine::NavMesh::RemoveAllNavMeshData();
        // The function set in SetUp captures this fixture, and each test has a fixture object of
        // its own, so it is replaced before the object goes away.
        BattleRoots::Pools() = []() -> GameBase::PoolModule* { return nullptr; };
        RuntimeHooks::Reset();
        UiFixture::TearDown();
    }

    // Further bundles (name, content folder) and files a fixture adds to the content.
    virtual std::vector<std::pair<std::string, std::string>> MoreBundles() const { return {}; }
    // Called during the base SetUp, before the rest of a derived SetUp has run, so an override
    // must not depend on members filled there.
    virtual std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MoreContent() const { return {}; }

    void Step(float dt = 1.0f / 60.0f) { Frames(1, dt); }
    void Run(float seconds) {
        // Runs whole frames, so the time passed is rounded up: Run(0.04f) takes three steps, 0.05
        // seconds, and Run(0) takes none.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Step();
    }

    // References the facade holds for a template (0 when none).
    static int Refs(const std::string& name) {
        // Looks the name up with find, since indexing the map would add an entry and change what
        // is being measured.
        auto it = AppFramework::ResourceManager::m_kPreloadDict.find(name);
        return it == AppFramework::ResourceManager::m_kPreloadDict.end() ? 0 : it->second.count;
    }
    bool PoolExists(const std::string& name) const { return pools_->CheckPoolExist(name); }

    // Runs a chunk in the live state and returns its result as text.
    std::string Eval(const std::string& expr) { return EvalLua(*lua, expr); }
    // The events "EventManager" got, joined by spaces.
    std::string Events() { return Eval("table.concat(EventManager.events, ' ')"); }

    engine::Ref<engine::Camera> camera;
    AppFramework::LuaManager* lua = nullptr;

private:
    void BuildContent() {
        auto bundle = [](const std::string& name, const std::string& folder) {
            return R"({"name": ")" + name + R"(", "folder": ")" + folder + R"("})";
        };
        std::string bundles = R"({"bundles": [)" + bundle("hero.orbit3d", "Hero") + "," +
                                    bundle("knight.orbit3d", "Knight") + "," +
                                    bundle("sss_bheroaudio_move.orbit3d", "Steps") + "," +
                                    bundle("ui_bubbleword_item.orbit3d", "Word") + "," +
                                    bundle("ui_bubbleplayername_item.orbit3d", "Name") + "," +
                                    bundle("ui_bubbleinfo_item.orbit3d", "Info");
        // The fixed list ends without a comma, so each addition brings its own in front, and an
        // empty list of additions leaves the array valid.
        for (const auto& [name, folder] : MoreBundles()) bundles.append(",").append(bundle(name, folder));
        bundles.append("]}");
        // The body's box is 1.8 high and centred at 0.9, so it reaches from the model's origin up
        // to 1.8, with ROOT_BUFF 0.7 above its top. The collider and the Shadow node start
        // switched off, so a test can see whether code turns them on.
        const std::string model = R"({"name": "Hero",
            "components": [{"type": "Animation", "playAutomatically": false, "wrapMode": 2,
                            "clips": [{"asset": "IDLE"}, {"asset": "WALK"}, {"asset": "NONE"}]}],
            "children": [{"name": "Shadow", "active": false},
                         {"name": "ROOT_BUFF", "transform": {"localPosition": [0, 2.5, 0]}},
                         {"name": "Body", "components": [{"type": "BoxCollider", "enabled": false,
                                                          "center": [0, 0.9, 0], "size": [1, 1.8, 1]}]}]})";
        const std::string word = R"({"name": "UI_BubbleWord_Item", "transform": {"type": "RectTransform"},
            "children": [{"name": "Node_Bubble", "transform": {"type": "RectTransform"},
              "children": [{"name": "Image_BG", "transform": {"type": "RectTransform"},
                            "components": [{"type": "Image"}], "children": [)" + TextNode("Text_Word") + "]}]}]}";
        // The text sits directly under Node_Bubble here, while the other two templates have an
        // image node in between; the binding paths differ accordingly.
        const std::string name = R"({"name": "UI_BubblePlayerName_Item", "transform": {"type": "RectTransform"},
            "children": [{"name": "Node_Bubble", "transform": {"type": "RectTransform"},
              "children": [)" + TextNode("Text_UserName") + "]}]}";
        const std::string info = R"({"name": "UI_BubbleInfo_Item", "transform": {"type": "RectTransform"},
            "children": [{"name": "Node_Bubble", "transform": {"type": "RectTransform"},
              "children": [{"name": "Image_BubbleBG", "transform": {"type": "RectTransform"},
                            "components": [{"type": "Image"}],
                            "children": [)" + TextNode("Text_Title", true) + "," + TextNode("Text_Message") + "]}]}]}";
        // The first part of each path is the folder its bundle entry names. Knight has no
        // components or children, which makes it the model without clips, collider or buff node.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {{"bundles.json", Bytes(bundles)},
                      {"Hero/Hero.prefab.json", Bytes(model)},
                      {"Hero/IDLE.anim.json", Bytes(R"({"length": 1, "wrapMode": "Loop"})")},
                      {"Hero/WALK.anim.json", Bytes(R"({"length": 0.8, "wrapMode": "Loop"})")},
                      {"Hero/NONE.anim.json", Bytes(R"({"length": 0.5, "wrapMode": "Loop"})")},
                      {"Knight/Knight.prefab.json", Bytes(R"({"name": "Knight"})")},
                      {"Steps/SSS_BHeroAudio_Move.prefab.json",
                       Bytes(R"({"name": "SSS_BHeroAudio_Move", "components": [{"type": "OrbitCmtTimeLineCtrl",
                                 "Length": 30, "IsLoop": true}]})")},
                      {"Word/UI_BubbleWord_Item.prefab.json", Bytes(word)},
                      {"Name/UI_BubblePlayerName_Item.prefab.json", Bytes(name)},
                      {"Info/UI_BubbleInfo_Item.prefab.json", Bytes(info)}};
        // The loop keeps the returned vector alive until it ends, so moving the files out of it is
        // sound and avoids copying their bytes.
        for (auto& file : MoreContent()) files.push_back(std::move(file));
        BuildBundles(files);
    }

    // A 30 × 30 floor, a wall across it at x = 5 that leaves a gap at its north end, and a 6 × 6
    // island at x = 40 that no path reaches.
    void BuildScene() {
        // The floor spans -15 to 15 in x and z. The wall is 24 long and centred at z = -3, so it
        // runs from -15 to 9 and leaves 9 to 15 open: a walk from (0, 0, 0) to (8, 0, -8) has to
        // go round by the north. The island starts at x = 37, 22 units past the floor's edge.
        std::vector<engine::NavMeshBuildSource> sources = {
            engine::NavMeshBuildSource::Plane(engine::Vector3::zero(), 30.0f, 30.0f),
            engine::NavMeshBuildSource::Box({5.0f, 1.0f, -3.0f}, {1.0f, 2.0f, 24.0f}),
            engine::NavMeshBuildSource::Plane({40.0f, 0.0f, 0.0f}, 6.0f, 6.0f)};
        auto data = engine::NavMeshBuilder::BuildNavMeshData(engine::NavMeshBuildSettings{}, sources);
        ASSERT_NE(data, nullptr);
        engine::NavMesh::AddNavMeshData(data);
    }

    void StartLua() {
        lua = StartBoundLua(dir_.path());
        // Only the event's name is kept and its arguments are dropped. The function is declared
        // with a dot, so the name must be the first argument. After events A and B, Events()
        // returns "A B"; with none it returns an empty string.
        lua->DoString("EventManager = {events = {}}\n"
                      "function EventManager.OnGlobalEvent(name, ...) table.insert(EventManager.events, name) end");
    }

    std::shared_ptr<GameBase::PoolModule> pools_;
};

// Two points within `eps`, the first printed when not.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const char* what = "", float eps = 1e-3f) {
    // Compares the straight distance, not each axis: with the default eps, being off by 0.0008 in
    // both x and y gives about 0.00113 and fails. A failure is reported at this line, so pass a
    // label to tell calls apart; the test then goes on.
    EXPECT_LT((a - b).magnitude(), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

}  // namespace worldtest
