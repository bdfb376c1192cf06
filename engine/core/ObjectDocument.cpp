/*
 * Turns JSON documents into GameObject trees and back. Reading takes two passes: Build creates
 * detached objects, binds their ids and queues the JSON of their components, then ApplyFields
 * fills the fields once every id is known, so a reference may point forward. Only then is the tree
 * attached and awakened. Writing also takes two passes: AssignIds numbers the tree, then
 * WriteObject emits it with pointers turned into ids. DocumentRefs carries the ids in both
 * directions and lives for a single call.
 */
#include "engine/core/ObjectDocument.h"

#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

using nlohmann::json;

// A template's own root (a child of its holder in a scene that holds assets).
bool IsTemplateRoot(const GameObject& go) {
    const SceneData* scene = go.sceneData();
    const Transform* parent = go.transform()->parent();
    // The holder fails this test because it has no parent, and objects deeper in the template fail
    // it because their parent has one too.
    return scene != nullptr && scene->holdsAssets && parent != nullptr && parent->parent() == nullptr;
}

// A reference to something outside the document: an asset (or a template, or a component of
// one) by its name and class, {"asset": "icon", "type": "Sprite"}, which the template and scene
// loaders look up again; a scene object outside the document, or an asset made by code without a
// name, has no form in it.
json AssetForm(const Object& obj) {
    const auto* c = dynamic_cast<const Component*>(&obj);
    const GameObject* go = c != nullptr ? c->gameObject() : dynamic_cast<const GameObject*>(&obj);
    if (c == nullptr && go == nullptr) {
        // A nullptr becomes JSON null, which Read takes as no reference.
        if (obj.name().empty()) return nullptr;
        return json{{"asset", obj.name()}, {"type", ClassName(typeid(obj), /*qualified=*/false)}};
    }
    if (go == nullptr || !IsTemplateRoot(*go)) return nullptr;
    return json{{"asset", go->name()}, {"type", "GameObject"}};
}

// Ids of one document ↔ the objects built from it.
class DocumentRefs final : public ObjectRefs {
public:
    void Bind(const json& holder, Object* obj) {
        auto it = holder.find("id");
        if (it == holder.end() || it->is_null()) return;
        // Throws if the id is not a number, and the callers of Build then give up the whole
        // document.
        const auto id = it->get<std::int64_t>();
        // The first object with an id keeps it; emplace does not overwrite, so a duplicate is
        // reported and cannot be referred to.
        if (!byId_.emplace(id, obj).second) Debug::LogWarning(base::Format("Document: duplicate id {0}", id));
    }
    // The size is read before the insertion, so ids run 1, 2, 3 in the order of the calls.
    void Assign(const Object* obj) { ids_.emplace(obj, static_cast<std::int64_t>(ids_.size() + 1)); }
    // Throws for an object that AssignIds has not numbered.
    std::int64_t IdOf(const Object* obj) const { return ids_.at(obj); }

    json Write(const Object* obj) override {
        if (obj == nullptr) return nullptr;
        auto it = ids_.find(obj);
        return it == ids_.end() ? AssetForm(*obj) : json{{"ref", it->second}};
    }
    // Null, an asset form and an unknown id all give nullptr, the last two with a warning; a value
    // of another shape throws.
    Object* Read(const json& j) override {
        if (j.is_null()) return nullptr;
        if (j.is_object() && j.contains("asset")) {
            // Only the asset loaders know where to look an asset up; they take these out first.
            Debug::LogWarning(base::Format("Document: asset '{0}' is not looked up by the object reader; load the "
                                           "document as a template",
                                           j["asset"].is_string() ? j["asset"].get<std::string>() : j["asset"].dump()));
            return nullptr;
        }
        auto it = j.find("ref");
        if (!j.is_object() || it == j.end()) throw json::type_error::create(302, "a reference is {\"ref\": id}", &j);
        const auto id = it->get<std::int64_t>();
        auto found = byId_.find(id);
        if (found == byId_.end()) {
            Debug::LogWarning(base::Format("Document: no object with id {0}", id));
            return nullptr;
        }
        return found->second;
    }

private:
    std::unordered_map<std::int64_t, Object*> byId_;
    std::unordered_map<const Object*, std::int64_t> ids_;
};

