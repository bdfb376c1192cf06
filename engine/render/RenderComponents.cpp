/*
 * Registers the render components with ComponentRegistry under fixed names, giving each a set of
 * named properties made of a getter and a setter. RegisterRenderComponents runs the groups for
 * cameras, lights, renderers and particles once. Plain values mostly go through a macro that pairs
 * two member functions, while pointers to assets and transforms are wrapped in Ref on the way out
 * and unwrapped on the way in. The renderer types share one helper for their common fields, and
 * each then adds its own.
 */
#include "engine/render/RenderComponents.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Assets are fields by reference: a document names them through its loader, a copy shares them.
std::vector<Ref<Material>> MaterialRefs(const Renderer& r) {
    // Reads the shared list because asking for the renderer's own materials would create
    // instances, so merely reading a property would change the renderer.
    std::vector<Ref<Material>> out;
    for (Material* m : r.sharedMaterials()) out.emplace_back(m);
    return out;
}

void SetMaterialRefs(Renderer& r, const std::vector<Ref<Material>>& refs) {
    // Order matters, since the position in the list is the material slot. The list given here
    // replaces the renderer's whole list.
    std::vector<Material*> list;
    for (const auto& m : refs) list.push_back(m.get());
    r.SetSharedMaterials(list);
}

// Adds the fields common to all renderers. T is the concrete component type, because the builder
// and its lambdas work on that type; it must derive from Renderer for the two material helpers to
// accept it.
template <class T>
void AddRendererFields(ComponentRegistry::Builder<T>& b) {
    b.Property("enabled", [](const T& r) { return r.enabled(); }, [](T& r, bool v) { r.SetEnabled(v); })
        .Property("sharedMaterials", [](const T& r) { return MaterialRefs(r); },
                  [](T& r, const std::vector<Ref<Material>>& v) { SetMaterialRefs(r, v); })
        .Property("sortingOrder", [](const T& r) { return r.sortingOrder(); }, [](T& r, int v) { r.SetSortingOrder(v); })
        .Property("sortingLayerName", [](const T& r) { return r.sortingLayerName(); },
                  [](T& r, const std::string& v) { r.SetSortingLayerName(v); })
        .Property("shadowCastingMode", [](const T& r) { return r.shadowCastingMode(); },
                  [](T& r, ShadowCastingMode v) { r.SetShadowCastingMode(v); })
        .Property("receiveShadows", [](const T& r) { return r.receiveShadows(); },
                  [](T& r, bool v) { r.SetReceiveShadows(v); });
}

// A getter/setter pair of member functions as a registry property.
#define ORBIT_RENDER_PROPERTY(builder, Type, name, Getter, Setter) \
    builder.Property(name, [](const Type& c) { return c.Getter(); }, [](Type& c, auto v) { c.Setter(v); })

// The macro's setter takes its value as auto, so no property type is written out here. The quoted
// string is the property's outside name and is separate from the C++ names, so renaming a member
// function need not change it.
void RegisterCamera() {
    auto b = ComponentRegistry::Register<Camera>("Camera");
    ORBIT_RENDER_PROPERTY(b, Camera, "fieldOfView", fieldOfView, SetFieldOfView);
    ORBIT_RENDER_PROPERTY(b, Camera, "nearClipPlane", nearClipPlane, SetNearClipPlane);
    ORBIT_RENDER_PROPERTY(b, Camera, "farClipPlane", farClipPlane, SetFarClipPlane);
    ORBIT_RENDER_PROPERTY(b, Camera, "orthographic", orthographic, SetOrthographic);
    ORBIT_RENDER_PROPERTY(b, Camera, "orthographicSize", orthographicSize, SetOrthographicSize);
    ORBIT_RENDER_PROPERTY(b, Camera, "rect", rect, SetRect);
    ORBIT_RENDER_PROPERTY(b, Camera, "depth", depth, SetDepth);
    ORBIT_RENDER_PROPERTY(b, Camera, "cullingMask", cullingMask, SetCullingMask);
    ORBIT_RENDER_PROPERTY(b, Camera, "clearFlags", clearFlags, SetClearFlags);
    ORBIT_RENDER_PROPERTY(b, Camera, "backgroundColor", backgroundColor, SetBackgroundColor);
    ORBIT_RENDER_PROPERTY(b, Camera, "allowHDR", allowHDR, SetAllowHDR);
    ORBIT_RENDER_PROPERTY(b, Camera, "allowMSAA", allowMSAA, SetAllowMSAA);
    ORBIT_RENDER_PROPERTY(b, Camera, "depthTextureMode", depthTextureMode, SetDepthTextureMode);
    // Written by hand because the camera deals in a plain pointer while the property is a Ref; the
    // macro would pass the pointer through unchanged.
    b.Property("targetTexture", [](const Camera& c) { return Ref<RenderTexture>(c.targetTexture()); },
               [](Camera& c, const Ref<RenderTexture>& v) { c.SetTargetTexture(v.get()); });
}

