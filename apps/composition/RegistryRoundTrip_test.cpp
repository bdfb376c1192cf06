// Every component type the composed client registers keeps every field it declares on each road an
// object takes: a document written from it and loaded again as a template, a copy of that template,
// a copy of the object inside a larger tree, a copy of that copy, and a copy of the whole tree. Each
// field is set to a value other than its default (references to an object inside the copied tree,
// to one outside it, and to an asset of a loaded bundle, which a document names and its reader
// looks up again), then each result is compared with the original field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/composition/ClientComposition.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/render/SortingLayer.h"
#include "platform/testing/TestSupport.h"
#include "ui/text/TextPic.h"

namespace {

using engine::Component;
using engine::ComponentRegistry;
using engine::ComponentType;
using engine::FieldCodec;
using engine::GameObject;
using engine::Object;
using nlohmann::json;

// A sorting layer besides "Default", for the renderers' layer names (layers are project settings
// that are only ever added).
const char* const kLayer = "RoundTrip";

// Values the generic rule cannot invent, by "Type.field": setters that keep only some values.
const std::map<std::string, json>& Hints() {
    static const std::map<std::string, json> hints = {
        // A mesh is only taken whole and valid.
        {"MeshCollider.mesh",
         {{"vertices", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}}, {"triangles", {0, 1, 2, 0, 2, 3}}}},
        // Room above the minimum for a whole-number value.
        {"Slider.maxValue", 4.0},
        {"Slider.value", 3.0},
        // Lists of records and a curve: an empty default says nothing of an entry's shape.
        {"AreaEffectConfigObj.m_Configs",
         {{{"m_StartDelayTime", 0.5}, {"m_StartParam", "Go"}, {"m_StopDelayTime", 1.5}, {"m_StopParam", "Halt"}}}},
        {"RoleExpressionCtrl.expressions", {{{"expType", 1}}}},
        {"AnimationCurveHelper.positionCurve", {{0, 0, 0, 1}, {0.5, 1, 1, 0}}},
        // A timeline's commands: an entry of a registered kind, with every setting written.
        {"OrbitCmtTimeLineCtrl.TimeLines",
         json::array({{{"type", "CameraShake"}, {"StartFrame", 2}, {"EndFrame", 9}, {"ShakeType", 1},
                       {"Amplitude", 0.5}, {"Frequency", 4.0}, {"Acceleration", -0.25}}})},
    };
    return hints;
}

// Asset fields of kinds no bundle holds (meshes and render textures are made by code), so a
// document has no asset to name for them.
const std::set<std::string> kCodeMadeAssets = {"Camera.targetTexture", "MeshFilter.sharedMesh",
                                               "SkinnedMeshRenderer.sharedMesh"};

bool IsLayerName(const std::string& field) { return field == "sortingLayerName"; }

// A component of the object accepted by the field, or the object itself.
const Object* Accepted(const FieldCodec& field, GameObject* go) {
    if (field.accepts(*go)) return go;
    for (const auto& c : go->components()) {
        if (field.accepts(*c)) return c.get();
    }
    return nullptr;
}

// References by place: "S" is the subject's root, "O" the outside object, "S/Inner" a child; a
// component adds "#" and its type. Anything else is a reference that went astray.
class PlaceRefs final : public engine::ObjectRefs {
public:
    PlaceRefs(const GameObject* subject, const GameObject* outside) : subject_(subject), outside_(outside) {}