// The fields pointer leads into the caller's JSON, or to the static empty object in Build, so the
// document must stay alive and unchanged until ApplyFields has run.
struct PendingFields {
    std::shared_ptr<Component> component;
    const json* fields;
};

std::shared_ptr<Transform> MakeTransform(const std::string& typeName) {
    if (typeName != "Transform") {
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // The static cast below relies on isTransform being set only for types derived from
        // Transform. A name registered for an ordinary component falls through to the warning and
        // gets a plain Transform.
        if (type != nullptr && type->isTransform) {
            return std::static_pointer_cast<Transform>(ComponentRegistry::Make(*type));
        }
        Debug::LogWarning(base::Format("Document: unknown transform type '{0}', using Transform", typeName));
    }
    return std::make_shared<Transform>();
}

// Builds one object and, by recursion, its children, without placing them in a scene or waking
// them. Registered fields are not applied here, as they may refer to objects that come later in
// the document. A child that is not a JSON object throws and so ends the whole build.
std::shared_ptr<GameObject> Build(const json& doc, DocumentRefs& refs, std::vector<PendingFields>& pending) {
    if (!doc.is_object()) throw json::type_error::create(302, "an object document must be a JSON object", &doc);
    auto go = GameObject::CreateDetached(doc.value("name", std::string("New Game Object")));
    refs.Bind(doc, go.get());

    // Static because a pointer to it may be queued in pending, which is read after this call has
    // returned.
    static const json empty = json::object();
    const json& tj = doc.contains("transform") ? doc["transform"] : empty;
    auto transform = MakeTransform(tj.value("type", std::string("Transform")));
    go->InstallTransform(transform);
    refs.Bind(tj, transform.get());
    if (tj.contains("localPosition")) transform->SetLocalPosition(tj["localPosition"].get<Vector3>());
    if (tj.contains("localRotation")) transform->SetLocalRotation(tj["localRotation"].get<Quaternion>());
    // Applied after localRotation, so the Euler angles win when a document gives both.
    if (tj.contains("localEulerAngles")) transform->SetLocalEulerAngles(tj["localEulerAngles"].get<Vector3>());
    if (tj.contains("localScale")) transform->SetLocalScale(tj["localScale"].get<Vector3>());
    if (ComponentRegistry::Find(*transform) != nullptr) pending.push_back({transform, &tj});

    go->SetActive(doc.value("active", true));
    go->SetLayer(doc.value("layer", 0));
    go->SetTag(doc.value("tag", std::string("Untagged")));

    if (auto it = doc.find("components"); it != doc.end()) {
        for (const json& cj : *it) {
            const std::string typeName = cj.value("type", std::string());
            const ComponentType* type = ComponentRegistry::Find(typeName);
            // Transform types are refused here because the object already got its one transform
            // above.
            if (type == nullptr || type->isTransform) {
                Debug::LogWarning(
                    base::Format("Document: unknown component type '{0}' on '{1}' skipped", typeName, go->name()));
                continue;
            }
            auto c = ComponentRegistry::Make(*type);
            go->AttachComponent(c);
            refs.Bind(cj, c.get());
            pending.push_back({std::move(c), &cj});
        }
    }
    // Runs after the listed components are attached, so those the document supplies are already
    // present. Components added here have no JSON entry, hence no document id and no queued
    // fields.
    go->AttachRequiredComponents();
    if (auto it = doc.find("children"); it != doc.end()) {
        // The shared_ptr returned by Build ends with this statement, so AdoptDetached has to take
        // its own share of the child.
        for (const json& child : *it) go->transform()->AdoptDetached(Build(child, refs, pending).get());
    }
    return go;
}

void ApplyFields(const std::vector<PendingFields>& pending, DocumentRefs& refs) {
    for (const auto& p : pending) ComponentRegistry::WriteFields(*p.component, *p.fields, refs);
}

// Numbers in preorder: the GameObject, its components with the transform first, then each child in
// turn. Components that WriteObject leaves out get a number too, so the written ids can have gaps.
void AssignIds(const GameObject* go, DocumentRefs& refs) {
    refs.Assign(go);
    for (const auto& c : go->components()) refs.Assign(c.get());
    for (int i = 0; i < go->transform()->childCount(); ++i) AssignIds(go->transform()->GetChild(i)->gameObject(), refs);
}

