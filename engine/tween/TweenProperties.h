#pragma once
// Named float and 3-vector properties that an object offers to tweens by name, since the engine
// has no reflection: a component derives from this and registers its accessors.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class TweenProperties {
public:
    template <class T>
    struct Property {
        std::string name;
        std::function<T()> get;
        std::function<void(const T&)> set;
    };

    virtual ~TweenProperties() = default;

    void RegisterFloatProperty(std::string name, std::function<float()> get, std::function<void(const float&)> set) {
        floats_.push_back({std::move(name), std::move(get), std::move(set)});
    }
    void RegisterVector3Property(std::string name, std::function<Vector3()> get,
                                 std::function<void(const Vector3&)> set) {
        vectors_.push_back({std::move(name), std::move(get), std::move(set)});
    }
    const Property<float>* FindFloatProperty(std::string_view name) const { return Find(floats_, name); }
    const Property<Vector3>* FindVector3Property(std::string_view name) const { return Find(vectors_, name); }

private:
    template <class T>
    static const Property<T>* Find(const std::vector<Property<T>>& list, std::string_view name) {
        for (const auto& p : list) {
            if (p.name == name) return &p;
        }
        return nullptr;
    }
    std::vector<Property<float>> floats_;
    std::vector<Property<Vector3>> vectors_;
};

}  // namespace engine
