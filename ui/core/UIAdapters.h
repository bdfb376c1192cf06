#pragma once
// Components that fit a panel's layout to the screen and to its own contents.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// Places its popup beside a target so that it stays on the screen: right of it, then left, then
// above, then below, sliding along the side it lands on.
class UIScreenAdapter : public engine::Behaviour {
public:
    enum class UIAnchorType : std::int32_t {
        Bottom = 0, BottomLeft = 1, BottomRight = 2, Left = 3, Right = 4, Top = 5, TopLeft = 6, TopRight = 7
    };
    using VecAdapter = std::function<bool(const engine::Vector2&)>;
    struct AnchorData {
        UIAnchorType curType = UIAnchorType::Bottom;
        std::vector<UIAnchorType> referArray;
        VecAdapter adapter;
    };

    void AdaptScreen(engine::GameObject* target);

    // The vector from a box's point of `type` to its centre, for half-size `extents`.
    static engine::Vector2 ToCentre(UIAnchorType type, const engine::Vector2& extents);
    // The shift that brings the box into `screen` (x, y its lower-left corner; its right and top
    // edges at half its width and height); zero for an all-zero screen.
    static engine::Vector2 ShiftIntoScreen(const engine::Rect& box, const engine::Rect& screen);
    // The screen in the root's units from the pixel size, the scaler's reference and match.
    static engine::Rect ScreenRect(int width, int height, const engine::Vector2& reference, float match);

    const engine::Rect& screenRect() const { return m_ScreenRect; }

private:
    bool EnsureScreen();
    void BuildPlacements();

    engine::Ref<engine::Transform> m_Root;
    bool m_ScreenReady = false;
    engine::Rect m_ScreenRect;
    std::vector<AnchorData> m_Placements;
};

// Keeps rotated elements' lengths in step with its own size.
class AdjustRotateUIObj : public engine::Behaviour {
public:
    struct UIRotateObj {
        engine::Ref<engine::RectTransform> uiRt;
        engine::Vector2 initSize;
    };
    std::vector<UIRotateObj> horObjs;
    std::vector<UIRotateObj> verObjs;

    void Awake() override;
    void Update() override;

private:
    engine::Vector2 m_Recorded;
    engine::Ref<engine::RectTransform> m_Rect;
};

// Keeps a canvas scaler's width-or-height match fitted to the screen's shape.
class UpdateMatchWidthOrHeight : public engine::Behaviour {
public:
    void Update() override;
};

// Keeps its rectangle at a fixed aspect ratio, each time it is enabled.
class RectFixedScale : public engine::Behaviour {
public:
    engine::Vector2 StandSize;
    bool BaseOnWidth = true;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::RectTransform> m_Rect;
};

// Sizes its rectangle to the images and texts below it.
class PreferredAutoSize : public engine::Behaviour {
public:
    bool FindImage = false;
    bool FindText = false;
    engine::Vector2 DefaultSize;
    engine::Vector2 Offset;
    bool ApplyWidth = false;
    bool ApplyHeight = false;
    bool NeedUpdate = false;
    bool DelayUpdate = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void UpdateSize();
    void ForceUpdate();

private:
    void Collect();

    engine::Ref<engine::RectTransform> m_Rect;
    std::vector<engine::Ref<engine::Image>> m_Images;
    std::vector<engine::Ref<engine::Text>> m_Texts;
};

// Sizes its rectangle to its text.
class ResetWidth : public engine::Behaviour {
public:
    float m_Offset = 0.0f;
    float m_High = 30.0f;
    bool m_SetHeight = false;
    bool m_IsMutil = false;

    void Start() override;
    void Update() override;
    void UpdateSize();

private:
    engine::Ref<engine::RectTransform> m_Rect;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    engine::Ref<engine::Text> m_FirstText;
    engine::Ref<engine::Text> m_SizingText;
};

// Divides its rectangle into col × row cells of the grid layout on its object, on start.
class AutoLayoutGridView : public engine::Behaviour {
public:
    std::int32_t col = 0;
    std::int32_t row = 0;

    void Start() override;
};

// The engine's layout group and grid layout under the names panel templates use.
using MyLayoutGroup = engine::LayoutGroup;
class MyGridLayoutGroup : public engine::GridLayoutGroup {};

namespace ui {
void RegisterAdapterComponents();
}
