#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    PropertyValue defaultValue = 0.0f;
};

// Render queue values of the engine.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

// A shader as a record: a name, the properties it declares (with their defaults) and its render
// queue. Shaders are found by name in a process-wide registry that holds the built-in ones and
// those that bundles register. The static members are the shader globals.
class Shader : public Object {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue);

    // Null, with a warning, for a name no one registered.
    static Shader* Find(std::string_view name);
    // Registers (or, for a known name, redefines) a shader and returns it.
    static Shader* Register(std::string name, std::vector<ShaderProperty> properties = {},
                            int renderQueue = RenderQueue::Geometry);
    // Stable for the process: the same name always gives the same id, different names differ.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an unknown id.
    static std::string IDToPropertyName(int id);

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;
    int FindPropertyIndex(std::string_view name) const;
    int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
    int renderQueue() const { return renderQueue_; }
    bool isSupported() const { return true; }
    int maximumLOD() const { return maximumLOD_; }
    void SetMaximumLOD(int lod) { maximumLOD_ = lod; }

    // ---- globals
    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalInt(std::string_view name, int v);
    static void SetGlobalVector(std::string_view name, const Vector4& v);
    static void SetGlobalColor(std::string_view name, const Color& c);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m);
    static void SetGlobalTexture(std::string_view name, Texture* t);
    static void SetGlobalFloatArray(std::string_view name, std::vector<float> values);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    static std::vector<float> GetGlobalFloatArray(std::string_view name);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

private:
    std::vector<ShaderProperty> properties_;
    int renderQueue_;
    int maximumLOD_ = -1;
};

}  // namespace engine

namespace engine {
template <class Derived>
int PropertyAccess<Derived>::Id(std::string_view name) {
    return Shader::PropertyToID(name);
}
}  // namespace engine