// All of a light's properties are plain values, so the macro covers each of them.
void RegisterLight() {
    auto b = ComponentRegistry::Register<Light>("Light");
    // "type" names the component in documents, so the light kind goes by another name.
    ORBIT_RENDER_PROPERTY(b, Light, "lightType", type, SetType);
    ORBIT_RENDER_PROPERTY(b, Light, "color", color, SetColor);
    ORBIT_RENDER_PROPERTY(b, Light, "intensity", intensity, SetIntensity);
    ORBIT_RENDER_PROPERTY(b, Light, "range", range, SetRange);
    ORBIT_RENDER_PROPERTY(b, Light, "spotAngle", spotAngle, SetSpotAngle);
    ORBIT_RENDER_PROPERTY(b, Light, "shadows", shadows, SetShadows);
    ORBIT_RENDER_PROPERTY(b, Light, "shadowStrength", shadowStrength, SetShadowStrength);
    ORBIT_RENDER_PROPERTY(b, Light, "cullingMask", cullingMask, SetCullingMask);
}

// MeshFilter comes first and on its own: it holds a mesh but is not a renderer, so it gets none of
// the common fields. Its property uses sharedMesh since mesh() would swap in a private copy, and
// setting it makes the filter treat the mesh as shared again.
void RegisterRenderers() {
    ComponentRegistry::Register<MeshFilter>("MeshFilter")
        .Property("sharedMesh", [](const MeshFilter& f) { return Ref<Mesh>(f.sharedMesh()); },
                  [](MeshFilter& f, const Ref<Mesh>& m) { f.SetSharedMesh(m.get()); });

    // The builder is kept in a named variable because AddRendererFields takes it by non-const
    // reference, which a temporary cannot bind to. The other renderers below do the same. A mesh
    // renderer has nothing to add beyond the common fields, as its mesh belongs to the MeshFilter.
    auto mesh = ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    AddRendererFields(mesh);

    auto skinned = ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    AddRendererFields(skinned);
    // The mesh and the root bone are single pointers and need wrapping in Ref. The bones are
    // already a list of Ref on the component, so they pass through as they are, and the setter
    // moves the list in rather than copying it.
    skinned.Property("sharedMesh", [](const SkinnedMeshRenderer& r) { return Ref<Mesh>(r.sharedMesh()); },
                     [](SkinnedMeshRenderer& r, const Ref<Mesh>& m) { r.SetSharedMesh(m.get()); })
        .Property("bones", [](const SkinnedMeshRenderer& r) { return r.bones(); },
                  [](SkinnedMeshRenderer& r, std::vector<Ref<Transform>> v) { r.SetBones(std::move(v)); })
        .Property("rootBone", [](const SkinnedMeshRenderer& r) { return Ref<Transform>(r.rootBone()); },
                  [](SkinnedMeshRenderer& r, const Ref<Transform>& t) { r.SetRootBone(t.get()); });
    // A separate statement, because the macro starts from a builder's name and cannot continue the
    // chain above.
    ORBIT_RENDER_PROPERTY(skinned, SkinnedMeshRenderer, "updateWhenOffscreen", updateWhenOffscreen,
                          SetUpdateWhenOffscreen);

    auto sprite = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    AddRendererFields(sprite);
    // The sprite is an asset and travels as a Ref, while the colour and the flips below are plain
    // values.
    sprite.Property("sprite", [](const SpriteRenderer& r) { return Ref<Sprite>(r.sprite()); },
                    [](SpriteRenderer& r, const Ref<Sprite>& s) { r.SetSprite(s.get()); });
    ORBIT_RENDER_PROPERTY(sprite, SpriteRenderer, "color", color, SetColor);
    ORBIT_RENDER_PROPERTY(sprite, SpriteRenderer, "flipX", flipX, SetFlipX);
    ORBIT_RENDER_PROPERTY(sprite, SpriteRenderer, "flipY", flipY, SetFlipY);

    auto line = ComponentRegistry::Register<LineRenderer>("LineRenderer");
    AddRendererFields(line);
    // The points are read and written as one whole list, so setting the property replaces the line
    // instead of adding to it.
    line.Property("positions", [](const LineRenderer& r) { return r.GetPositions(); },
                  [](LineRenderer& r, std::vector<Vector3> v) { r.SetPositions(std::move(v)); });
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "startWidth", startWidth, SetStartWidth);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "endWidth", endWidth, SetEndWidth);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "widthMultiplier", widthMultiplier, SetWidthMultiplier);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "startColor", startColor, SetStartColor);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "endColor", endColor, SetEndColor);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "useWorldSpace", useWorldSpace, SetUseWorldSpace);
    ORBIT_RENDER_PROPERTY(line, LineRenderer, "loop", loop, SetLoop);

    // Only settings are registered for a trail; unlike the line above, it has no property for its
    // points.
    auto trail = ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    AddRendererFields(trail);
    ORBIT_RENDER_PROPERTY(trail, TrailRenderer, "time", time, SetTime);
    ORBIT_RENDER_PROPERTY(trail, TrailRenderer, "minVertexDistance", minVertexDistance, SetMinVertexDistance);
    ORBIT_RENDER_PROPERTY(trail, TrailRenderer, "emitting", emitting, SetEmitting);
}

