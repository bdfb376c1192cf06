/*
 * Turns JSON text into a bundled town, loads it the way a prefab is loaded at run time, and hangs
 * a town controller on the copy. WorldFixture::SetUp calls back into MoreBundles and MoreContent,
 * so the town's text is bundled before TownFixture::SetUp goes on to load it. The string helpers
 * nest: Node wraps what Box or BoxWithConfig returns. TearDown undoes the derived part before the
 * base part, because the screen and the default random generator are shared by the tests of the
 * process.
 */
#pragma once
// A small town: the four scene-object groups with their children and NPC anchors on the world
// fixture's floor, a ground and a building to tap, a wall tagged "block", two camera areas of
// levels 1 and 3 (the first with an animator effect), and the door and camera-move animators with
// their controllers, all loaded from a bundle; the town's controller with its follow camera on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "core/DelayLuaFun.h"
#include "engine/animation/Animator.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "ui/input/gestures/Gesmo.h"
#include "world/cameras/CamerasInstall.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/scenes/GameTownSceneControl.h"
#include "world/testing/TestSupport.h"

namespace towntest {

using engine::GameObject;
using engine::Vector3;

// The extra text goes in after the transform's closing brace, so it must begin with a comma or be
// empty. Node("Npc_1", {-4, 0, 4}) gives a name and a localPosition of
// [-4.000000,0.000000,4.000000]. The name is pasted in unescaped, so a quote in it would break the
// JSON.
inline std::string Node(const std::string& name, Vector3 at, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) + "]}" + extra + "}";
}
// A collider, and a camera configuration of a kind (2 point, 3 area), level and action delay.
inline std::string BoxWithConfig(Vector3 size, bool trigger, int type, int level, float delay) {
    // The text brings its own components key, so a node takes either this or Box, not both; a
    // further component has to go inside this array.
    return R"(, "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size.x) + "," +
           std::to_string(size.y) + "," + std::to_string(size.z) + R"(], "isTrigger": )" +
           (trigger ? "true" : "false") + R"(}, {"type": "HeadLookCameraConfigObj", "m_Config": {"m_HeadLookCameraType": )" +
           std::to_string(type) + R"(, "m_Level": )" + std::to_string(level) + R"(, "m_ActionTimeDelay": )" +
           std::to_string(delay) + "}}]";
}
inline std::string Box(Vector3 size, bool trigger = false) {
    return R"(, "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size.x) + "," +
           std::to_string(size.y) + "," + std::to_string(size.z) + R"(], "isTrigger": )" +
           (trigger ? "true" : "false") + "}]";
}

// The world fixture on a 1280 x 720 screen at 100 pixels a centimetre, the gesture hub up, the
// click guard cleared, and taps injected at a world point's screen position.
class TouchSceneFixture : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Read before the two setters below overwrite the values, since TearDown puts these back
        // for the tests that follow.
        savedScreen_ = {engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi()};
        engine::Screen::SetResolution(1280, 720, true);
        // 254 dots an inch over 2.54 centimetres an inch gives the 100 pixels a centimetre, so
        // gesture distances in centimetres convert by a round factor.
        engine::Screen::SetDpi(254.0f);
        Gesmo::instance();
        // The guard's last click is kept across tests, whose clocks start again at zero.
        DelayLuaFun::ClearTime();
        // Pets, spawns and walks draw their spots: the same draws every run.
        base::Random::SetDefault(std::make_shared<base::Random>(20261230));
    }
    void TearDown() override {
        // The scenes ask for the bubble templates when enabled; their loads and holds go back
        // with the test's bundles.
        BubbleInfo::PrefabDicClear();
        base::Random::SetDefault(nullptr);
        engine::Screen::SetResolution(savedScreen_.width, savedScreen_.height, true);
        engine::Screen::SetDpi(savedScreen_.dpi);
        WorldFixture::TearDown();
    }
    // Press and release get a frame each, so the input code sees both phases; a tap therefore
    // costs two frames, about 0.033 seconds. Both use one position, computed before the first
    // frame, so the finger does not drag even if the camera moves meanwhile. The point must lie in
    // front of the camera, and whatever stands nearer on the same ray covers it.
    void TapAt(const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const engine::Vector2 p(s.x, s.y);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, p);
        Step();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, p);
        Step();
    }

private:
    struct {
        int width, height;
        float dpi;
    } savedScreen_{};
};

