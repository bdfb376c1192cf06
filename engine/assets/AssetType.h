#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Object;

// The "of this kind" filter of asset loads (a sprite, any text asset...): a name plus a type test
// that accepts derived classes. Null everywhere means any kind.
class AssetType {
public:
    using Test = bool (*)(const Object*);

    AssetType(std::string name, Test test) : name_(std::move(name)), test_(test) {}

    const std::string& name() const { return name_; }
    bool Matches(const Object* obj) const { return obj != nullptr && test_(obj); }

    // One instance per C++ type, registered under `name` (the class name by default) on first use.
    template <class T>
    static const AssetType* Of(std::string_view name = {});
    // By name: the engine's asset types (TextAsset, GameObject, Sprite, Texture2D, Material,
    // AudioClip, AnimationClip, AssetBundleManifest...) and any other type some code asked for with Of.
    static const AssetType* Find(std::string_view name);
    static bool Matches(const AssetType* type, const Object* obj) { return type == nullptr ? obj != nullptr : type->Matches(obj); }

private:
    static const AssetType* Register(std::string name, Test test, const std::type_info& type);
    std::string name_;
    Test test_;
};

template <class T>
const AssetType* AssetType::Of(std::string_view name) {
    static const AssetType* type = Register(std::string(name), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
                                            typeid(T));
    return type;
}

}  // namespace engine