// Properties reach into the system's two settings structs. The non-const main() and emission()
// return references, so a setter changes the live settings directly, and the next step of the
// simulation uses them.
void RegisterParticleSystem() {
    auto b = ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
// The property name is the field's own name turned into a string, so renaming a field of
// ParticleMainModule also renames its property. The setter's type is looked up in
// ParticleMainModule whatever module is passed, so the macro suits fields of the main module.
#define ORBIT_PARTICLE_FIELD(module, field)                                                           \
    b.Property(#field, [](const ParticleSystem& p) { return p.module().field; },                     \
               [](ParticleSystem& p, decltype(ParticleMainModule{}.field) v) { p.module().field = v; })
    ORBIT_PARTICLE_FIELD(main, duration);
    ORBIT_PARTICLE_FIELD(main, loop);
    ORBIT_PARTICLE_FIELD(main, startDelay);
    ORBIT_PARTICLE_FIELD(main, startLifetime);
    ORBIT_PARTICLE_FIELD(main, startSpeed);
    ORBIT_PARTICLE_FIELD(main, startSize);
    ORBIT_PARTICLE_FIELD(main, startColor);
    ORBIT_PARTICLE_FIELD(main, simulationSpeed);
    ORBIT_PARTICLE_FIELD(main, playOnAwake);
    ORBIT_PARTICLE_FIELD(main, useUnscaledTime);
    ORBIT_PARTICLE_FIELD(main, maxParticles);
#undef ORBIT_PARTICLE_FIELD
    // These two belong to the emission module and have no counterpart in ParticleMainModule, so
    // the macro's type lookup would not compile for them. The name emissionEnabled also tells the
    // switch apart from a component's own enabled state.
    b.Property("emissionEnabled", [](const ParticleSystem& p) { return p.emission().enabled; },
               [](ParticleSystem& p, bool v) { p.emission().enabled = v; })
        .Property("rateOverTime", [](const ParticleSystem& p) { return p.emission().rateOverTime; },
                  [](ParticleSystem& p, float v) { p.emission().rateOverTime = v; });
}

#undef ORBIT_RENDER_PROPERTY

}  // namespace

// Has to run before the render components can be looked up in the registry by name. Calling it
// again is harmless.
void RegisterRenderComponents() {
    // A local static is initialised once, on the first call, even if several threads arrive
    // together, so the lambda registers each component a single time. The value itself means
    // nothing; the cast below only keeps the compiler from warning about an unused variable.
    static const bool done = [] {
        RegisterCamera();
        RegisterLight();
        RegisterRenderers();
        RegisterParticleSystem();
        return true;
    }();
    (void)done;
}

}  // namespace engine