    json Write(const Object* obj) override {
        if (obj == nullptr) return nullptr;
        const auto* go = dynamic_cast<const GameObject*>(obj);
        const auto* c = dynamic_cast<const Component*>(obj);
        if (c != nullptr) go = c->gameObject();
        if (go == nullptr) return "asset:" + obj->name() + ":" + engine::ClassName(typeid(*obj), false);
        std::string place = Place(go);
        if (c != nullptr) place += "#" + c->registeredTypeName();
        return place;
    }
    // Setting: {"to": "inner"}, {"to": "outside"} or {"to": "asset"} names what the reference is to
    // reach.
    Object* Read(const json& j) override {
        if (j.is_null()) return nullptr;
        return const_cast<Object*>(targets_.at(j.at("to").get<std::string>()));
    }
    void Target(const std::string& key, const Object* obj) { targets_[key] = obj; }

private:
    std::string Place(const GameObject* go) const {
        std::string path;
        for (const GameObject* at = go; at != nullptr;) {
            if (at == subject_) return "S" + path;
            if (at == outside_) return "O" + path;
            path = "/" + at->name() + path;
            const engine::Transform* parent = at->transform()->parent();
            at = parent ? parent->gameObject() : nullptr;
        }
        return "astray:" + path;
    }

    const GameObject* subject_;
    const GameObject* outside_;
    std::map<std::string, const Object*> targets_;
};

json ReadAll(const Component& c, const ComponentType& type, PlaceRefs& refs) {
    json out = json::object();
    for (const FieldCodec& f : type.fields) out[f.name] = f.read(c, refs);
    return out;
}

// A value of the same kind other than `v`: flipped, halved or stepped towards zero, extended.
json Other(const json& v) {
    switch (v.type()) {
        case json::value_t::boolean:
            return !v.get<bool>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            const auto i = v.get<std::int64_t>();
            return i == 0 ? 1 : (i > 0 ? i - 1 : i + 1);
        }
        case json::value_t::number_float: {
            const double d = v.get<double>();
            return d == 0.0 ? 0.5 : d * 0.5;
        }
        case json::value_t::string:
            return v.get<std::string>().empty() ? std::string("value") : v.get<std::string>() + "2";
        case json::value_t::array: {
            json out = json::array();
            for (const json& e : v) out.push_back(Other(e));
            return out;
        }
        case json::value_t::object: {
            json out = json::object();
            for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Other(it.value());
            return out;
        }
        default:
            return v;
    }
}

// Candidates for a value field in order; an empty list does not say what it holds.
std::vector<json> Candidates(const std::string& key, const std::string& field, const json& current) {
    if (auto it = Hints().find(key); it != Hints().end()) return {it->second};
    if (IsLayerName(field)) return {kLayer};
    if (current.is_null()) return {"value", 1, 0.5, true};
    if (current.is_array() && current.empty()) {
        return {json::array({"value", "other"}), json::array({1, 2}), json::array({0.5, 1.5}), json::array({true}),
                json::array({json::array({0.5, 1.5})}), json::array({json::array({0.5, 1.5, 2.5})})};
    }
    return {Other(current)};
}

// Assets of every kind the loader makes, for the asset fields: a picture (a sprite and its
// texture), a material, a sound, an animation clip, an animator controller and a text.
std::vector<engine::BundleBuilder::File> AssetFiles() {
    auto text = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    return {
        {"icon.png", engine::testing::Png(4, 4), ""},
        {"Glow.mat.json", text(R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "icon"}})"), ""},
        {"beep.wav", engine::testing::Wav(800), ""},
        {"walk.anim.json", text(R"({"curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 0], [1, 2]]}]})"), ""},
        {"Door.controller.json",
         text(R"({"layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "motion": "walk"}]}]})"), ""},
        {"note.txt", text("note"), ""},
    };
}

class RegistryRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayer::Add(kLayer);
        engine::Application::ConfigurePaths(std::string(ORBIT_SOURCE_DIR) + "/demo/content", data_.path().string());
        ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
        bundle_ = engine::AssetBundle::LoadFromMemory(
            engine::BundleBuilder::BuildFromFiles(AssetFiles(), {"roundtrip.orbit3d", "", {}}).bytes);
        ASSERT_NE(bundle_, nullptr);
        assets_ = bundle_->LoadAllAssets();
    }
    void TearDown() override {
        assets_.clear();
        if (bundle_) bundle_->Unload(true);
        ClientComposition::Shutdown();
        engine::ResetEngineForTest();
    }

    // An instance of the type, made unattached once.
    const Component& Sample(const ComponentType* type) {
        auto it = samples_.find(type);
        if (it == samples_.end()) it = samples_.emplace(type, ComponentRegistry::Make(*type)).first;
        return *it->second;
    }

    // A registered type whose instances a reference field accepts.
    const ComponentType* TypeAccepted(const FieldCodec& field) {
        for (const ComponentType* t : ComponentRegistry::All()) {
            if (field.accepts(Sample(t))) return t;
        }
        return nullptr;
    }

    // A registered type answers to a class name by its registered name, the last part of a dotted
    // one ("uTools.uTweenAlpha"), or its C++ class.
    bool Registered(std::string_view className) {
        for (const ComponentType* t : ComponentRegistry::All()) {
            const std::string_view name = t->name;
            const auto dot = name.rfind('.');
            if (name == className || (dot != std::string_view::npos && name.substr(dot + 1) == className) ||
                engine::ClassName(typeid(Sample(t)), false) == className) {
                return true;
            }
        }
        return false;
    }

    // The object the reference is to reach, given what the field holds: null when no object or
    // registered component can be held (a reference to an asset).
    const Object* Reach(const FieldCodec& field, GameObject* go) {
        if (const Object* found = Accepted(field, go)) return found;
        const ComponentType* type = TypeAccepted(field);
        if (type == nullptr) return nullptr;
        go->AddComponent(type->name);
        return Accepted(field, go);
    }

    // The bundle's first asset the field can hold.
    const Object* AssetFor(const FieldCodec& field) const {
        for (const auto& a : assets_) {
            if (field.accepts(*a)) return a.get();
        }
        return nullptr;
    }

    base::testing::TempDir data_{"orbit-roundtrip"};
    platformtest::Phone phone_;
    std::map<const ComponentType*, std::shared_ptr<Component>> samples_;
    std::shared_ptr<engine::AssetBundle> bundle_;
    std::vector<std::shared_ptr<Object>> assets_;
};

// The type's component on the object (its transform for a transform type).
const Component* ComponentOf(const ComponentType& type, const GameObject* go) {
    if (type.isTransform) return go->transform();
    for (const auto& c : go->components()) {
        if (c->registeredTypeName() == type.name) return c.get();
    }
    return nullptr;
}

