#pragma once
// Layout helpers of UI templates: a vertical list bent sideways by a curve of each item's distance
// from an anchor line, a row of cards re-laid at a fixed spacing, and a graphic that draws nothing.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class AnimationCurveHelper : public engine::Behaviour {
public:
    // Lays the active children out under the anchor and starts the bending. With no active child,
    // or a first one without a rectangle transform, it lays out nothing and does not start.
    void SetAnimationCurveData(engine::GameObject* anchor);
    void OpenDebugMode(bool on) { m_DebugMode = on; }

    void Update() override;
    void OnDisable() override { m_IsRunning = false; }

    // The sideways offset for an item `distance` world units from the anchor line.
    float EvaluateCurveOffset(float distance) const;
    bool IsRunning() const { return m_IsRunning; }
    bool IsNarrowScreen() const { return m_IsNarrowScreen; }

    // Shared with the scripts, which read and edit the helper's own curve.
    std::shared_ptr<engine::AnimationCurve> positionCurve = std::make_shared<engine::AnimationCurve>();
    std::vector<engine::Ref<engine::GameObject>> m_Items;
    std::vector<engine::Vector2> m_ItemPositions;
    float m_AnchorY = 0.0f;
    bool m_DebugMode = false;

private:
    void LayoutItems();
    void RecordItemPositions();
    void UpdateItems();

    bool m_IsRunning = false;
    bool m_IsNarrowScreen = false;
};

class SmoothTranslateSortObj : public engine::Behaviour {
public:
    void Start() override;
    // Does nothing before the component has started (no container yet).
    void SmoothTranslateSort(bool immediate);

    engine::Ref<engine::RectTransform> m_Container;
    float m_cardOffset = -640.0f;
    float m_cardWidth = 148.0f;
};

// Takes pointer hits like any graphic but emits no geometry.
class NoDrawBlock : public engine::MaskableGraphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};
