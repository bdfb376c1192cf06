// Every component type the composed client registers keeps every field it declares through a saved
// and loaded document and through Instantiate: each field is set to a value other than its default
// (references to an object inside the copied tree and to one outside it), then the loaded and the
// copied component are compared with the original field by field.
#include <gtest/gtest.h>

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
#include "engine/assets/ObjectTemplates.h"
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

bool IsLayerName(const std::string& field) { return field == "sortingLayerName"; }

// A document names no asset (templates name theirs through the loader), so an asset reference
// comes back as none.
json WithoutAssets(const json& v) {
    if (v.is_string() && v.get<std::string>().rfind("asset:", 0) == 0) return nullptr;
    if (v.is_array()) {
        json out = json::array();
        for (const json& e : v) out.push_back(WithoutAssets(e));
        return out;
    }
    return v;
}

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
        if (go == nullptr) return "asset:" + obj->name();
        std::string place = Place(go);
        if (c != nullptr) place += "#" + c->registeredTypeName();
        return place;
    }
    // Setting: {"to": "inner"} or {"to": "outside"} names the object the reference is to reach.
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

class RegistryRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayer::Add(kLayer);
        engine::Application::ConfigurePaths(std::string(ORBIT_SOURCE_DIR) + "/demo/content", data_.path().string());
        ClientComposition::Compose(std::string(ORBIT_SOURCE_DIR) + "/demo/content");
    }
    void TearDown() override {
        ClientComposition::Shutdown();
        engine::ResetEngineForTest();
    }

    // A registered type, made unattached once, whose instances a reference field accepts.
    const ComponentType* TypeAccepted(const FieldCodec& field) {
        for (const ComponentType* t : ComponentRegistry::All()) {
            auto it = samples_.find(t);
            if (it == samples_.end()) it = samples_.emplace(t, ComponentRegistry::Make(*t)).first;
            if (field.accepts(*it->second)) return t;
        }
        return nullptr;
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

    base::testing::TempDir data_{"orbit-roundtrip"};
    platformtest::Phone phone_;
    std::map<const ComponentType*, std::shared_ptr<Component>> samples_;
};

TEST_F(RegistryRoundTrip, EveryFieldOfEveryTypeSurvivesADocumentAndACopy) {
    engine::LogCapture log;
    std::vector<std::string> notSet;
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
                if (in == nullptr || out == nullptr) continue;  // an asset: documents keep no form of it
                refs.Target("inner", in);
                refs.Target("outside", out);
                const json one = json{{"to", toInner ? "inner" : "outside"}};
                toInner = !toInner;
                f.write(*c, f.kind == FieldCodec::Kind::Reference ? one : json::array({{{"to", "inner"}}, {{"to", "outside"}}}),
                        refs);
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
        for (const FieldCodec& f : type->fields) {
            if (original[f.name] == defaults[f.name] && f.kind != FieldCodec::Kind::Value &&
                Accepted(f, inner) != nullptr) {
                ADD_FAILURE() << type->name << "." << f.name << ": the reference did not take";
            }
        }

        // The document of the holder, loaded again.
        GameObject* loaded = engine::ObjectDocument::Instantiate(engine::ObjectDocument::Write(holder));
        ASSERT_NE(loaded, nullptr) << type->name;
        GameObject* loadedSubject = loaded->transform()->GetChild(0)->gameObject();
        GameObject* loadedOutside = loaded->transform()->GetChild(1)->gameObject();
        // The copy of the subject alone: references to the outside object stay on the original.
        GameObject* copy = Object::Instantiate(subject);
        ASSERT_NE(copy, nullptr) << type->name;

        struct Result {
            const char* what;
            GameObject* root;
            const GameObject* outsideObject;
        };
        for (const Result& r : {Result{"loaded", loadedSubject, loadedOutside}, Result{"copied", copy, outside}}) {
            const Component* other = nullptr;
            if (type->isTransform) {
                other = r.root->transform();
            } else {
                for (const auto& oc : r.root->components()) {
                    if (oc->registeredTypeName() == type->name) other = oc.get();
                }
            }
            if (other == nullptr) {
                ADD_FAILURE() << type->name << ": no component in the " << r.what << " object";
                continue;
            }
            PlaceRefs otherRefs(r.root, r.outsideObject);
            const json got = ReadAll(*other, *type, otherRefs);
            for (const FieldCodec& f : type->fields) {
                const json& want = r.outsideObject == outside ? original[f.name] : WithoutAssets(original[f.name]);
                EXPECT_EQ(got[f.name], want) << type->name << "." << f.name << " differs in the " << r.what
                                                         << " component";
            }
        }
        Object::DestroyImmediate(holder);
        Object::DestroyImmediate(loaded);
        Object::DestroyImmediate(copy);
    }
    EXPECT_TRUE(notSet.empty()) << "fields that took no value other than their default (add a hint): "
                                << ::testing::PrintToString(notSet);
    EXPECT_GT(typesWalked, 100u) << "the composed client's registry";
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
