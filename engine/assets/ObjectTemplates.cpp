/*
 * Builds inactive GameObject trees from JSON documents and fills in the asset references that the
 * core reader cannot resolve. Create works on a copy: ExtractAssetFields removes the references
 * and records where they stood, ObjectDocument builds the tree under a holder, and
 * ApplyAssetFields walks the same child and component positions to write the values through a
 * resolver. The holders share one scene record, whose address is also how a template is
 * recognised.
 */
#include "engine/assets/ObjectTemplates.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

using nlohmann::json;

// Holders live here: a scene record the SceneManager does not know (handle 0 reads as no scene).
SceneData& HolderScene() {
    static SceneData* scene = [] {
        auto* s = new SceneData();
        s->name = "Templates";
        s->loaded = false;
        s->holdsAssets = true;
        return s;
    }();
    return *scene;
}

// True for an object with a string "asset" and at most a "type" beside it, or for an array of
// these in which nulls may stand. {"asset": "icon", "ref": 3} has two keys where one is allowed,
// so it stays in the document; [null] fails because it holds no object.
bool IsAssetRef(const json& v) {
    if (v.is_object()) {
        return v.contains("asset") && v["asset"].is_string() && v.size() <= (v.contains("type") ? 2u : 1u);
    }
    if (v.is_array() && !v.empty()) {
        for (const auto& e : v) {
            if (!IsAssetRef(e) && !e.is_null()) return false;
        }
        return std::any_of(v.begin(), v.end(), [](const json& e) { return e.is_object(); });
    }
    return false;
}

using AssetField = ObjectTemplates::AssetField;

bool HasField(const ComponentType& type, const std::string& key) {
    return std::any_of(type.fields.begin(), type.fields.end(), [&](const FieldCodec& f) { return f.name == key; });
}

// The reader applies only the fields a type has, so a key it does not know would be dropped
// without a word: say which.
void WarnUnknownKeys(const json& entry, const ComponentType* type, const std::string& typeName,
                     std::initializer_list<const char*> documentKeys, const json& object) {
    for (auto f = entry.begin(); f != entry.end(); ++f) {
        if (std::any_of(documentKeys.begin(), documentKeys.end(), [&](const char* k) { return f.key() == k; })) continue;
        if (type != nullptr && HasField(*type, f.key())) continue;
        Debug::LogWarning(base::Format("Template: {0} on '{1}' has no field '{2}'; its value is dropped", typeName,
                                       object.value("name", std::string()), f.key()));
    }
}

// The recursion shares one path: a child index is pushed before the descent and popped after it,
// so path always leads from the root to object.
void Extract(json& object, std::vector<std::size_t>& path, std::vector<AssetField>& out) {
    if (!object.is_object()) return;
    if (auto it = object.find("transform"); it != object.end() && it->is_object()) {
        const std::string typeName = it->value("type", std::string("Transform"));
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr || type->isTransform) {
            WarnUnknownKeys(*it, type, typeName,
                            {"type", "id", "localPosition", "localRotation", "localEulerAngles", "localScale"}, object);
        }
    }
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        // Counts only the components the reader builds, so the index matches the live object. If
        // the first of three entries has an unknown type, the third gets index 1, not 2.
        std::size_t built = 0;
        for (json& c : *it) {
            const ComponentType* type = c.is_object() ? ComponentRegistry::Find(c.value("type", std::string())) : nullptr;
            if (type == nullptr || type->isTransform) continue;  // the reader skips these too
            WarnUnknownKeys(c, type, type->name, {"type", "id"}, object);
            for (auto f = c.begin(); f != c.end();) {
                if (IsAssetRef(f.value())) {
                    // Key and value are copied out before erase destroys them; erase then returns
                    // the next entry, so the iterator advances by itself only when nothing was
                    // removed.
                    out.push_back({path, built, f.key(), f.value()});
                    f = c.erase(f);
                } else {
                    ++f;
                }
            }
            ++built;
        }
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            path.push_back(i);
            Extract((*it)[i], path, out);
            path.pop_back();
        }
    }
}

