#pragma once
// Static helpers for native code and the scripts: the script-call convention (table name and
// function name joined with "."), the data paths, the object tree, and small number, text, time,
// digest and file functions.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LuaValue.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class AssetBundle;
class Camera;
}

namespace AppFramework {

class Util {
public:
    // ---- paths
    static std::string DataPath();
    static std::string AppContentPath();
    static std::string GetRelativePath();

    // ---- scripts
    // Null for a missing Lua manager or function, a function that returns nothing, or a failing
    // call (which is logged); never raises.
    static std::optional<std::vector<LuaValue>> CallMethod(const std::string& module, const std::string& func,
                                                           const LuaArgs& args = {});

    // ---- text, numbers, time
    static bool IsAbsoluteHttpPath(std::string_view text);
    static std::string GetFileExtName(std::string_view fileName);
    static std::string GetFileText(const std::string& path);
    static void CheckAndDeleteAllFilesInDir(const std::string& folder);
    static int CheckRuntimeFile();
    static bool CheckEnvironment() { return true; }
    static int ClientCode() { return 1; }
    static bool NetAvailable();
    static bool IsWifi();
    static std::string GetVersionCodeOrBuildNumber();
    static std::int64_t GetTime();
    static std::string ConvertSecondToString(int seconds, bool useTexts);
    static std::string ConvertSecondToFormatString(std::string_view format, int seconds);
    static int VersionCompare(std::string_view a, std::string_view b, int count);
    // Numbers round half to even; numeric texts are parsed; anything else throws.
    static std::int32_t Int(double value);
    static std::int32_t Int(std::string_view text);
    static std::int64_t Long(double value);
    static std::int64_t Long(std::string_view text);
    static float Float(double value);
    static int Random(int min, int max);
    static float Random(float min, float max);
    static std::string Uid(std::string_view text);
    static std::string md5(std::string_view text);
    static std::string md5file(const std::string& path, std::int64_t& size);
    static std::vector<std::uint8_t> EncryptBuff(std::span<const std::uint8_t> bytes, int key);
    static void ClearMemory();
    // The asset by name: a text asset gives its text (or bytes) and true; anything else empty and false.
    static bool ReadAssetFromABFile(engine::AssetBundle* bundle, std::string_view asset, std::string& text);
    static bool ReadAssetFromABFile(engine::AssetBundle* bundle, std::string_view asset,
                                    std::optional<std::vector<std::uint8_t>>& bytes);
    // Whether the main camera's ray through the screen point hits a collider of an object of that name.
    static int GetEncryptKey();
    static engine::Camera* GetUICamera();
    static bool TouchObjectbyName(const engine::Vector3& screenPoint, std::string_view name);

    static void WriteListJson(std::string recordJson, const std::string& path);

    // ---- object tree
    static engine::GameObject* GetOrCreateObjByPath(std::string_view path);
    static engine::GameObject* Child(engine::Transform* t, std::string_view path);
    static engine::GameObject* Child(engine::GameObject* go, std::string_view path);
    static engine::GameObject* Peer(engine::Transform* t, std::string_view name);
    static engine::GameObject* Peer(engine::GameObject* go, std::string_view name);
    static engine::Transform* FindInChildren(engine::Transform* t, std::string_view name);
    static engine::GameObject* FindObjectInChildren(engine::Transform* t, std::string_view name);
    static void ClearChild(engine::Transform* t);
    static std::string GetGameObjectNodePath(engine::GameObject* go);
    static void SetLayer(engine::GameObject* go, int layer);
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (go == nullptr) return nullptr;
        if (T* c = go->GetComponent<T>()) return c;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(std::string_view path) {
        return GetOrAddComponent<T>(GetOrCreateObjByPath(path));
    }
    // The component of the type on the child found by the path; null when the object or the child
    // is missing.
    template <class T>
    static T* Get(engine::Transform* t, std::string_view path) {
        engine::GameObject* child = Child(t, path);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Get(engine::GameObject* go, std::string_view path) {
        return go ? Get<T>(go->transform(), path) : nullptr;
    }
    template <class T>
    static T* Get(engine::Component* c, std::string_view path) {
        return c ? Get<T>(c->transform(), path) : nullptr;
    }
    // Destroys every component of the type on the object, then adds a new one.
    template <class T>
    static T* Add(engine::GameObject* go) {
        if (go == nullptr) return nullptr;
        for (T* c : go->GetComponents<T>()) engine::Object::Destroy(c);
        return go->AddComponent<T>();
    }
    template <class T>
    static T* Add(engine::Transform* t) {
        return t ? Add<T>(t->gameObject()) : nullptr;
    }
    // Writes the list as the indented JSON array of its list record, without the record's braces.
    template <class T>
    static void ListToJsonFile(const std::vector<T>& list, const std::string& path) {
        WriteListJson(nlohmann::ordered_json{{"list", list}}.dump(4), path);
    }
    template <class T>
    static void SetAllSubNodeComponentsState(engine::GameObject* go, bool enabled) {
        if (go == nullptr) return;
        for (T* c : go->GetComponentsInChildren<T>(false)) c->SetEnabled(enabled);
    }
};

}  // namespace AppFramework
