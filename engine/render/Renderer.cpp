/*
 * Implements what renderers share, namely registration with RenderLoop, material slots and world
 * bounds, plus the local box of each concrete kind. Awake puts a renderer in the loop's list, and
 * OnDestroy or the destructor takes it out. Materials live in slots that start out shared and turn
 * into private copies when material() or materials() is called. World bounds come from the virtual
 * localBounds, carried through a transform by TransformBounds.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderLoop.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"

namespace engine {

// All eight corners are needed because rotation moves the extremes. A box from -1 to 1 turned 45
// degrees about z reaches about 1.414 in x, yet its min and max corners alone both land at x = 0.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local) {
    const Vector3 mn = local.min();
    const Vector3 mx = local.max();
    // Starts as a point at corner 0 (the min corner), not at the origin, which would otherwise be
    // wrongly included in the box.
    Bounds out(localToWorld.MultiplyPoint3x4(mn), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max over min for x, y and z: i = 5 gives max x, min y, max
        // z.
        const Vector3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
        out.Encapsulate(localToWorld.MultiplyPoint3x4(corner));
    }
    return out;
}

// Covers a renderer deleted without OnDestroy; the flag prevents a second removal. Left in the
// list, its pointer would dangle in the next frame.
Renderer::~Renderer() {
    if (registered_) RenderLoop::Remove(this);
}

void Renderer::Awake() {
    // A repeated Awake must not list the renderer twice.
    if (!registered_) {
        RenderLoop::Add(this);
        registered_ = true;
    }
}

void Renderer::OnDestroy() {
    if (registered_) {
        RenderLoop::Remove(this);
        registered_ = false;
    }
}

bool Renderer::ShouldDraw() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy() && !IsDestroyed();
}

// Copies on first access. An empty slot gives null, and a slot already marked own returns its
// material unchanged, so later calls give the same copy and edits to it do not reach other users
// of the shared material.
Material* Renderer::OwnMaterial(Slot& slot) {
    Material* shared = slot.material.get();
    if (shared == nullptr || slot.own) return shared;
    auto copy = Material::Create(*shared);
    copy->SetName(shared->name() + " (Instance)");
    slot.material = AssetHandle<Material>(copy);
    slot.own = true;
    return copy.get();
}

Material* Renderer::material() {
    if (slots_.empty()) return nullptr;
    return OwnMaterial(slots_.front());
}

void Renderer::SetMaterial(Material* m) {
    if (slots_.empty()) slots_.emplace_back();
    // Marked own, so material() returns m itself. Only the first slot changes; further slots keep
    // their materials.
    slots_.front() = Slot{AssetHandle<Material>(m), true};
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (auto& slot : slots_) out.push_back(OwnMaterial(slot));
    return out;
}

void Renderer::SetMaterials(const std::vector<Material*>& list) {
    // The list replaces every slot, so an empty list leaves the renderer without materials. A null
    // entry still takes up a slot, which keeps the indexes in step with the list.
    slots_.clear();
    for (Material* m : list) slots_.push_back(Slot{AssetHandle<Material>(m), true});
}

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().material.get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (slots_.empty()) slots_.emplace_back();
    // Clearing own means the next material() call copies again, even if this slot held a private
    // copy before.
    slots_.front() = Slot{AssetHandle<Material>(m), false};
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (const auto& slot : slots_) out.push_back(slot.material.get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    slots_.clear();
    for (Material* m : list) slots_.push_back(Slot{AssetHandle<Material>(m), false});
}

Bounds Renderer::bounds() const {
    const Transform* t = gameObject() != nullptr ? gameObject()->transform() : nullptr;
    // localBounds is virtual, so this one path serves each renderer kind; without an object the
    // local box is returned as it is.
    return t != nullptr ? TransformBounds(t->localToWorldMatrix(), localBounds()) : localBounds();
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerID_ = SortingLayer::NameToID(name); }

Bounds MeshRenderer::localBounds() const {
    // Looked up on each call, so a mesh or filter swapped later is picked up without any
    // notification.
    const auto* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    return mesh != nullptr ? mesh->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (hasLocalBounds_) return localBounds_;
    const Mesh* mesh = mesh_.get();
    return mesh != nullptr ? mesh->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
    // With a root bone, the local box is read in that bone's space, so the bounds follow the bone
    // rather than the renderer's object.
    if (const Transform* root = rootBone()) return TransformBounds(root->localToWorldMatrix(), localBounds());
    return Renderer::bounds();
}

SpriteRenderer::SpriteRenderer() {
    // The engine's default sprite material, shared by every sprite renderer and released at exit
    // (the object and shader registries it touches then outlive static destructors).
    static const std::shared_ptr<Material> defaultMaterial = [] {
        std::shared_ptr<Material> material = Material::Create(Shader::Find("Sprites/Default"));
        material->SetName("Sprites-Default");
        return material;
    }();
    // Set as shared, so the first material() call on a sprite renderer makes a private copy and
    // the common default stays unchanged.
    SetSharedMaterial(defaultMaterial.get());
}

Bounds SpriteRenderer::localBounds() const {
    const Sprite* s = sprite();
    if (s == nullptr) return Bounds();
    Bounds b = s->bounds();
    Vector3 c = b.center();
    // Mirroring happens about the sprite's origin, so only the centre moves: a centre at x = 0.25
    // goes to -0.25 and the size stays. A sprite centred on its origin keeps the same box.
    if (flipX_) c.x = -c.x;
    if (flipY_) c.y = -c.y;
    b.SetCenter(c);
    return b;
}

}  // namespace engine
