#pragma once
// The native pieces of the scripted tutorial: the guide panel's component, its full-screen mask
// with a hole, the click forwarder it points at the target, and a yaw-only look-at.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// Hands a click on its object to one target's own click handlers and reports when one took it.
class EventForward : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> Target;
    std::function<void()> SuccessAction;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// The side of the target on which the guide's arrow stands.
enum class ElementSide : std::int32_t {
    Top = 0, RightTop = 1, Right = 2, RightBottom = 3, Bottom = 4, LeftBottom = 5, Left = 6, LeftTop = 7
};

// A full-screen graphic with a rectangular hole that can let pointer events through the hole.
class HollowOutMask : public engine::MaskableGraphic, public engine::ICanvasRaycastFilter {
public:
    static constexpr float Sqrt2 = 1.41421353816986f;

    bool IsHollowEvent = false;

    void SetTarget(engine::RectTransform* target);
    engine::RectTransform* target() const;
    void Update() override;
    bool IsRaycastLocationValid(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) const override;

    const engine::Vector2& innerMin() const { return m_InnerMin; }
    const engine::Vector2& innerMax() const { return m_InnerMax; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void RefreshView();
    void SetHole(const engine::Vector2& min, const engine::Vector2& max);

    engine::Ref<engine::RectTransform> m_Target;
    bool m_bAutoRefresh = false;
    engine::Vector2 m_InnerMin;
    engine::Vector2 m_InnerMax;
};

class TutorialHelper : public engine::Behaviour {
public:
    lua::LuaFunction FindAction;
    lua::LuaFunction AnyClickAction;
    lua::LuaFunction EventAction;

    static constexpr float m_retryWait = 0.025f;

    engine::Ref<engine::RectTransform> m_transProxy;
    engine::Ref<engine::RectTransform> m_transBlock;
    engine::Ref<HollowOutMask> m_hollowMask;
    engine::Ref<EventForward> m_forward;
    engine::Ref<engine::Transform> m_arrowParent;
    engine::Vector2 m_arrowOffset{35.0f, 25.0f};

    void FindGameObject(const std::string& path, float waitTime, float timeout, bool ignoreActive);
    void SetTarget(engine::RectTransform* target, bool hollowEvent);
    void ArrowFollow(ElementSide side);
    void ReleaseFollow();
    void ForwardEvent(engine::GameObject* target);
    void CoypBatch(const std::vector<std::string>& names, engine::Transform* parent);
    void Wait(float seconds, lua::LuaFunction function);

    void Update() override;

    // The arrow's offset from the proxy's centre on that side, for the proxy's half-size.
    static engine::Vector2 ArrowOffset(ElementSide side, const engine::Vector2& extents, const engine::Vector2& gap);

    const std::string& targetPath() const { return m_targetPath; }
    engine::RectTransform* currentTarget() const { return m_target.get(); }
    bool following() const { return m_following; }
    bool sameRoot() const { return m_sameRoot; }

private:
    engine::Routine Search(float waitTime, float timeout, bool ignoreActive);
    engine::Routine WaitThenCall(float seconds, lua::LuaFunction function);
    // Counts one try off the time-out; true (FindAction told) when it has run out.
    bool CountDown(bool hasTimeout, float& timeout);
    void RefreshTarget(bool positionOnly);
    void FireForwarded();

    std::string m_targetPath;
    bool m_sameRoot = false;
    ElementSide m_arrowSide = ElementSide::Top;
    engine::Ref<engine::RectTransform> m_target;
    bool m_following = false;
    bool m_pressed = false;
    bool m_refreshScheduled = false;
    float m_nextRefresh = 0.0f;
};

// Keeps its object turned about the vertical axis towards a target found by path.
class TutorialLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;

    void LookAt(const std::string& path);
    void StopLookAt();
    void ResetTransform();
    void Update() override;
    bool looking() const { return m_looking; }

private:
    bool m_looking = false;
};

namespace ui {
void RegisterTutorialComponents();
}
