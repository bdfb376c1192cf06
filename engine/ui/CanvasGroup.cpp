/*
 * Folds the settings of the enabled groups on a transform and its ancestors into one alpha or one
 * interaction flag, reading them afresh on each query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const { return blocksRaycasts_; }

namespace {
template <class F>
void ForEachGroup(const Transform* t, F&& fn) {
    for (; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            fn(*g);
            // Only ends the walk after this object, so other groups beside this one still count.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1.0f;
    // Alpha 0.5 under a parent group of 0.5 gives 0.25.
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool allowed = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

}  // namespace engine
