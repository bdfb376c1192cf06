/*
 * Turns a ring of child pages by moving every page to the pose and colour of its left or right
 * neighbour. InitScroll finds the pages by name, links the ring and allows sliding; until it
 * succeeds, slides are refused. A finished pan or a direct call then reaches StartSliding, which
 * sets each ScrollViewItem moving, while Update times the slide and reports the page that has
 * settled. The centre is worked out anew from distances to the main camera whenever it is needed,
 * and a tap counts only when its nearest hit is that page.
 */
#include "ui/lists/EnhancedScrollView.h"

#include <algorithm>

#include "core/DelayLuaFun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "fx/Geometry.h"

namespace {

// The view times a slide with its own playTime, and an item ignores new moves until this time is
// over, so the two durations belong together.
constexpr float kMoveSeconds = 0.3f;
constexpr float kTapRayLength = 1000.0f;

// Gives null when the object, its renderer or the material is absent, and callers then skip the
// colour. The material is shared, so a write shows on every renderer that uses it.
engine::Material* SharedMaterialOf(const engine::GameObject* go) {
    auto* renderer = go != nullptr ? go->GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

// A place's pose and colour, as the items exchange them.
struct Snapshot {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Color color;
};

// Reads the world pose, so pages under different parents can still trade places. Without a
// material the colour keeps its default.
Snapshot Take(const engine::GameObject* go, const std::string& colorKey) {
    Snapshot s;
    s.position = go->transform()->position();
    s.rotation = go->transform()->rotation();
    if (engine::Material* m = SharedMaterialOf(go)) s.color = m->GetColor(colorKey);
    return s;
}

void Give(engine::GameObject* go, const Snapshot& s, const std::string& colorKey) {
    go->transform()->SetPosition(s.position);
    go->transform()->SetRotation(s.rotation);
    if (engine::Material* m = SharedMaterialOf(go)) m->SetColor(colorKey, s.color);
}

}  // namespace

void ScrollViewItem::StartMove(SlideType direction) {
    // A second call during a move is ignored; restarting would take a half-way pose as the
    // starting place.
    if (isMoving) return;
    if (direction == SlideType::Right) {
        moveTarget = neighbor.right;
    } else if (direction == SlideType::Left) {
        moveTarget = neighbor.left;
    }
    engine::GameObject* target = moveTarget.get();
    if (target == nullptr) return;

    const std::string& colorKey = stateKeys[2];
    // The neighbour is set moving in the same round of calls, so its place is copied now.
    // Following the live object would chase a moving target.
    const Snapshot to = Take(target, colorKey);
    targetState.clear();
    targetState[stateKeys[0]] = to.position;
    targetState[stateKeys[1]] = to.rotation;
    targetState[stateKeys[2]] = to.color;
    isMoving = true;

    engine::Transform* t = transform();
    auto position = engine::Tweens::Position(t, to.position, kMoveSeconds);
    position->From(t->position());
    position->SetEase(engine::TweenEase::Linear)->Start();
    auto rotation = engine::Tweens::Rotation(t, to.rotation, kMoveSeconds);
    rotation->From(t->rotation());
    rotation->SetEase(engine::TweenEase::Linear)->Start();

    // The colour goes through the shared material, found again at each write: a renderer that is
    // gone takes no writes, and the completion still ends the move.
    engine::Ref<engine::GameObject> self(gameObject());
    auto color = engine::MakeTween<engine::ColorTween, engine::Color>(
        nullptr,
        [self, colorKey](const engine::Color& c) {
            if (engine::Material* m = SharedMaterialOf(self.get())) m->SetColor(colorKey, c);
        },
        to.color, kMoveSeconds);
    engine::Material* own = SharedMaterialOf(gameObject());
    // Without a material the tween runs from the target colour to itself, so it still takes its
    // full time and ends the move.
    color->From(own != nullptr ? own->GetColor(colorKey) : to.color);
    engine::Ref<ScrollViewItem> item(this);
    // Only the colour tween clears the flag, as all three last equally long. The reference yields
    // null if the item is destroyed before then.
    color->SetEase(engine::TweenEase::Linear)->OnComplete([item] {
        if (ScrollViewItem* i = item.get()) i->isMoving = false;
    });
    color->Start();
}

void EnhancedScrollView::OnEnable() {
    isPanning = false;
    AppFramework::IGestureHub* hub = AppFramework::InputManager::Hub();
    if (hub == nullptr) return;  // no gestures installed: the carousel only slides when told
    // The event handlers hold this reference instead of the raw pointer, so an event that arrives
    // after the component is gone does nothing.
    engine::Ref<EnhancedScrollView> self(this);
    if (!tapRecognizer) {
        tapRecognizer = hub->CreateTap(tapMaxDuration, tapMaxMove);
        tapRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer* tap) {
            if (EnhancedScrollView* view = self.get(); view != nullptr && tap != nullptr) view->OnTap(*tap);
        });
        hub->addGestureRecognizer(tapRecognizer);
    }
    if (!panRecognizer) {
        panRecognizer = hub->CreatePan(0.5f);
        panRecognizer->gestureRecognizedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
            // Marks the drag so that OnTap ignores a tap reported before the pan completes.
            if (EnhancedScrollView* view = self.get()) view->isPanning = true;
        });
        panRecognizer->gestureCompleteEvent.Subscribe([self](AppFramework::IGestureRecognizer* pan) {
            if (EnhancedScrollView* view = self.get(); view != nullptr && pan != nullptr) view->OnPanComplete(*pan);
        });
        panRecognizer->SetMinDistanceToPanCm(dragOffset);
        hub->addGestureRecognizer(panRecognizer);
    }
}

