#pragma once

namespace engine {

// Registers the render components (Camera, Light, MeshFilter, MeshRenderer, SkinnedMeshRenderer,
// SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem) with the component registry, so
// that templates, scenes and Instantiate can make and copy them. Idempotent; it also runs on its
// own when this folder's Camera code is linked in, and the runner calls it at start-up.
void RegisterRenderComponents();

}  // namespace engine
