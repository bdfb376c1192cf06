#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Object;
class AssetType;

// Object templates loaded from asset files. A template is a real GameObject tree, built from its
// JSON document under a hidden, inactive holder that belongs to no scene: Find never sees it,
// nothing of it updates or renders, and Object::Instantiate copies it like any object (the copy
// lands in the active scene with the template's own active flag and pose). Its components are
// awake (the document reader wakes what it builds) but never enabled.
//
// Component fields may name assets: {"asset": "icon"} (the main asset of that name) or
// {"asset": "icon", "type": "Texture2D"} (of that kind), or an array of those; they are resolved
// through the loader's resolver after the tree is built. A key that names no field of its
// component's type (or of the transform) is reported with the type and the key, then dropped.
class ObjectTemplates {
public:
    using Resolver = std::function<std::shared_ptr<Object>(std::string_view name, const AssetType* type)>;

    // The asset fields of one object document, taken out so the core's reader (which knows only
    // {"ref": id}) can build the rest, and written once the objects exist; keys that name no field
    // are reported here (templates and scenes both pass through).
    struct AssetField {
        std::vector<std::size_t> childPath;  // child indices from the root
        std::size_t component = 0;           // among the components the reader builds
        std::string field;
        nlohmann::json value;
    };
    static std::vector<AssetField> ExtractAssetFields(nlohmann::json& objectDoc);
    static void ApplyAssetFields(GameObject* root, const std::vector<AssetField>& fields, const Resolver& resolve);

    // The lookup of scenes and of documents written from live objects (ObjectDocument::Write names
    // assets {"asset": name, "type": class}): the loaded bundles, then Resources.
    static std::shared_ptr<Object> FindLoaded(std::string_view name, const AssetType* type);

    // Null (error logged) for a document that does not build. `name` empty keeps the document's.
    static std::shared_ptr<GameObject> Create(const nlohmann::json& doc, std::string_view name, const Resolver& resolve);
    static bool IsTemplate(const GameObject* go);
    // Destroys the template with its holder.
    static void Destroy(GameObject* templateObject);
};

}  // namespace engine