void EnhancedScrollView::OnDisable() {
    isPanning = false;
    if (AppFramework::IGestureHub* hub = AppFramework::InputManager::Hub()) {
        if (tapRecognizer) hub->removeGestureRecognizer(tapRecognizer);
        if (panRecognizer) hub->removeGestureRecognizer(panRecognizer);
    }
    // Dropping the recognizers makes the next OnEnable build new ones with the limits set by then.
    tapRecognizer.reset();
    panRecognizer.reset();
}

void EnhancedScrollView::OnDestroy() {
    canSlide_ = false;
    scrollViewItems.clear();
    // The script's callbacks go with the component.
    CenterFunc = {};
    ClickFunc = {};
}

void EnhancedScrollView::Update() {
    if (!isSliding) return;
    // Unscaled time, so a paused or slowed time scale does not hold back the final report.
    slideElapsed += engine::Time::unscaledDeltaTime();
    if (slideElapsed > playTime) {
        // Cleared before the report, so the callback may start the next slide itself.
        isSliding = false;
        if (CenterFunc) ReportCenter(true);
    }
}

// Stores and returns the index of the live page nearest to the main camera, or -1 when there is no
// camera or no live page. At equal distance the lower index wins.
std::int32_t EnhancedScrollView::FindCenter() {
    centerIndex = -1;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return centerIndex;
    const engine::Vector3 eye = camera->transform()->position();
    float nearest = 0.0f;
    for (std::size_t i = 0; i < scrollViewItems.size(); ++i) {
        ScrollViewItem* item = scrollViewItems[i].get();
        if (item == nullptr) continue;
        const float d = engine::Vector3::Distance(item->transform()->position(), eye);
        if (centerIndex == -1 || d < nearest) {
            nearest = d;
            centerIndex = static_cast<std::int32_t>(i);
        }
    }
    return centerIndex;
}

engine::GameObject* EnhancedScrollView::GetCenterObj() {
    if (FindCenter() == -1) return nullptr;
    return scrollViewItems[static_cast<std::size_t>(centerIndex)]->gameObject();
}

void EnhancedScrollView::ReportCenter(bool settled) {
    engine::GameObject* center = GetCenterObj();
    // The callback may replace or clear CenterFunc while it runs, so a copy is called.
    // GetCenterObj comes first because it refreshes centerIndex, which is passed along.
    CenterCallback call = CenterFunc;
    call(center, settled, centerIndex);
}

void EnhancedScrollView::InitScroll(const std::vector<std::string>& names, std::int32_t index) {
    canSlide_ = false;
    // The list is reused only if every page is alive and the names match in order; otherwise it is
    // rebuilt from the children.
    bool same = scrollViewItems.size() == names.size();
    for (std::size_t i = 0; same && i < names.size(); ++i) {
        ScrollViewItem* item = scrollViewItems[i].get();
        same = item != nullptr && item->gameObject()->name() == names[i];
    }
    if (!same) {
        scrollViewItems.clear();
        for (const auto& name : names) {
            engine::Transform* child = transform()->Find(name);
            if (child == nullptr) return;  // slides stay refused until a later call finds every page
            auto* item = child->gameObject()->GetComponent<ScrollViewItem>();
            if (item == nullptr) item = child->gameObject()->AddComponent<ScrollViewItem>();
            scrollViewItems.emplace_back(item);
        }
    }
    const std::size_t n = scrollViewItems.size();
    for (std::size_t i = 0; i < n; ++i) {
        ScrollViewItem* item = scrollViewItems[i].get();
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. With
        // three pages, page 0 gets page 2 on the left and page 1 on the right; a single page is
        // its own neighbour.
        item->neighbor.left = scrollViewItems[(i + n - 1) % n]->gameObject();
        item->neighbor.right = scrollViewItems[(i + 1) % n]->gameObject();
    }
    canSlide_ = true;
    CenterOnIndex(index);
}