TEST_F(RegistryRoundTrip, EveryFieldOfEveryTypeSurvivesTemplatesDocumentsAndCopies) {
    engine::LogCapture log;
    std::vector<std::string> notSet;
    std::vector<std::string> unreached;
    std::size_t typesWalked = 0;
    for (const ComponentType* type : ComponentRegistry::All()) {
        if (type->fields.empty()) continue;
        SCOPED_TRACE(type->name);
        // Holder: the subject (with an inner child) and an object outside the subject's tree.
        GameObject* holder = GameObject::Create("Holder");
        GameObject* subject = GameObject::Create("Subject");
        GameObject* inner = GameObject::Create("Inner");
        GameObject* outside = GameObject::Create("Outside");
        subject->transform()->SetParent(holder->transform(), false);
        inner->transform()->SetParent(subject->transform(), false);
        outside->transform()->SetParent(holder->transform(), false);
        Component* c = type->isTransform ? nullptr : subject->AddComponent(type->name);
        if (type->isTransform) {
            subject->AddComponent(type->name);
            c = subject->transform();
        }
        ASSERT_NE(c, nullptr) << type->name << ": cannot be made";
        ++typesWalked;

        PlaceRefs refs(subject, outside);
        const json defaults = ReadAll(*c, *type, refs);
        bool toInner = true;
        for (const FieldCodec& f : type->fields) {
            const std::string key = type->name + "." + f.name;
            if (f.kind != FieldCodec::Kind::Value) {
                const Object* in = Reach(f, inner);
                const Object* out = Reach(f, outside);
                json one;
                json many;
                if (in != nullptr && out != nullptr) {
                    refs.Target("inner", in);
                    refs.Target("outside", out);
                    one = json{{"to", toInner ? "inner" : "outside"}};
                    toInner = !toInner;
                    many = json::array({{{"to", "inner"}}, {{"to", "outside"}}});
                } else if (const Object* asset = AssetFor(f)) {
                    refs.Target("asset", asset);
                    one = json{{"to", "asset"}};
                    many = json::array({one});
                } else {
                    if (kCodeMadeAssets.count(key) == 0) unreached.push_back(key);
                    continue;
                }
                f.write(*c, f.kind == FieldCodec::Kind::Reference ? one : many, refs);
                if (f.read(*c, refs) == defaults[f.name]) ADD_FAILURE() << key << ": the reference did not take";
            } else {
                bool set = false;
                for (const json& candidate : Candidates(key, f.name, f.read(*c, refs))) {
                    try {
                        f.write(*c, candidate, refs);
                    } catch (const std::exception&) {
                        continue;
                    }
                    if (f.read(*c, refs) != defaults[f.name]) {
                        set = true;
                        break;
                    }
                }
                if (!set) notSet.push_back(key);
            }
        }
        const json original = ReadAll(*c, *type, refs);

        // The written document loaded again as a template, through the loader's asset lookup.
        auto templ = engine::ObjectTemplates::Create(engine::ObjectDocument::Write(holder), "Holder",
                                                     &engine::ObjectTemplates::FindLoaded);
        ASSERT_NE(templ, nullptr) << type->name;
        GameObject* fromTemplate = Object::Instantiate(templ.get());
        // Copies of the subject alone keep their references to the outside object on the original.
        GameObject* copy = Object::Instantiate(subject);
        GameObject* copyOfCopy = Object::Instantiate(copy);
        GameObject* wholeCopy = Object::Instantiate(holder);
        ASSERT_TRUE(fromTemplate && copy && copyOfCopy && wholeCopy) << type->name;

        struct Road {
            const char* what;
            GameObject* root;
            const GameObject* outsideObject;
        };
        auto child = [](GameObject* go, int i) { return go->transform()->GetChild(i)->gameObject(); };
        const Road roads[] = {
            {"document", child(templ.get(), 0), child(templ.get(), 1)},
            {"template copy", child(fromTemplate, 0), child(fromTemplate, 1)},
            {"subtree copy", copy, outside},
            {"copy of a copy", copyOfCopy, outside},
            {"whole copy", child(wholeCopy, 0), child(wholeCopy, 1)},
        };
        for (const Road& r : roads) {
            const Component* other = ComponentOf(*type, r.root);
            if (other == nullptr) {
                ADD_FAILURE() << type->name << ": no component in the " << r.what;
                continue;
            }
            PlaceRefs otherRefs(r.root, r.outsideObject);
            const json got = ReadAll(*other, *type, otherRefs);
            for (const FieldCodec& f : type->fields) {
                EXPECT_EQ(got[f.name], original[f.name]) << type->name << "." << f.name << " differs in the " << r.what;
            }
        }
        engine::ObjectTemplates::Destroy(templ.get());
        for (GameObject* go : {holder, fromTemplate, copy, copyOfCopy, wholeCopy}) Object::DestroyImmediate(go);
    }
    EXPECT_TRUE(notSet.empty()) << "fields that took no value other than their default (add a hint): "
                                << ::testing::PrintToString(notSet);
    EXPECT_TRUE(unreached.empty()) << "reference fields with nothing to hold (no object, component or asset): "
                                   << ::testing::PrintToString(unreached);
    // Nothing was dropped on the way: no component left out of a copy, no key without a field, no
    // asset the reader could not find again.
    for (const std::string& warning : log.Messages(engine::LogType::Warning)) {
        for (const char* dropped : {"is not registered", "has no field", "not found", "unknown asset type"}) {
            EXPECT_EQ(warning.find(dropped), std::string::npos) << warning;
        }
    }
    EXPECT_GT(typesWalked, 100u) << "the composed client's registry";
}

