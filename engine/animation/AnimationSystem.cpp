/*
 * Keeps the lists of live Animation and Animator components and drives them from two Runtime
 * hooks. The hooks reach components through these lists, so one that is not listed is not advanced
 * here.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

LiveComponents<Animation>& AnimationSystem::animations() {
    // Built on first use, so the list exists whichever caller comes first.
    static LiveComponents<Animation> list;
    return list;
}

LiveComponents<Animator>& AnimationSystem::animators() {
    static LiveComponents<Animator> list;
    return list;
}

void AnimationSystem::EnsureHooks() {
    static const bool installed = [] {
        Runtime::Instance().AddHook(Phase::AfterUpdate, [] {
            const float dt = Time::deltaTime();
            animations().ForEach([dt](Animation& a) { a.Advance(dt); });
            animators().ForEach([dt](Animator& a) {
                switch (a.updateMode()) {
                case AnimatorUpdateMode::Normal: a.Update(dt); break;
                case AnimatorUpdateMode::UnscaledTime: a.Update(Time::unscaledDeltaTime()); break;
                // The AfterFixedUpdate hook below advances these by the fixed step; updating them
                // here as well would move them twice.
                case AnimatorUpdateMode::AnimatePhysics: break;
                }
            });
        });
        Runtime::Instance().AddHook(Phase::AfterFixedUpdate, [] {
            animators().ForEach([](Animator& a) {
                if (a.updateMode() == AnimatorUpdateMode::AnimatePhysics) a.Update(Time::fixedDeltaTime());
            });
        });
        return true;
    }();
    (void)installed;
}

}  // namespace engine