// Rotates the poses and colours at once, without tweens, until the wanted page holds the central
// place. The order of the list does not change.
void EnhancedScrollView::CenterOnIndex(std::int32_t index) {
    const auto n = static_cast<std::int32_t>(scrollViewItems.size());
    // An index outside the ring has no place to take: nothing moves.
    if (index < 0 || index >= n) return;
    const std::int32_t c = FindCenter();
    if (c == -1) return;
    const std::int32_t d = c - index;
    const std::string& colorKey = stateKeys[2];
    std::vector<Snapshot> places;
    places.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        // The second remainder brings negative values back into range. With 5 pages, centre 0 and
        // index 3, d is -3: page 3 takes the place of page 0, and page 0 that of page 2.
        const std::int32_t from = ((i + d) % n + n) % n;
        places.push_back(Take(scrollViewItems[static_cast<std::size_t>(from)]->gameObject(), colorKey));
    }
    // Written only after every place has been read; otherwise later pages would copy places
    // already overwritten.
    for (std::int32_t i = 0; i < n; ++i) {
        Give(scrollViewItems[static_cast<std::size_t>(i)]->gameObject(), places[static_cast<std::size_t>(i)], colorKey);
    }
}

void EnhancedScrollView::StartSliding(SlideType direction) {
    if (!canSlide_ || isSliding) return;
    slideElapsed = 0.0f;
    // Reported before any page moves, so the callback receives the page that is being left.
    if (CenterFunc) ReportCenter(false);
    // A callback may have changed the list; walk a copy.
    const auto items = scrollViewItems;
    for (const auto& item : items) {
        if (ScrollViewItem* i = item.get()) i->StartMove(direction);
    }
    isSliding = true;
}

// Looks the page up by name among the children, not in the list, so it also works before
// InitScroll.
void EnhancedScrollView::SetPageGrayState(const std::string& childName, bool gray) {
    engine::Transform* child = transform()->Find(childName);
    if (child == nullptr) return;
    if (engine::Material* m = SharedMaterialOf(child->gameObject())) m->SetFloat("_Gray", gray ? 1.0f : 0.0f);
}

void EnhancedScrollView::SetColliders(bool on) {
    for (const auto& item : scrollViewItems) {
        ScrollViewItem* i = item.get();
        auto* collider = i != nullptr ? i->gameObject()->GetComponent<engine::Collider>() : nullptr;
        if (collider != nullptr) collider->SetEnabled(on);
    }
}

void EnhancedScrollView::OnPanComplete(AppFramework::IGestureRecognizer& pan) {
    // Cleared before the UI check, so a pan that ends on the UI does not leave taps blocked.
    isPanning = false;
    if (pan.isOnUI) return;
    // Only horizontal travel counts: from x 300 to 420 slides right, and no travel at all slides
    // left.
    StartSliding(pan.endPoint().x - pan.startPoint().x > 0.0f ? SlideType::Right : SlideType::Left);
}

void EnhancedScrollView::OnTap(AppFramework::IGestureRecognizer& tap) {
    if (DelayLuaFun::IsInCountDown()) return;
    // The countdown restarts before the other checks, so even a tap that is then ignored delays
    // the next one.
    DelayLuaFun::SetNow();
    if (tap.isOnUI || isPanning) return;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Vector2 at = tap.touchLocation();
    auto hits = engine::Physics::RaycastAll(camera->ScreenPointToRay({at.x, at.y, 0.0f}), kTapRayLength,
                                            engine::Physics::AllLayers);
    if (hits.empty()) return;
    // The first hit is taken as the nearest below, so the order has to be settled here.
    std::sort(hits.begin(), hits.end(), RayHitComparer::Comparer());
    engine::GameObject* center = GetCenterObj();
    if (center == nullptr) return;
    engine::Transform* nearest = hits.front().transform();
    // Compared by name, not by identity. Any other collider in front of the centre page takes the
    // hit and the click is dropped.
    if (nearest != nullptr && nearest->gameObject()->name() == center->name() && ClickFunc) {
        ClickCallback call = ClickFunc;
        call(center);
    }
}