// The component classes the product's templates and scenes carry with fields of their own, by class
// name: each is in the registry, so templates can set them and copies keep them.
const char* const kTemplateClasses[] = {
    "AddGUIOverlayShader", "AdjustCamFovCfg", "AdjustRotateUIObj", "AdjustSplitCamera", "AdvChallengeCtrl",
    "AdventureLevelCtrl", "AdventureMapCtrl", "AdventureSceneTest", "AnimationCurveHelper",
    "AreaEffectConfigObj", "AutoAdjustAllScreen", "AutoLayoutGridView", "BackPackItemSaleSelect", "BASDK",
    "BASDKConector", "BattleCountDown", "BeastieRotateController", "BezierCurve", "BezierPoint", "BgTrigger",
    "BindEmail", "Body", "BottomScrollViewLayout", "BubbleInfo", "CameraDepthMode", "CameraPreview",
    "CameraRotate", "Canvas", "CaretPosRecorder", "ClickHandCard", "CountDownTimer", "CustomJoystick",
    "DelayTimeRemove", "DialogueAction", "DialogueMgr", "DialogueSceneTest", "DiffSizeContentItem",
    "DisableGo", "DollControl", "DragHandCard", "DramaWordPlay", "DropDownHelper", "DropHandCard",
    "DungeonMapPect", "DynamicResolution", "EffectPlayer", "EmojiText", "EnhancedScrollView",
    "EnhancedScrollView2D", "EnvLightingUpdater", "EventForward", "EventPass", "Example", "FloatDelayCtrl",
    "FogControl", "GameGuildSceneControl", "GameHomeSceneControl", "GameTownSceneControl",
    "GameTownShaderControl", "GenericMapSceneCtrl", "Gesmo", "Gradient", "GravityCameraCfg", "GuestControl",
    "HeadLookCamera", "HeadLookCameraConfigObj", "HighLightHelper", "HollowOutMask", "HPBarFollow",
    "HpBarFollow3DGameObject", "Image", "IsleDrawGizmosView", "IsleOfConquestSceneControl", "KVProfiler",
    "LanguageImage", "LanguageText", "LauangeChange", "LazyMain", "LerpMoveCamera", "LoginManager",
    "LoginSceneCtrl", "LogoManager", "LongPressEventTrigger", "LuaBehaviour", "MaterialHolder", "MyDragObject",
    "MyGridLayoutGroup", "NodeRange", "NoDrawBlock", "OrbitActorCtrl", "OrbitCmtTimeLineCtrl",
    "PageScrollTool", "PayPanelLayout", "PlayerMoveController", "PointerTrigger", "PoolCtrl", "PrefabHelper",
    "PreferredAutoSize", "PurchaseControl", "RectFixedScale", "Register", "ReInputField", "ReScrollRect",
    "ResetCameraTransform", "ResetWidth", "RoleExpressionCtrl", "Rotate", "SceneCharCtrl", "SceneDollBase",
    "ScreenSwitchModule", "ScrollViewItem", "ScrollViewLayout", "SensitiveJoystick",
    "SerializedLightmapSetting", "ShadowProjector", "ShrinkText", "SignInControl", "SimpleJoystick",
    "SmoothTranslateSortObj", "SortingLayerController", "SoundID", "Spawner", "SphereBehaviour",
    "SpriteButton", "StartForce", "SubCamera", "TabItem", "TabNavigator", "TestBattle", "testHref",
    "TestLoadAllAssetBundle", "TestScript", "TestScript2", "Text", "TextAlphaAdapter", "TextHPValueCtrl",
    "TextPic", "Toggle", "ToggleActiveObjects", "TutorialHelper", "TutorialLookAt", "TutorialNav",
    "uButtonScale", "uDragObject", "UI_FadeInOut_Update", "UI_Item_Container", "UI_Joystick_Ctrl",
    "UI_Loading_Update", "UI_Login_Panel_Update", "UI_LoginNotice_Panel_Update", "UI_LoginQueue_Panel_Update",
    "UI_Logo_Panel", "UI_MaskScreenSwitch_Update", "UI_MessageBox_Update", "UI_MessageInfo_Update",
    "UI_ResUpdate_Panel_Update", "UI_ScrollerCtrl", "UI_SwitchScreen_Update", "UI_TestFull_Panel",
    "UI_WorldText_Update", "UIAutoScrollText", "UIButtonHelper", "UICharLimit", "UIDiffSizeWarpContent",
    "UIDisplayOneByOne", "UIDragCtrl", "UIGroupWarpContent", "UIImageMirror", "UIImageText", "UIIsleCtrl",
    "UILevelScrollView", "UILoginServerOption", "UIManager", "UIReplaceDisplayItem", "UIRingWrapContent",
    "UIScreenAdapter", "UIServerItem", "UITimer", "UITools", "UIWarpContent", "UnderWaterFog",
    "UpdateMatchWidthOrHeight", "uPlayTween", "uSliderColors", "uTweenAlpha", "uTweenBezier", "uTweenColor",
    "uTweenFloat", "uTweenGameObject", "uTweenGameObjectTranslate", "uTweenGameObjectTranslatePosToScreen",
    "uTweenImage", "uTweenLayoutElement", "uTweenLocalPosition", "uTweenPath", "uTweenPosition", "uTweenRect",
    "uTweenRotation", "uTweenScale", "uTweenScrollbar", "uTweenShake", "uTweenSlider", "uTweenSliderExt",
    "uTweenText", "uTweenTextWord", "uTweenVector3", "uTweenWorldPosition", "World",
};

