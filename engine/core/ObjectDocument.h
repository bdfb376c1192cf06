#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;
struct SceneData;

// Object templates and scenes as JSON documents, read and written through the component registry.
//
// Object: { "name": "Ship", "active": true, "layer": 0, "tag": "Untagged", "id": 1,
//           "transform": { "type": "Transform", "id": 2, "localPosition": [0, 0, 0],
//                          "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1] },
//           "components": [ { "type": "Mover", "id": 3, "speed": 2, "target": {"ref": 1} } ],
//           "children": [ ...objects... ] }
// Scene:  { "name": "Town", "roots": [ ...objects... ] }
//
// Every member is optional. "id"s are local to the document; {"ref": id} names the object or
// component with that id (null: none). Write names an asset (or a loaded template) outside the
// tree {"asset": name, "type": class}, which the asset loaders look up again; this reader leaves
// such a field empty (warning). Unknown component types and fields that fail to convert are
// reported on the engine log and skipped; the rest of the document still loads.
class ObjectDocument {
public:
    // Builds the tree, places it under `parent` (local pose kept) or as a root of the active
    // scene, then runs Awake/OnEnable over it. Null (error logged) for a document that is not an
    // object.
    static GameObject* Instantiate(const nlohmann::json& doc, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view jsonText, Transform* parent = nullptr);
    // Reads the scene document's roots into `scene`.
    static void ReadSceneInto(const nlohmann::json& doc, SceneData* scene);

    // The document of an object tree (registered components only).
    static nlohmann::json Write(const GameObject* root);
};

}  // namespace engine
