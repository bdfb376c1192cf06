/*
 * Publishes Animation and Animator to ComponentRegistry as named properties, with a getter and a
 * setter lambda per property. Clips and controllers cross as Ref handles and enums as plain ints,
 * so renumbering an enumerator changes what a given int means. RegisterAnimationComponents is the
 * entry point and may be called repeatedly; the registration behind it runs once.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {

template <class T>
std::shared_ptr<T> Share(T* asset) {
    // The new shared_ptr must join the asset's existing owners; wrapping the raw pointer in a
    // fresh shared_ptr would delete the asset twice. The cast restores the concrete type, and a
    // null asset gives a null pointer, which clears the controller.
    return asset ? std::static_pointer_cast<T>(asset->shared_from_this()) : nullptr;
}

void RegisterAnimation() {
    ComponentRegistry::Register<Animation>("Animation")
        .Property("clips",
                  [](const Animation& a) {
                      std::vector<Ref<AnimationClip>> out;
                      for (AnimationState* s : a.states()) {
                          // The setter can name a state only after its clip, so states held under
                          // another name are left out, as are queued copies such as "b - Queued
                          // Clone".
                          if (s->clip() && s->name() == s->clip()->name()) out.emplace_back(s->clip());
                      }
                      return out;
                  },
                  [](Animation& a, const std::vector<Ref<AnimationClip>>& clips) {
                      for (const auto& c : clips) {
                          if (c) a.AddClip(c.get(), c->name());
                      }
                  })
        .Property("clip", [](const Animation& a) { return Ref<AnimationClip>(a.clip()); },
                  [](Animation& a, const Ref<AnimationClip>& c) { a.SetClip(c.get()); })
        .Property("playAutomatically", [](const Animation& a) { return a.playAutomatically(); },
                  [](Animation& a, bool v) { a.SetPlayAutomatically(v); })
        .Property("wrapMode", [](const Animation& a) { return static_cast<int>(a.wrapMode()); },
                  [](Animation& a, int v) { a.SetWrapMode(static_cast<AnimationWrapMode>(v)); })
        .Property("cullingType", [](const Animation& a) { return static_cast<int>(a.cullingType()); },
                  [](Animation& a, int v) { a.SetCullingType(static_cast<AnimationCullingType>(v)); });
}

void RegisterAnimator() {
    ComponentRegistry::Register<Animator>("Animator")
        .Property("runtimeAnimatorController",
                  [](const Animator& a) { return Ref<RuntimeAnimatorController>(a.runtimeAnimatorController()); },
                  [](Animator& a, const Ref<RuntimeAnimatorController>& c) { a.SetRuntimeAnimatorController(Share(c.get())); })
        .Property("speed", [](const Animator& a) { return a.speed(); }, [](Animator& a, float v) { a.SetSpeed(v); })
        .Property("updateMode", [](const Animator& a) { return static_cast<int>(a.updateMode()); },
                  [](Animator& a, int v) { a.SetUpdateMode(static_cast<AnimatorUpdateMode>(v)); })
        .Property("cullingMode", [](const Animator& a) { return static_cast<int>(a.cullingMode()); },
                  [](Animator& a, int v) { a.SetCullingMode(static_cast<AnimatorCullingMode>(v)); })
        .Property("keepAnimatorStateOnDisable", [](const Animator& a) { return a.keepAnimatorStateOnDisable(); },
                  [](Animator& a, bool v) { a.SetKeepAnimatorStateOnDisable(v); });
}

}  // namespace

void RegisterAnimationComponents() {
    // A function-local static runs its initialiser on the first call and skips it later, which
    // keeps both types from being registered twice.
    static const bool done = [] {
        RegisterAnimation();
        RegisterAnimator();
        return true;
    }();
    (void)done;
}

}  // namespace engine