TEST_F(RegistryRoundTrip, EveryComponentClassTemplatesCarryIsRegistered) {
    for (const char* className : kTemplateClasses) EXPECT_TRUE(Registered(className)) << className;
}

}  // namespace

namespace {

// Every template and scene of the demo names only fields its types have: the loader reports a key
// it would drop, with the type and the key.
TEST(DemoDocuments, HoldNoKeyTheirTypesDropSilently) {
    platformtest::Phone phone;
    base::testing::TempDir data("orbit-demo-keys");
    engine::Application::ConfigurePaths(std::string(ORBIT_SOURCE_DIR) + "/demo/content", data.path().string());
    ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    std::size_t documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ORBIT_SOURCE_DIR) + "/demo")) {
        const std::string path = entry.path().string();
        const bool scene = path.ends_with(".scene.json");
        if (!scene && !path.ends_with(".prefab.json")) continue;
        ++documents;
        std::ifstream in(path);
        json doc = json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << path;
        engine::LogCapture log;
        if (scene) {
            for (json& root : doc["roots"]) engine::ObjectTemplates::ExtractAssetFields(root);
        } else {
            engine::ObjectTemplates::ExtractAssetFields(doc);
        }
        for (const std::string& warning : log.Messages(engine::LogType::Warning)) {
            EXPECT_EQ(warning.find("has no field"), std::string::npos) << path << ": " << warning;
        }
    }
    EXPECT_GT(documents, 10u) << "the demo's templates and scenes";
    // The notice's rich text keeps the size its template gives it.
    std::ifstream in(std::string(ORBIT_SOURCE_DIR) + "/demo/content/Resources/UIPrefab/UI_ServerNotice_Panel.prefab.json");
    auto notice = engine::ObjectTemplates::Create(json::parse(in), "UI_ServerNotice_Panel", nullptr);
    ASSERT_NE(notice, nullptr);
    auto* rich = notice->GetComponentInChildren<TextPic>(true);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->fontSize(), 26);
    engine::ObjectTemplates::Destroy(notice.get());
    ClientComposition::Shutdown();
    engine::ResetEngineForTest();
}

}  // namespace
