#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Transform;

// Lets a filter above a graphic veto a ray cast hit at a screen point.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

// Alpha, interaction and ray cast settings for everything below its object. Groups combine up
// the hierarchy (alphas multiply, any false wins) until a group with ignoreParentGroups.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // Combined alpha of the enabled groups on and above `t`.
    static float EffectiveAlpha(const Transform* t);
    // False when an enabled group on or above `t` is not interactable.
    static bool AllowsInteraction(const Transform* t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