class AssetRefs final : public ObjectRefs {
public:
    explicit AssetRefs(const ObjectTemplates::Resolver& resolve) : resolve_(resolve) {}
    // This adapter only reads; a reference written through it becomes null.
    json Write(const Object*) override { return nullptr; }
    Object* Read(const json& j) override {
        if (!j.is_object() || !resolve_) return nullptr;
        const std::string name = j.value("asset", std::string());
        const std::string typeName = j.value("type", std::string());
        // A type name that AssetType does not know leaves this null, so the lookup goes by name
        // alone. Whatever it finds is still used, with a warning when its class is not the one
        // named.
        const AssetType* type = typeName.empty() ? nullptr : AssetType::Find(typeName);
        auto found = resolve_(name, type);
        // A written document names the asset's own class, which the type filter need not know:
        // the asset of that name is the one when it is of that class.
        if (!typeName.empty() && type == nullptr && (found == nullptr || ClassName(typeid(*found), false) != typeName)) {
            Debug::LogWarning(base::Format("Template: unknown asset type '{0}'", typeName));
        }
        if (!found) Debug::LogWarning(base::Format("Template: asset '{0}' not found", name));
        return found.get();
    }

private:
    // Held by reference, so the resolver must outlive this object; ApplyAssetFields keeps both
    // within one call.
    const ObjectTemplates::Resolver& resolve_;
};

}  // namespace

// Changes objectDoc in place; a caller that needs it whole passes a copy, as Create does.
std::vector<AssetField> ObjectTemplates::ExtractAssetFields(json& objectDoc) {
    std::vector<AssetField> fields;
    std::vector<std::size_t> path;
    Extract(objectDoc, path, fields);
    return fields;
}

void ObjectTemplates::ApplyAssetFields(GameObject* root, const std::vector<AssetField>& fields, const Resolver& resolve) {
    AssetRefs refs(resolve);
    for (const auto& f : fields) {
        GameObject* go = root;
        // An empty path means the root itself, and {0, 2} the third child of its first child. Once
        // a step finds no child, go stays null and the field is skipped.
        for (std::size_t i : f.childPath) {
            Transform* child = go ? go->transform()->GetChild(static_cast<int>(i)) : nullptr;
            go = child ? child->gameObject() : nullptr;
        }
        // Slot 0 belongs to the transform, which the extraction does not count, so component 0 is
        // slot 1 and needs at least two slots to exist.
        if (go == nullptr || f.component + 1 >= go->components().size()) continue;
        ComponentRegistry::WriteFields(*go->components()[f.component + 1], json{{f.field, f.value}}, refs);
    }
}

std::shared_ptr<GameObject> ObjectTemplates::Create(const json& doc, std::string_view name, const Resolver& resolve) {
    json copy = doc;
    const auto fields = ExtractAssetFields(copy);

    auto holder = GameObject::CreateDetached("Template Holder");
    holder->InstallTransform(std::make_shared<Transform>());
    // Switched off before the tree is built beneath it, so that the template's components are
    // never enabled.
    holder->SetActive(false);
    holder->AttachToScene(&HolderScene());
    GameObject* root = ObjectDocument::Instantiate(copy, holder->transform());
    if (root == nullptr) {
        // No template will lead back to this holder, so it has to go here.
        Object::DestroyImmediate(holder.get());
        return nullptr;
    }
    if (!name.empty()) root->SetName(std::string(name));
    // Must follow Instantiate, because the recorded positions are looked up in the finished tree.
    ApplyAssetFields(root, fields, resolve);
    return root->shared();
}

std::shared_ptr<Object> ObjectTemplates::FindLoaded(std::string_view name, const AssetType* type) {
    for (const auto& b : AssetBundle::GetAllLoadedAssetBundles()) {
        // Scene bundles are passed over. A bundle that has the name but yields nothing for the
        // requested type does not end the search; the first one that yields an asset does.
        if (!b->isStreamedSceneAssetBundle() && b->Contains(name)) {
            if (auto found = b->LoadAsset(name, type)) return found;
        }
    }
    return Resources::Load(name, type);
}

bool ObjectTemplates::IsTemplate(const GameObject* go) { return go != nullptr && go->sceneData() == &HolderScene(); }

void ObjectTemplates::Destroy(GameObject* templateObject) {
    if (templateObject == nullptr || !IsTemplate(templateObject)) return;
    // The topmost transform is the holder's, so the whole tree goes even when templateObject is a
    // child inside it.
    Transform* top = templateObject->transform()->root();
    Object::DestroyImmediate(top->gameObject());
}

}  // namespace engine
