/*
 * Keeps three process-wide stores behind function-local statics: the table of property ids, the
 * registry of shaders by name, and the global property values and keywords. Shader's static
 * methods are thin fronts for these stores, while its instance lookups search the shader's own
 * property list. Ids tie the parts together, since property access turns names into ids through
 * PropertyToID and FindProperty turns an id back into a name.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The map gives name to id and the vector gives the reverse, with id n at names[n - 1]. Both must
// grow together under the mutex, and entries are never removed, which keeps ids stable.
struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

ShaderProperty ColorProperty(std::string name, Color value = Color::white()) {
    // The default is held as a Vector4, so the type field is what tells a colour from a plain
    // vector.
    return {std::move(name), ShaderPropertyType::Color, static_cast<Vector4>(value)};
}
ShaderProperty TextureProperty(std::string name) {
    // An empty handle means the property has no default texture.
    return {std::move(name), ShaderPropertyType::Texture, AssetHandle<Texture>()};
}
ShaderProperty FloatProperty(std::string name, float value) {
    return {std::move(name), ShaderPropertyType::Float, value};
}

// Names materials from the engine's own resources refer to, so that they resolve without bundles.
void RegisterBuiltIns(std::unordered_map<std::string, std::shared_ptr<Shader>>& shaders) {
    auto add = [&](std::string name, std::vector<ShaderProperty> props, int queue) {
        shaders[name] = Object::Create<Shader>(name, std::move(props), queue);
    };
    add("Standard",
        {ColorProperty("_Color"), TextureProperty("_MainTex"), FloatProperty("_Cutoff", 0.5f),
         FloatProperty("_Glossiness", 0.5f), FloatProperty("_Metallic", 0.0f), TextureProperty("_BumpMap"),
         ColorProperty("_EmissionColor", Color::black())},
        RenderQueue::Geometry);
    add("Unlit/Color", {ColorProperty("_Color")}, RenderQueue::Geometry);
    add("Unlit/Texture", {TextureProperty("_MainTex")}, RenderQueue::Geometry);
    add("Unlit/Transparent", {TextureProperty("_MainTex")}, RenderQueue::Transparent);
    add("Sprites/Default", {TextureProperty("_MainTex"), ColorProperty("_Color")}, RenderQueue::Transparent);
    add("UI/Default", {TextureProperty("_MainTex"), ColorProperty("_Color")}, RenderQueue::Transparent);
    add("Particles/Standard Unlit", {TextureProperty("_MainTex"), ColorProperty("_Color")},
        RenderQueue::Transparent);
    add("Skybox/Procedural", {ColorProperty("_SkyTint", Color(0.5f, 0.5f, 0.5f, 1.0f))}, RenderQueue::Background);
    add("Hidden/Internal-Colored", {ColorProperty("_Color")}, RenderQueue::Geometry);
}

struct ShaderRegistry {
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    // Filling the map passed in, rather than calling Register, matters here: Register would enter
    // Registry() again while its static is still being initialised.
    ShaderRegistry() { RegisterBuiltIns(shaders); }
};

ShaderRegistry& Registry() {
    static ShaderRegistry* registry = new ShaderRegistry();  // shaders outlive static destructors
    return *registry;
}

// The base class template supplies the typed setters and getters that the global functions below
// forward to, and this class gives it the storage. FallbackValue returns null because globals have
// no declared defaults, unlike shader properties.
class ShaderGlobals : public PropertyAccess<ShaderGlobals> {
public:
    PropertyMap& properties() { return map_; }
    const PropertyMap& properties() const { return map_; }
    const PropertyValue* FallbackValue(int) const { return nullptr; }
    // The transparent comparator lets find and count take a string_view without building a
    // std::string.
    std::set<std::string, std::less<>> keywords;
    int maximumLOD = -1;

private:
    PropertyMap map_;
};

ShaderGlobals& Globals() {
    static ShaderGlobals globals;
    return globals;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : Object(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

Shader* Shader::Find(std::string_view name) {
    auto& shaders = Registry().shaders;
    auto it = shaders.find(std::string(name));
    // A destroyed shader stays in the map but counts as missing, until Register puts a new object
    // in its slot.
    if (it == shaders.end() || it->second->IsDestroyed()) {
        Debug::LogWarning("Shader not found: " + std::string(name));
        return nullptr;
    }
    return it->second.get();
}

Shader* Shader::Register(std::string name, std::vector<ShaderProperty> properties, int renderQueue) {
    // Indexing inserts a null slot for a new name, which the next test then fills. The lookup has
    // to come before name is moved from.
    auto& slot = Registry().shaders[name];
    if (slot == nullptr || slot->IsDestroyed()) {
        slot = Object::Create<Shader>(std::move(name), std::move(properties), renderQueue);
    } else {
        // Materials already made with it keep pointing at the same shader.
        slot->properties_ = std::move(properties);
        slot->renderQueue_ = renderQueue;
    }
    return slot.get();
}

int Shader::PropertyToID(std::string_view name) {
    // Lookup and insertion share one lock, so two threads asking for the same new name cannot give
    // it two ids. The first name gets id 1 and sits at names[0].
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    auto it = ids.ids.find(std::string(name));
    if (it != ids.ids.end()) return it->second;
    int id = static_cast<int>(ids.names.size()) + 1;  // 0 stays free, so a zeroed id is never valid
    ids.ids.emplace(std::string(name), id);
    ids.names.emplace_back(name);
    return id;
}

std::string Shader::IDToPropertyName(int id) {
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    if (id < 1 || id > static_cast<int>(ids.names.size())) return {};
    // Returns a copy, since a reference could dangle once another thread makes the vector grow.
    return ids.names[id - 1];
}

// Goes from id to name and then scans the declared properties, so the cost grows with their
// number. An unknown id becomes an empty name. The pointer aims into this shader's own list and
// must not outlive it.
const ShaderProperty* Shader::FindProperty(int id) const {
    const std::string name = IDToPropertyName(id);
    for (const auto& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

int Shader::FindPropertyIndex(std::string_view name) const {
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (properties_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Shader::globalMaximumLOD() { return Globals().maximumLOD; }
void Shader::SetGlobalMaximumLOD(int lod) { Globals().maximumLOD = lod; }
void Shader::SetGlobalFloat(std::string_view name, float v) { Globals().SetFloat(name, v); }
void Shader::SetGlobalInt(std::string_view name, int v) { Globals().SetInt(name, v); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) { Globals().SetVector(name, v); }
void Shader::SetGlobalColor(std::string_view name, const Color& c) { Globals().SetColor(name, c); }
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& m) { Globals().SetMatrix(name, m); }
void Shader::SetGlobalTexture(std::string_view name, Texture* t) { Globals().SetTexture(name, t); }
void Shader::SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
    Globals().SetFloatArray(name, std::move(values));
}
float Shader::GetGlobalFloat(std::string_view name) { return Globals().GetFloat(name); }
int Shader::GetGlobalInt(std::string_view name) { return Globals().GetInt(name); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return Globals().GetVector(name); }
Color Shader::GetGlobalColor(std::string_view name) { return Globals().GetColor(name); }
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) { return Globals().GetMatrix(name); }
Texture* Shader::GetGlobalTexture(std::string_view name) { return Globals().GetTexture(name); }
std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) { return Globals().GetFloatArray(name); }
void Shader::EnableKeyword(std::string_view keyword) { Globals().keywords.emplace(keyword); }
void Shader::DisableKeyword(std::string_view keyword) {
    // Finding first and erasing by iterator avoids making a std::string key. Disabling a keyword
    // that is not set does nothing.
    auto it = Globals().keywords.find(keyword);
    if (it != Globals().keywords.end()) Globals().keywords.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) { return Globals().keywords.count(keyword) != 0; }

}  // namespace engine
