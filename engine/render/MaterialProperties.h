#pragma once

#include <map>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderAsset.h"
#include "engine/render/Texture.h"

namespace engine {


// One shader property value. Colours are kept as vectors, as shaders see them, so SetColor then
// GetVector (and back) read the same four numbers; ints are kept as floats for the same reason.
using PropertyValue = std::variant<float, Vector4, Matrix4x4, AssetHandle<Texture>, std::vector<float>>;

// Property values by id (Shader::PropertyToID), shared by materials, property blocks and the
// shader globals.
class PropertyMap {
public:
    void Set(int id, PropertyValue value) { values_[id] = std::move(value); }
    // The value of that id when it holds a T.
    template <class T>
    const T* Find(int id) const {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    bool Has(int id) const { return values_.count(id) != 0; }
    void Remove(int id) { values_.erase(id); }
    void Clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    const std::map<int, PropertyValue>& values() const { return values_; }

private:
    std::map<int, PropertyValue> values_;
};

// The typed Set/Get family over a PropertyMap, by name and by id. `Fallback` supplies the value
// read for an id the map does not hold (a shader's default, or nothing).
template <class Derived>
class PropertyAccess {
public:
    void SetFloat(int id, float v) { Map().Set(id, v); }
    void SetInt(int id, int v) { Map().Set(id, static_cast<float>(v)); }
    void SetVector(int id, const Vector4& v) { Map().Set(id, v); }
    void SetColor(int id, const Color& c) { Map().Set(id, static_cast<Vector4>(c)); }
    void SetMatrix(int id, const Matrix4x4& m) { Map().Set(id, m); }
    void SetTexture(int id, Texture* t) { Map().Set(id, AssetHandle<Texture>(t)); }
    void SetFloatArray(int id, std::vector<float> values) { Map().Set(id, std::move(values)); }

    float GetFloat(int id) const { return Read<float>(id, 0.0f); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Vector4 GetVector(int id) const { return Read<Vector4>(id, Vector4::zero()); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Matrix4x4 GetMatrix(int id) const { return Read<Matrix4x4>(id, Matrix4x4::identity()); }
    Texture* GetTexture(int id) const { return Read<AssetHandle<Texture>>(id, {}).get(); }
    std::vector<float> GetFloatArray(int id) const { return Read<std::vector<float>>(id, {}); }

    void SetFloat(std::string_view name, float v) { SetFloat(Id(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(Id(name), v); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(Id(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Id(name), c); }
    void SetMatrix(std::string_view name, const Matrix4x4& m) { SetMatrix(Id(name), m); }
    void SetTexture(std::string_view name, Texture* t) { SetTexture(Id(name), t); }
    void SetFloatArray(std::string_view name, std::vector<float> v) { SetFloatArray(Id(name), std::move(v)); }
    float GetFloat(std::string_view name) const { return GetFloat(Id(name)); }
    int GetInt(std::string_view name) const { return GetInt(Id(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Id(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Id(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Id(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Id(name)); }
    std::vector<float> GetFloatArray(std::string_view name) const { return GetFloatArray(Id(name)); }

protected:
    static int Id(std::string_view name);

private:
    PropertyMap& Map() { return static_cast<Derived*>(this)->properties(); }
    const PropertyMap& Map() const { return static_cast<const Derived*>(this)->properties(); }
    template <class T>
    T Read(int id, T fallback) const {
        if (const T* v = Map().template Find<T>(id)) return *v;
        if (const PropertyValue* d = static_cast<const Derived*>(this)->FallbackValue(id)) {
            if (const T* v = std::get_if<T>(d)) return *v;
        }
        return fallback;
    }
};

}  // namespace engine