json WriteObject(const GameObject* go, DocumentRefs& refs) {
    json doc;
    doc["name"] = go->name();
    doc["id"] = refs.IdOf(go);
    doc["active"] = go->activeSelf();
    doc["layer"] = go->layer();
    doc["tag"] = go->tag();
    const Transform* t = go->transform();
    json tj;
    const ComponentType* ttype = ComponentRegistry::Find(*t);
    tj["type"] = ttype ? ttype->name : std::string("Transform");
    tj["id"] = refs.IdOf(t);
    tj["localPosition"] = t->localPosition();
    // Rotation is written as Euler angles alone; Build reads them back through the same key.
    tj["localEulerAngles"] = t->localEulerAngles();
    tj["localScale"] = t->localScale();
    if (ttype) ComponentRegistry::ReadFields(*t, tj, refs);
    doc["transform"] = std::move(tj);
    json components = json::array();
    // Starts at 1 because component 0 is the transform, written above.
    for (std::size_t i = 1; i < go->components().size(); ++i) {
        const Component& c = *go->components()[i];
        const ComponentType* type = ComponentRegistry::Find(c);
        if (type == nullptr || c.IsDestroyed()) continue;
        json cj{{"type", type->name}, {"id", refs.IdOf(&c)}};
        ComponentRegistry::ReadFields(c, cj, refs);
        components.push_back(std::move(cj));
    }
    doc["components"] = std::move(components);
    json children = json::array();
    for (int i = 0; i < t->childCount(); ++i) children.push_back(WriteObject(t->GetChild(i)->gameObject(), refs));
    doc["children"] = std::move(children);
    return doc;
}

}  // namespace

// Nothing touches a parent or scene until both passes have succeeded, so a failing document leaves
// no half-built object in the scene.
GameObject* ObjectDocument::Instantiate(const json& doc, Transform* parent) {
    DocumentRefs refs;
    std::vector<PendingFields> pending;
    std::shared_ptr<GameObject> root;
    try {
        root = Build(doc, refs, pending);
        ApplyFields(pending, refs);
    } catch (const std::exception& e) {
        Debug::LogError(base::Format("Document: cannot build object: {0}", e.what()));
        return nullptr;
    }
    if (parent != nullptr) {
        root->transform()->SetParent(parent, false);
    } else {
        root->AttachToScene(nullptr);
    }
    // Fields and parent are in place by now, so Awake can read both.
    root->AwakeTree();
    return root.get();
}

GameObject* ObjectDocument::Instantiate(std::string_view jsonText, Transform* parent) {
    // The false turns parse exceptions off; bad text yields a discarded value instead.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        Debug::LogError("Document: not valid JSON");
        return nullptr;
    }
    return Instantiate(doc, parent);
}

// One DocumentRefs serves all roots, so a reference can cross from one root to another and ids
// must be unique in the whole scene document. An exception in any root leaves the scene with none
// of them.
void ObjectDocument::ReadSceneInto(const json& doc, SceneData* scene) {
    DocumentRefs refs;
    std::vector<PendingFields> pending;
    std::vector<std::shared_ptr<GameObject>> roots;
    try {
        if (!doc.is_object()) throw json::type_error::create(302, "a scene document must be a JSON object", &doc);
        if (auto it = doc.find("roots"); it != doc.end()) {
            for (const json& r : *it) roots.push_back(Build(r, refs, pending));
        }
        ApplyFields(pending, refs);
    } catch (const std::exception& e) {
        Debug::LogError(base::Format("Document: cannot build scene '{0}': {1}", scene->name, e.what()));
        return;
    }
    // Every root is attached before the first one wakes, so an Awake can already find the others.
    for (const auto& r : roots) r->AttachToScene(scene);
    for (const auto& r : roots) {
        // An Awake in an earlier root may have destroyed this one; the vector still keeps its
        // memory valid for the check.
        if (!r->IsDestroyed()) r->AwakeTree();
    }
}

json ObjectDocument::Write(const GameObject* root) {
    if (root == nullptr) return nullptr;
    DocumentRefs refs;
    AssignIds(root, refs);
    return WriteObject(root, refs);
}

}  // namespace engine
