#pragma once
// Entries on an arc of a circle, turned by dragging around its centre: the content rotates about
// its origin while each entry sits at a fixed angle on the circle. Only the visible arc and one
// entry before it have objects (copies of a template, destroyed when they leave). After a drag the
// angle glides to its target and, in the normal mode, springs back past either end.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "fx/Geometry.h"
#include "lua/Delegate.h"
#include "lua/LuaRef.h"

class UIRingWrapContent : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    enum class RingDirection { clockwise = 0, contraclockwise = 1 };
    enum class RingShowType { Normal = 0, Loop = 1 };

    using OnInitializeItem = lua::Delegate<void(engine::GameObject*, int)>;

    class ItemData {
    public:
        explicit ItemData(int index) : Index(index) {}
        ItemData(int index, engine::GameObject* obj) : Index(index), ItemObj(obj) {}
        void ReleaseItem();

        int Index = 0;
        engine::Ref<engine::GameObject> ItemObj;
        bool DirtyFlag = true;
    };

    OnInitializeItem onInitializeItem;
    lua::LuaFunction onInitializeItemLua;
    lua::LuaTable onInitializeItemLuaSelf;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::GameObject> m_ItemPrefab;
    float m_Radius = 10.0f;
    float m_ItemRadius = 10.0f;
    float m_StartAngle = 0.0f;
    float m_StartOffsetAngle = 0.0f;
    float m_EndOffsetAngle = 0.0f;
    float m_OneItemAngle = 0.0f;
    float m_ItemOffsetAngle = 0.0f;
    int m_ViewItemNum = 4;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    engine::Ref<engine::RectTransform> m_Viewport;
    engine::Ref<engine::RectTransform> viewRect;
    RingDirection direction = RingDirection::clockwise;
    RingShowType showType = RingShowType::Normal;
    int itemCount = 0;
    std::vector<ItemData> items;
    engine::Vector2 dragStartPoint;
    bool dragging = false;
    float currentAngle = 0.0f;
    float appliedAngle = 0.0f;
    float targetAngle = 0.0f;
    float angularVelocity = 0.0f;
    std::optional<AngleBounds> viewBounds;
    std::optional<AngleBounds> contentBounds;
    float dragStartAngle = 0.0f;
    engine::Vector2 referenceDirection{0.0f, 1.0f};

    float Radius() const { return m_Radius; }
    void SetRadius(float v) { m_Radius = v; }
    float ItemRadius() const { return m_ItemRadius; }
    void SetItemRadius(float v) { m_ItemRadius = v; }
    float StartAngle() const { return m_StartAngle; }
    void SetStartAngle(float v) { m_StartAngle = v; }
    float StartOffsetAngle() const { return m_StartOffsetAngle; }
    void SetStartOffsetAngle(float v) { m_StartOffsetAngle = v; }
    float EndOffsetAngle() const { return m_EndOffsetAngle; }
    void SetEndOffsetAngle(float v) { m_EndOffsetAngle = v; }
    float OneItemAngle() const { return m_OneItemAngle; }
    void SetOneItemAngle(float v) { m_OneItemAngle = v; }
    float ItemOffsetAngle() const { return m_ItemOffsetAngle; }
    void SetItemOffsetAngle(float v) { m_ItemOffsetAngle = v; }
    int ViewItemNum() const { return m_ViewItemNum; }
    void SetViewItemNum(int v) { m_ViewItemNum = v; }

    void InitItem(int count);
    void ReCreateAll();
    void AddItem();
    void DelItem(int index);
    void RemoveItem(int index);
    void ClearItems();
    void UpdateItemData(int n, const lua::LuaFunction& callback);
    void UpdateItemPostion();
    void SetShowType(RingShowType type) { showType = type; }
    void SetDirection(RingDirection d) { direction = d; }
    void SetDirtyCaching();

    // The unsigned angle in radians between v and the reference direction; 0 for a zero vector.
    float AngleOf(engine::Vector2 v) const;

    void LateUpdate() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    float Pitch() const { return m_OneItemAngle + m_ItemOffsetAngle; }
    float Arc(int n) const { return m_OneItemAngle * static_cast<float>(n) + m_ItemOffsetAngle * static_cast<float>(n - 1); }
    void Bounds();
    void ClampBounds();
    int FirstIndex() const;
    void Window(int first);
    // False when the initialiser changed the ring under the caller.
    bool Show(int i);
    void Initialise(engine::GameObject* obj, int index);
    bool ToViewPoint(const engine::PointerEventData& eventData, engine::Vector2 screen, engine::Vector2& out) const;
    engine::RectTransform* ViewRect();

    int shownLo_ = 0;
    int shownHi_ = 0;
    // Counts record edits and window walks: a script callback may make one while a walk runs.
    unsigned edits_ = 0;
};
