// OrbitEngine.Renderer and its kinds: mesh, skinned mesh, sprite, line and trail renderers.

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::LineRenderer;
using engine::Material;
using engine::Renderer;
using engine::TrailRenderer;
using engine::Vector3;
}  // namespace

// Builds a Lua class table for each renderer kind by opening a class, adding members by name and
// closing it with EndClass. The Fn and Var calls pass the state and a script name but no table, so
// a member must stand between the BeginComponent and EndClass of its own class. The concrete kinds
// name Renderer as their base, which is why the shared members appear in this function and are not
// repeated further down. A Var with two template arguments has a getter and a setter, and one with
// a single argument has no setter.
void RegisterRenderer(LuaState& s) {
    BeginComponent<Renderer, engine::Component>(s, "Renderer");
    Var<&Renderer::enabled, &Renderer::SetEnabled>(s, "enabled");
    // No setter is bound for isVisible or bounds, so scripts get them as readings of the engine's
    // state.
    Var<&Renderer::isVisible>(s, "isVisible");
    // The material and sharedMaterial pairs go to four separate engine setters. None is an alias
    // of another here, so renaming or dropping one changes what scripts can reach.
    Var<&Renderer::material, &Renderer::SetMaterial>(s, "material");
    Var<&Renderer::materials, &Renderer::SetMaterials>(s, "materials");
    Var<&Renderer::sharedMaterial, &Renderer::SetSharedMaterial>(s, "sharedMaterial");
    Var<&Renderer::sharedMaterials, &Renderer::SetSharedMaterials>(s, "sharedMaterials");
    Var<&Renderer::bounds>(s, "bounds");
    Var<&Renderer::sortingOrder, &Renderer::SetSortingOrder>(s, "sortingOrder");
    Var<&Renderer::sortingLayerID, &Renderer::SetSortingLayerID>(s, "sortingLayerID");
    // The lambda fixes the script-side argument as a string_view, whatever parameter type
    // SetSortingLayerName itself declares.
    Var<&Renderer::sortingLayerName, [](Renderer& r, std::string_view n) { r.SetSortingLayerName(n); }>(
        s, "sortingLayerName");
    Var<&Renderer::receiveShadows, &Renderer::SetReceiveShadows>(s, "receiveShadows");
    s.EndClass();
}

// Adds no members of its own. The table still gives the type its script name and ties it to
// Renderer.
void RegisterMeshRenderer(LuaState& s) {
    BeginComponent<engine::MeshRenderer, Renderer>(s, "MeshRenderer");
    s.EndClass();
}

void RegisterSkinnedMeshRenderer(LuaState& s) {
    using engine::SkinnedMeshRenderer;
    BeginComponent<SkinnedMeshRenderer, Renderer>(s, "SkinnedMeshRenderer");
    Var<&SkinnedMeshRenderer::rootBone, &SkinnedMeshRenderer::SetRootBone>(s, "rootBone");
    Var<&SkinnedMeshRenderer::updateWhenOffscreen, &SkinnedMeshRenderer::SetUpdateWhenOffscreen>(s,
                                                                                                 "updateWhenOffscreen");
    // Unlike bounds on the base class, localBounds has a setter.
    Var<&SkinnedMeshRenderer::localBounds, &SkinnedMeshRenderer::SetLocalBounds>(s, "localBounds");
    s.EndClass();
}

void RegisterSpriteRenderer(LuaState& s) {
    using engine::SpriteRenderer;
    BeginComponent<SpriteRenderer, Renderer>(s, "SpriteRenderer");
    Var<&SpriteRenderer::sprite, &SpriteRenderer::SetSprite>(s, "sprite");
    Var<&SpriteRenderer::color, &SpriteRenderer::SetColor>(s, "color");
    Var<&SpriteRenderer::flipX, &SpriteRenderer::SetFlipX>(s, "flipX");
    Var<&SpriteRenderer::flipY, &SpriteRenderer::SetFlipY>(s, "flipY");
    s.EndClass();
}

void RegisterLineRenderer(LuaState& s) {
    BeginComponent<LineRenderer, Renderer>(s, "LineRenderer");
    // Points are reached by function calls because they need an index or a list, while their
    // number is the positionCount field below.
    Fn<&LineRenderer::SetPosition>(s, "SetPosition");
    Fn<&LineRenderer::GetPosition>(s, "GetPosition");
    Fn<&LineRenderer::SetPositions>(s, "SetPositions");
    Fn<&LineRenderer::GetPositions>(s, "GetPositions");
    Var<&LineRenderer::positionCount, &LineRenderer::SetPositionCount>(s, "positionCount");
    Var<&LineRenderer::startWidth, &LineRenderer::SetStartWidth>(s, "startWidth");
    Var<&LineRenderer::endWidth, &LineRenderer::SetEndWidth>(s, "endWidth");
    Var<&LineRenderer::widthMultiplier, &LineRenderer::SetWidthMultiplier>(s, "widthMultiplier");
    Var<&LineRenderer::startColor, &LineRenderer::SetStartColor>(s, "startColor");
    Var<&LineRenderer::endColor, &LineRenderer::SetEndColor>(s, "endColor");
    Var<&LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace>(s, "useWorldSpace");
    Var<&LineRenderer::loop, &LineRenderer::SetLoop>(s, "loop");
    s.EndClass();
}

// A trail offers scripts less control over its points than a line does: they can be read or
// cleared, but no function here sets one.
void RegisterTrailRenderer(LuaState& s) {
    BeginComponent<TrailRenderer, Renderer>(s, "TrailRenderer");
    Fn<&TrailRenderer::Clear>(s, "Clear");
    Fn<&TrailRenderer::GetPosition>(s, "GetPosition");
    Var<&TrailRenderer::time, &TrailRenderer::SetTime>(s, "time");
    Var<&TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance>(s, "minVertexDistance");
    Var<&TrailRenderer::emitting, &TrailRenderer::SetEmitting>(s, "emitting");
    // Bound without a setter, whereas LineRenderer's positionCount can be assigned.
    Var<&TrailRenderer::positionCount>(s, "positionCount");
    s.EndClass();
}

}  // namespace lua::engine_wrap