class TownFixture : public TouchSceneFixture {
protected:
    std::vector<std::pair<std::string, std::string>> MoreBundles() const override {
        // The second value is the folder that the file paths in MoreContent start with; the two
        // must stay in step.
        return {{"townscene.orbit3d", "Town"}, {"ui_arrow_02.orbit3d", "Arrow"}};
    }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MoreContent() const override {
        using worldtest::Bytes;
        // Time alone moves neither state: DoorOpen starts the opening and DoorClose leads back.
        // Both are bools, which a transition does not consume as it would a trigger, so a flag
        // left set still holds on the next visit to its state.
        const std::string door = R"({"parameters": [{"name": "DoorOpen", "type": "Bool"}, {"name": "DoorClose", "type": "Bool"}],
            "layers": [{"name": "Base Layer", "defaultState": "Default", "states": [
              {"name": "Default", "length": 1, "loop": true, "transitions": [
                {"to": "DoorOpen", "duration": 0, "conditions": [{"parameter": "DoorOpen", "mode": "If"}]}]},
              {"name": "DoorOpen", "length": 0.5, "loop": true, "transitions": [
                {"to": "Default", "duration": 0, "conditions": [{"parameter": "DoorClose", "mode": "If"}]}]}]}]})";
        // IsPlay drives both directions: set, it enters the named state; cleared, it returns to
        // Idle. Reaching the end of the length does not leave the state. Inside this method the
        // name hides the fixture's camera member.
        auto camera = [](const std::string& state, float length) {
            return R"({"parameters": [{"name": "IsPlay", "type": "Bool"}],
                "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                  {"name": "Idle", "length": 1, "loop": true, "transitions": [
                    {"to": ")" + state + R"(", "duration": 0, "conditions": [{"parameter": "IsPlay", "mode": "If"}]}]},
                  {"name": ")" + state + R"(", "length": )" + std::to_string(length) + R"(, "transitions": [
                    {"to": "Idle", "duration": 0, "conditions": [{"parameter": "IsPlay", "mode": "IfNot"}]}]}]}]})";
        };
        const std::string effect = R"({"parameters": [{"name": "Start", "type": "Bool"}, {"name": "Stop", "type": "Bool"}],
            "layers": [{"name": "Base Layer", "defaultState": "Default", "states": [
              {"name": "Default", "length": 1, "loop": true, "transitions": [
                {"to": "On", "duration": 0, "conditions": [{"parameter": "Start", "mode": "If"}]}]},
              {"name": "On", "length": 1, "loop": true, "transitions": [
                {"to": "Default", "duration": 0, "conditions": [{"parameter": "Stop", "mode": "If"}]}]}]}]})";
        // Left open in the middle of the asset string: each use appends the controller's name and
        // the closing quote, braces and bracket.
        const std::string animator = R"(, "components": [{"type": "Animator", "runtimeAnimatorController": {"asset": ")";
        // The ground is 1 thick and centred at -0.5, so its top is at height 0; the building and
        // the wall, 2 high and centred at 1, stand on it. The lawn, on the layer the world fixture
        // names Character, rises to 0.1 and so lies just above the ground. The two areas overlap:
        // Area1 covers 8 to 12 in x and z, Area3 covers 9 to 13, so (10, 0, 10) is in both, (8.5,
        // 0, 8.5) in Area1 alone and (12.5, 0, 12.5) in Area3 alone.
        const std::string scene = R"({"name": "TownScene", "children": [)" + Node("OwnHeroRoot", {}) + "," +
            Node("OtherHeroRoot", {}) + "," +
            R"({"name": "SceneObjs", "children": [
              {"name": "PF_root", "children": [)" + Node("PF_Born", {-8, 0, -8}) + "," +
            Node("PF_Arena", {8, 0, -8}) + "," + Node("PF_Home", {-3, 1, -9}, BoxWithConfig({1, 2, 1}, false, 2, 0, 0.0f)) + R"(]},
              {"name": "AF_root", "children": [)" + Node("AF_Arena", {8, 1, -10}, BoxWithConfig({1, 2, 1}, false, 3, 0, -1.0f)) + R"(]},
              {"name": "Npc_root", "children": [)" + Node("Npc_1", {-4, 0, 4}) + "," + Node("Npc_7", {-2, 0, 4}) + R"(]},
              {"name": "Other_root", "children": [)" +
            Node("Other_Door", {-8, 0, 8},
                 R"(, "children": [{"name": "Town_Door", "children": [{"name": "Door_Obstacle"}]}])") + "," +
            Node("Other_Born0", {-8, 0, 6}) + "," + Node("Other_BornPet", {-6, 0, 6}) + R"(]}]},)" +
            Node("Ground", {0, -0.5f, 0}, Box({30, 1, 30})) + "," +
            Node("Building", {2, 1, -2}, Box({1, 2, 1})) + "," +
            R"({"name": "Wall", "tag": "Town_BLOCK", "transform": {"localPosition": [-2, 1, -2]})" + Box({1, 2, 1}) + "}," +
            R"({"name": "Lawn", "layer": 9, "transform": {"localPosition": [0, 0.05, 6]})" + Box({4, 0.1f, 4}) + "}," +
            Node("Area1", {10, 0, 10}, BoxWithConfig({4, 4, 4}, true, 3, 1, -1.0f)) + "," +
            Node("Area3", {11, 0, 11}, BoxWithConfig({4, 4, 4}, true, 3, 3, -1.0f)) +
            "," + Node("Door", {}, animator + R"(TownDoor"}}])") + "," +
            Node("CameraMove", {}, animator + R"(FirstEnter"}}])") + "," +
            Node("AreaFx", {}, animator + R"(AreaFx"}}])") + "]}";
        return {{"Arrow/Ui_Arrow_02.prefab.json",
                 Bytes(R"({"name": "Ui_Arrow_02", "components": [{"type": "GameBase.PoolCtrl"}]})")},
                {"Town/TownScene.prefab.json", Bytes(scene)},
                {"Town/TownDoor.controller.json", Bytes(door)},
                {"Town/FirstEnter.controller.json", Bytes(camera("Camera_02", 1.0f))},
                {"Town/LeaveHome.controller.json", Bytes(camera("Camera_03", 0.5f))},
                {"Town/AreaFx.controller.json", Bytes(effect)}};
    }

    void SetUp() override {
        TouchSceneFixture::SetUp();
        // The prefab names its camera components by type string, so the types are registered
        // before it is loaded.
        cameras::RegisterCameraComponents();
        Asset loaded;
        AppFramework::ResourceManager::LoadPrefabAsync("TownScene", [&loaded](const AppFramework::LoadedObject& o) {
            if (const Asset* a = std::get_if<Asset>(&o)) loaded = *a;
        });
        auto tmplOf = [&loaded] { return dynamic_cast<GameObject*>(loaded.get()); };
        GameObject* tmpl = nullptr;
        // The load may finish some frames later, so frames are run until the callback has filled
        // the asset in. The check comes before the step, so a load that is already done costs no
        // frame.
        for (int i = 0; i < 60 && (tmpl = tmplOf()) == nullptr; ++i) Step();
        for (int i = 0; i < 60 && tmpl == nullptr; ++i) Step();
        ASSERT_NE(tmpl, nullptr);
        // Tests work on a copy, which leaves the loaded template as it was.
        root = engine::Object::Instantiate(tmpl)->transform();
        area1 = Find<HeadLookCameraConfigObj>("Area1");
        area3 = Find<HeadLookCameraConfigObj>("Area3");
        ASSERT_NE(area3, nullptr);
        // Shows that the configuration was read from the JSON, not merely that the component
        // exists.
        ASSERT_EQ(area3->m_Config->m_Level, 3);
        auto* fx = area1->gameObject()->AddComponent<AreaEffectConfigObj>();
        effect = std::make_shared<AreaEffectConfig>();
        effect->m_EffectAnimator = Find<engine::Animator>("AreaFx");
        effect->m_StartDelayTime = 0.5f;
        effect->m_StopDelayTime = 0.75f;
        // The component and the fixture share this one object, so a test can change the delays
        // through the effect member after SetUp.
        fx->m_Configs.push_back(effect);

        GameObject* go = GameObject::Create("Town");
        // The components are added and their fields filled while the object is inactive, so that
        // they are enabled with their references in place. Activating it earlier would start the
        // town without its roots and animators.
        go->SetActive(false);
        configObj = go->AddComponent<HeadLookCameraConfigObj>();
        follow = go->AddComponent<HeadLookCamera>();
        follow->m_ConfigObj = configObj;
        town = go->AddComponent<GameTownSceneControl>();
        town->m_OwnHeroRoot = root->Find("OwnHeroRoot");
        town->m_OtherHeroRoot = root->Find("OtherHeroRoot");
        town->m_SceneObjsRoot = root->Find("SceneObjs");
        town->m_HomeDoorAnimator = Find<engine::Animator>("Door");
        town->m_CameraMoveAnimator = Find<engine::Animator>("CameraMove");
        // No node of the scene refers to LeaveHome, so it is fetched from the bundle by name. The
        // cast gives null for a missing asset or one of another type, which the assert below
        // catches.
        town->m_RuntimeAnimatorController = std::dynamic_pointer_cast<engine::RuntimeAnimatorController>(
            AssetBundleModule::GetInst()->LoadAssetBundleSync("townscene.orbit3d", "LeaveHome", "TownScene"));
        ASSERT_NE(town->m_RuntimeAnimatorController, nullptr);
        go->SetActive(true);
        // The bubble templates the town asks for arrive before the test begins.
        Run(0.2f);
    }

    template <class T>
    T* Find(const std::string& path) const {
        // Paths start below the scene's root, and null stands for a missing node as well as a
        // missing component.
        engine::Transform* t = root->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Unlike Find, this wants a path that exists.
    GameObject* Obj(const std::string& path) const { return root->Find(path)->gameObject(); }

    // Filled in by SetUp and not owned here, apart from the shared effect.
    engine::Transform* root = nullptr;
    HeadLookCameraConfigObj* configObj = nullptr;
    HeadLookCameraConfigObj* area1 = nullptr;
    HeadLookCameraConfigObj* area3 = nullptr;
    std::shared_ptr<AreaEffectConfig> effect;
    HeadLookCamera* follow = nullptr;
    GameTownSceneControl* town = nullptr;
};

}  // namespace towntest
