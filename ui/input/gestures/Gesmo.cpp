/*
 * Turns the engine's touches into per-finger records once a frame and passes them through a list
 * of gesture recognizers, highest zIndex first. Each recognizer sorts the shared list by phase
 * into its begin, move and end handlers, and may remove began touches so that later ones in the
 * list miss them. A subclass reports progress through setState, which fires its event and clears
 * its tracking when the gesture is over. The hub owns the records and recognizers hold bare
 * pointers to them, so records must stay in place while the hub lives. Rectangles and distances
 * scale from a design resolution to the real screen, and that scale also lives in the hub.
 */
#include "ui/input/gestures/Gesmo.h"

#include <algorithm>
#include <charconv>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"

namespace {

// a / b, or 0 when b is 0: a degenerate frame or screen gives no NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

std::string GesmoFloatText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

// ---- GesmoTouch

GesmoTouch* GesmoTouch::populateWithTouch(const engine::Touch& touch) {
    position = touch.position;
    deltaPosition = touch.deltaPosition;
    deltaTime = touch.deltaTime;
    tapCount = touch.tapCount;
    // startPosition is written only on Began and survives the later refills of the same record,
    // which is what lets startTouchLocation compare a moving finger with where it went down.
    if (touch.phase == engine::TouchPhase::Began) startPosition = position;
    phase = touch.phase == engine::TouchPhase::Canceled ? engine::TouchPhase::Ended : touch.phase;
    return this;
}

std::string GesmoTouch::ToString() const {
    // The :: is needed: inside the class the member ToString hides the free functions of that
    // name.
    return "[GesmoTouch] fingerId: " + std::to_string(fingerId) + ", phase: " + ::ToString(phase) +
           ", position: " + position.ToString();
}

const char* ToString(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return "Began";
        case engine::TouchPhase::Moved: return "Moved";
        case engine::TouchPhase::Stationary: return "Stationary";
        case engine::TouchPhase::Ended: return "Ended";
        case engine::TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "";
}

const char* ToString(GesmoGestureRecognizerState state) {
    switch (state) {
        case GesmoGestureRecognizerState::Possible: return "Possible";
        case GesmoGestureRecognizerState::Began: return "Began";
        case GesmoGestureRecognizerState::FailedOrEnded: return "FailedOrEnded";
        case GesmoGestureRecognizerState::RecognizedAndStillRecognizing: return "RecognizedAndStillRecognizing";
        case GesmoGestureRecognizerState::Recognized: return "Recognized";
    }
    return "";
}

// ---- GesmoRect

GesmoRect::GesmoRect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {
    // Asking for the scale creates the hub if there is none yet. The rectangle keeps the scale of
    // this moment; a later change of resolution does not move it.
    const engine::Vector2 scale = Gesmo::instance()->runtimeScaleModifier();
    x *= scale.x;
    width *= scale.x;
    y *= scale.y;
    height *= scale.y;
}

// Size and centre are both in design units, because the delegated constructor scales the result.
// At scale 2, width 100 around x 160 gives x 110, stored as 220 with width 200, so the centre is
// at pixel 320.
GesmoRect::GesmoRect(float width_, float height_, engine::Vector2 c)
    : GesmoRect(c.x - width_ * 0.5f, c.y - height_ * 0.5f, width_, height_) {}

bool GesmoRect::contains(engine::Vector2 p) const {
    return x <= p.x && p.x <= x + width && y <= p.y && p.y <= y + height;
}

GesmoRect GesmoRect::copyWithExpansion(float xExpansion, float yExpansion) const {
    const engine::Vector2 scale = Gesmo::instance()->runtimeScaleModifier();
    const float ex = xExpansion * scale.x, ey = yExpansion * scale.y;
    // The edges are already in pixels, so the Unscaled constructor is used; the public one would
    // scale them a second time. At scale 2, x 220 and width 200 expanded by 10 become x 200 and
    // width 240.
    return GesmoRect(Unscaled{}, x - ex, y - ey, width + 2.0f * ex, height + 2.0f * ey);
}

std::string GesmoRect::ToString() const {
    return "GesmoRect: x: " + GesmoFloatText(x) + ", xMax: " + GesmoFloatText(xMax()) + ", y: " + GesmoFloatText(y) +
           ", yMax: " + GesmoFloatText(yMax()) + ", width: " + GesmoFloatText(width) + ", height: " + GesmoFloatText(height) +
           ", center: " + center().ToString();
}

// ---- GesmoAbstractGestureRecognizer

std::vector<std::string>& GesmoAbstractGestureRecognizer::excludedNames() {
    // One list for the whole process: a name added through one recognizer is excluded for all of
    // them.
    static std::vector<std::string> names;
    return names;
}

void GesmoAbstractGestureRecognizer::setState(State value) {
    state_ = value;
    // The event fires before the reset, so handlers can still read touchLocation and the tracked
    // touches of the finished gesture. The next test reads state_ rather than value because a
    // handler may call setState itself.
    if (value == State::RecognizedAndStillRecognizing || value == State::Recognized) fireRecognizedEvent();
    // A handler may have moved the state on.
    if (state_ == State::Recognized || state_ == State::FailedOrEnded) reset();
}

void GesmoAbstractGestureRecognizer::reset() {
    state_ = State::Possible;
    trackingTouches.clear();
}

engine::Vector2 GesmoAbstractGestureRecognizer::touchLocation() const {
    // With nothing tracked the result is a default vector, which also avoids dividing by zero.
    // Otherwise it is the mean: fingers at (100, 200) and (300, 400) give (200, 300).
    if (trackingTouches.empty()) return {};
    engine::Vector2 sum;
    for (const GesmoTouch* t : trackingTouches) sum += t->position;
    return sum / static_cast<float>(trackingTouches.size());
}

engine::Vector2 GesmoAbstractGestureRecognizer::startTouchLocation() const {
    if (trackingTouches.empty()) return {};
    engine::Vector2 sum;
    for (const GesmoTouch* t : trackingTouches) sum += t->startPosition;
    return sum / static_cast<float>(trackingTouches.size());
}

int GesmoAbstractGestureRecognizer::CompareTo(const GesmoAbstractGestureRecognizer& other) const {
    // zIndex is unsigned, so subtracting to compare would wrap round for a lower value.
    return zIndex < other.zIndex ? -1 : (zIndex > other.zIndex ? 1 : 0);
}

void GesmoAbstractGestureRecognizer::AddExcludeUIModuleList(const std::string& name) {
    auto& names = excludedNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::string GesmoAbstractGestureRecognizer::baseText() const {
    return std::string("[") + typeName() + "] state: " + ::ToString(state_);
}

std::string GesmoAbstractGestureRecognizer::ToString() const {
    return baseText() + ", location: " + touchLocation().ToString() + ", zIndex: " + std::to_string(zIndex);
}

// Returning false means no touch was taken on, so a recognizer that does not override this leaves
// the began touches to the others.
bool GesmoAbstractGestureRecognizer::touchesBegan(const std::vector<GesmoTouch*>&) { return false; }
void GesmoAbstractGestureRecognizer::touchesMoved(const std::vector<GesmoTouch*>&) {}
void GesmoAbstractGestureRecognizer::touchesEnded(const std::vector<GesmoTouch*>&) {}

bool GesmoAbstractGestureRecognizer::isTrackingTouch(const GesmoTouch* touch) const {
    return std::find(trackingTouches.begin(), trackingTouches.end(), touch) != trackingTouches.end();
}

void GesmoAbstractGestureRecognizer::stopTrackingTouch(const GesmoTouch* touch) {
    auto it = std::find(trackingTouches.begin(), trackingTouches.end(), touch);
    if (it != trackingTouches.end()) trackingTouches.erase(it);
}

bool GesmoAbstractGestureRecognizer::isTouchWithinBoundaryFrame(const GesmoTouch* touch) const {
    return !boundaryFrame || boundaryFrame->contains(touch->position);
}

// Selects by tracking, not by phase: when one of two tracked fingers moves, the handler also
// receives the resting one. Handlers that care must check each touch's phase.
bool GesmoAbstractGestureRecognizer::populateSubsetOfTouchesBeingTracked(const std::vector<GesmoTouch*>& touches) {
    subsetOfTouchesBeingTracked.clear();
    for (GesmoTouch* t : touches) {
        if (alwaysSendTouchesMoved || isTrackingTouch(t)) subsetOfTouchesBeingTracked.push_back(t);
    }
    return !subsetOfTouchesBeingTracked.empty();
}

void GesmoAbstractGestureRecognizer::recognizeTouches(std::vector<GesmoTouch*>& touches) {
    // setState drops back to Possible after a final state, so the two state tests hold only while
    // its event is still being fired.
    if (!enabled || state_ == State::FailedOrEnded || state_ == State::Recognized) return;
    // These flags limit each handler to one call per pass, since a single call already receives
    // the whole group of touches.
    sentTouchesBegan = sentTouchesMoved = sentTouchesEnded = false;
    // Runs from the back because began touches may be erased from the list on the way.
    for (int i = static_cast<int>(touches.size()) - 1; i >= 0; --i) {
        GesmoTouch* touch = touches[static_cast<size_t>(i)];
        switch (touch->phase) {
            case engine::TouchPhase::Stationary:
                if (!MoveIsCheckStationary) break;
                [[fallthrough]];
            case engine::TouchPhase::Moved:
                if (!sentTouchesMoved && populateSubsetOfTouchesBeingTracked(touches)) {
                    touchesMoved(subsetOfTouchesBeingTracked);
                    sentTouchesMoved = true;
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (!sentTouchesEnded && populateSubsetOfTouchesBeingTracked(touches)) {
                    touchesEnded(subsetOfTouchesBeingTracked);
                    sentTouchesEnded = true;
                }
                break;
            case engine::TouchPhase::Began:
                if (sentTouchesBegan || !isTouchWithinBoundaryFrame(touch)) break;
                // The UI check comes before touchesBegan so that the subclass can already consult
                // its result when deciding whether to take the touch.
                checkTouchesOverUI();
                // A zIndex of 0 never removes touches. Removal lasts for this frame only: the
                // finger is back in the list when it moves, but recognizers that do not track it
                // filter it out unless alwaysSendTouchesMoved is set.
                if (touchesBegan(touches) && zIndex != 0) {
                    // The began touches are this recognizer's: lower ones never see them begin.
                    int removed = 0;
                    for (int j = static_cast<int>(touches.size()) - 1; j >= 0; --j) {
                        if (touches[static_cast<size_t>(j)]->phase != engine::TouchPhase::Began) continue;
                        touches.erase(touches.begin() + j);
                        ++removed;
                    }
                    // Makes up for the shortened list, leaving one step for the loop's own
                    // decrement. With a moved touch followed by two began ones, i goes from 2 to
                    // 1, then to 0, the moved touch; unadjusted, the next read would be index 1 of
                    // a one-element list.
                    if (removed > 0) i = i - removed + 1;
                }
                sentTouchesBegan = true;
                break;
        }
    }
}

void GesmoAbstractGestureRecognizer::checkTouchesOverUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system the results of the previous check stay as they were.
    if (events == nullptr) return;
    isOnUI = false;
    isOnUI_Obj = nullptr;
    engine::Vector2 pointer;
    if (engine::Input::touchSupported()) {
        const int count = engine::Input::touchCount();
        bool over = false;
        // Reads the engine's touches, not the hub's list, so a finger the hub skips can count as
        // well. The first one over the UI supplies the position to look up.
        for (int i = 0; i < count && !over; ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            if (events->IsPointerOverGameObject(t.fingerId)) {
                over = true;
                pointer = t.position;
            }
        }
        if (!over) return;
    } else {
        if (!events->IsPointerOverGameObject()) return;
        const engine::Vector3 mouse = engine::Input::mousePosition();
        pointer = {mouse.x, mouse.y};
    }
    findUIObjectUnderPointer(pointer);
    // Set even when the lookup finds no object, for example because the hit belongs to an excluded
    // module.
    isOnUI = true;
}

// The caller must have checked that an event system exists; it is dereferenced here without a
// test.
void GesmoAbstractGestureRecognizer::findUIObjectUnderPointer(engine::Vector2 position) {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::PointerEventData pointer(events);
    pointer.position = position;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    // The selected object wins over whatever the raycast hit.
    isOnUI_Obj = events->currentSelectedGameObject();
    if (isOnUI_Obj || hits.empty()) return;
    const engine::RaycastResult& first = hits.front();
    if (!first.gameObject) return;
    if (const engine::BaseRaycaster* module = first.module.get()) {
        const auto& names = excludedNames();
        // Only the first hit is considered. If its raycaster's object is on the excluded list, the
        // result stays empty instead of moving on to the next hit.
        if (std::find(names.begin(), names.end(), module->gameObject()->name()) != names.end()) return;
    }
    isOnUI_Obj = first.gameObject;
}

// ---- Gesmo

Gesmo* Gesmo::existing() { return instance_.get(); }

Gesmo* Gesmo::instance() {
    if (Gesmo* alive = instance_.get()) return alive;
    // A hub already placed in the scene is adopted before a new one is made.
    Gesmo* hub = engine::Object::FindObjectOfType<Gesmo>();
    if (hub == nullptr) {
        engine::GameObject* host = engine::GameObject::Create("Gesmo");
        hub = host->AddComponent<Gesmo>();
        engine::Object::DontDestroyOnLoad(host);
    }
    instance_ = hub;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        const auto cameras = engine::Camera::allCameras();
        if (!cameras.empty()) camera = cameras.front();
    }
    if (camera != nullptr) {
        if (camera->orthographic()) hub->setupPixelsToOrbitUnitsMultiplierWithCamera(camera);
        else hub->pixelsToOrbitUnitsMultiplier_ = {1.0f, 1.0f};
    }
    // Past the early return above, this runs only when a hub is first found. A later change of
    // screen size or of autoScaleRectsAndDistances takes effect at the next
    // SetDesignTimeResolution.
    hub->recomputeRuntimeModifiers();
    return hub;
}

void Gesmo::Awake() {
    recognizers_.reserve(5);
    // Finger ids 0 and 1 are followed unless a caller raises the limit.
    SetMaxTouchesToProcess(2);
}

void Gesmo::SetMaxTouchesToProcess(int count) {
    count = std::max(count, 0);
    // Records only ever grow, so recognizers that still track a finger keep a live record.
    while (static_cast<int>(touchCache.size()) < count) {
        // The index equals the finger id. Records are held by pointer, so their addresses survive
        // when the vector grows. Going from 5 to 2 keeps five records but refills only ids 0 and
        // 1.
        touchCache.push_back(std::make_unique<GesmoTouch>(static_cast<int>(touchCache.size())));
    }
    maxTouches_ = count;
    liveTouches.reserve(touchCache.size());
}

void Gesmo::SetDesignTimeResolution(engine::Vector2 resolution) {
    designTimeResolution_ = resolution;
    recomputeRuntimeModifiers();
}

void Gesmo::recomputeRuntimeModifiers() {
    if (!autoScaleRectsAndDistances) {
        runtimeScaleModifier_ = {1.0f, 1.0f};
        runtimeDistanceModifier_ = 1.0f;
        return;
    }
    // A 640 by 720 screen against a 320 by 180 design gives scales 2 and 4, and a distance factor
    // of 3.
    runtimeScaleModifier_ = {SafeDivide(static_cast<float>(engine::Screen::width()), designTimeResolution_.x),
                             SafeDivide(static_cast<float>(engine::Screen::height()), designTimeResolution_.y)};
    runtimeDistanceModifier_ = (runtimeScaleModifier_.x + runtimeScaleModifier_.y) * 0.5f;
}

void Gesmo::setupPixelsToOrbitUnitsMultiplierWithCamera(const engine::Camera* camera) {
    if (camera == nullptr || !camera->orthographic()) {
        engine::Debug::LogError("Attempting to setup orbit pixel-to-units modifier with a non-orthographic camera");
        return;
    }
    // orthographicSize is half the visible height. Size 5 with aspect 2 shows 20 by 10 units; on
    // 1000 by 500 pixels that is 0.02 units per pixel on both axes.
    const float height = 2.0f * camera->orthographicSize();
    const float width = height * camera->aspect();
    pixelsToOrbitUnitsMultiplier_ = {SafeDivide(width, static_cast<float>(engine::Screen::width())),
                                     SafeDivide(height, static_cast<float>(engine::Screen::height()))};
}

float Gesmo::ScreenPixelsPerCm() const {
    const float dpi = engine::Screen::dpi();
    // A dpi of 0 means the platform does not know it, so 160 stands in. At 254 dpi the result is
    // 100 pixels per centimetre.
    return (dpi == 0.0f ? 160.0f : dpi) / CentimetersPerInch;
}

void Gesmo::addGestureRecognizer(const std::shared_ptr<GesmoAbstractGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    Gesmo* hub = instance();
    hub->recognizers_.push_back(recognizer);
    // Zero is the lowest priority, so appending keeps the list in order. zIndex is read only when
    // sorting, so set it before adding; recognizers with equal values have no guaranteed order.
    if (recognizer->zIndex == 0) return;
    // Highest zIndex first.
    std::sort(hub->recognizers_.begin(), hub->recognizers_.end(),
              [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    std::reverse(hub->recognizers_.begin(), hub->recognizers_.end());
}

void Gesmo::removeGestureRecognizer(const std::shared_ptr<GesmoAbstractGestureRecognizer>& recognizer) {
    // Uses existing() so that a removal during teardown does not create a new hub.
    Gesmo* hub = existing();
    if (hub == nullptr) return;
    auto& list = hub->recognizers_;
    auto it = std::find(list.begin(), list.end(), recognizer);
    if (it == list.end()) {
        engine::Debug::LogError("Trying to remove gesture recognizer that has not been added: " +
                                (recognizer ? recognizer->ToString() : std::string()));
        return;
    }
    // Reset comes before erase because the argument may refer to the list's own element, which
    // erase overwrites.
    recognizer->reset();
    list.erase(it);
}

void Gesmo::removeAllGestureRecognizers() {
    if (Gesmo* hub = existing()) hub->recognizers_.clear();
}

void Gesmo::updateTouches() {
    // For callers that drive the pass themselves with shouldAutoUpdateTouches off; with it on,
    // this adds a second pass in the frame.
    if (Gesmo* hub = existing()) hub->internalUpdateTouches();
}

void Gesmo::LateUpdate() {
    if (shouldAutoUpdateTouches) internalUpdateTouches();
}

void Gesmo::OnApplicationQuit() {
    // Cleared first, so existing() returns null and removals during shutdown return early.
    instance_ = nullptr;
    engine::Object::Destroy(gameObject());
}

void Gesmo::OnDestroy() {
    for (const auto& recognizer : recognizers_) recognizer->reset();
}

void Gesmo::internalUpdateTouches() {
    const int count = engine::Input::touchCount();
    if (count == 0) {
        // The first frame without touches closes records whose end was never reported; they go
        // into liveTouches and reach the recognizers below like ordinary ended touches.
        if (touchesWereActive) {
            endTouchesLeftOpen();
            touchesWereActive = false;
        }
    } else {
        touchesWereActive = true;
        const int n = std::min(count, maxTouches_);
        for (int i = 0; i < n; ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            // The id picks the record: one outside the cache is never used as an index.
            if (touch.fingerId < 0 || touch.fingerId >= maxTouches_ ||
                touch.fingerId >= static_cast<int>(touchCache.size()))
                continue;
            liveTouches.push_back(touchCache[static_cast<size_t>(touch.fingerId)]->populateWithTouch(touch));
        }
    }
    if (liveTouches.empty()) return;
    // By index with the size re-read: handlers may add or remove recognizers during the pass.
    for (size_t i = 0; i < recognizers_.size(); ++i) {
        // The copied shared_ptr keeps the recognizer alive if its own handler removes it from the
        // list.
        const std::shared_ptr<GesmoAbstractGestureRecognizer> recognizer = recognizers_[i];
        recognizer->recognizeTouches(liveTouches);
    }
    liveTouches.clear();
}

void Gesmo::endTouchesLeftOpen() {
    for (const auto& touch : touchCache) {
        // Records start out as Ended, so fingers that were never used are skipped too.
        if (touch->phase == engine::TouchPhase::Ended) continue;
        engine::Debug::LogWarning(std::string("found touch Orbit forgot to end with phase: ") + ::ToString(touch->phase));
        touch->phase = engine::TouchPhase::Ended;
        liveTouches.push_back(touch.get());
    }
}

namespace ui {
void RegisterGestureComponents() {
    engine::ComponentRegistry::Register<Gesmo>("Gesmo")
        .Field("autoScaleRectsAndDistances", &Gesmo::autoScaleRectsAndDistances)
        .Field("shouldAutoUpdateTouches", &Gesmo::shouldAutoUpdateTouches)
        .Field("simulateTouches", &Gesmo::simulateTouches)
        .Field("simulateMultitouch", &Gesmo::simulateMultitouch)
        .Field("drawTouches", &Gesmo::drawTouches)
        .Field("drawDebugBoundaryFrames", &Gesmo::drawDebugBoundaryFrames);
}
}  // namespace ui
