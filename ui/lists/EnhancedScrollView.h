#pragma once
// A carousel of scene objects: the children of the component's object stand at fixed places round
// a ring (as the scene lays them out); a pan or a script call moves every item one place round,
// each tweening to its neighbour's world position, world rotation and material colour. The place
// nearest the main camera is the centre, reported to the script when a slide starts and settles.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/InputManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "lua/Delegate.h"

enum class SlideType : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// The keys of a place's snapshot; the third also names the material colour that is read and tweened.
using StateKeys = std::array<std::string, 3>;
inline StateKeys DefaultStateKeys() { return {"position", "rotation", "_Color"}; }

// One item of the carousel: moves itself to the place of its left or right neighbour.
class ScrollViewItem : public engine::Behaviour {
public:
    struct Neighbor {
        engine::Ref<engine::GameObject> left;
        engine::Ref<engine::GameObject> right;
    };
    using StateValue = std::variant<engine::Vector3, engine::Quaternion, engine::Color>;

    // Left and Right take that neighbour; Up and Down repeat the last target (none: nothing moves).
    void StartMove(SlideType direction);

    Neighbor neighbor;
    engine::Ref<engine::GameObject> moveTarget;
    bool isMoving = false;
    std::map<std::string, StateValue> targetState;
    StateKeys stateKeys = DefaultStateKeys();
};

class EnhancedScrollView : public engine::Behaviour {
public:
    using CenterCallback = lua::Delegate<void(engine::GameObject*, bool, std::int32_t)>;
    using ClickCallback = lua::Delegate<void(engine::GameObject*)>;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void InitScroll(const std::vector<std::string>& names, std::int32_t index = 0);
    void StartSliding(SlideType direction);
    engine::GameObject* GetCenterObj();
    void SetPageGrayState(const std::string& childName, bool gray);
    void ShowColliders() { SetColliders(true); }
    void HideColliders() { SetColliders(false); }
    // Index of the item nearest the main camera (first of equals); -1 without items or camera.
    std::int32_t FindCenter();

    void SetCanSlide(bool value) { canSlide_ = value; }
    bool CanSlide() const { return canSlide_; }

    float dragOffset = 3.0f;
    std::vector<engine::Ref<ScrollViewItem>> scrollViewItems;
    bool isSliding = false;
    float playTime = 0.3f;
    std::int32_t centerIndex = -1;
    float slideElapsed = 0.0f;
    CenterCallback CenterFunc;
    ClickCallback ClickFunc;
    StateKeys stateKeys = DefaultStateKeys();
    std::shared_ptr<AppFramework::IGestureRecognizer> tapRecognizer;
    float tapMaxDuration = 0.5f;
    float tapMaxMove = 5.0f;
    std::shared_ptr<AppFramework::IGestureRecognizer> panRecognizer;
    bool isPanning = false;

private:
    void CenterOnIndex(std::int32_t index);
    void ReportCenter(bool settled);
    void SetColliders(bool on);
    void OnTap(AppFramework::IGestureRecognizer& tap);
    void OnPanComplete(AppFramework::IGestureRecognizer& pan);

    bool canSlide_ = false;
};
