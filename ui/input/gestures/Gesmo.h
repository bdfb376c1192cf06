#pragma once
// The touch-gesture hub: one component that copies the device's touches into reusable records
// every frame and hands them to the registered recognizers in priority order, and the recognizer
// base that filters them by phase, keeps the touches it follows and runs the state machine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "engine/app/Input.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// One finger's record; the hub owns one per finger id and refills it frame after frame.
class GesmoTouch {
public:
    explicit GesmoTouch(int fingerId) : fingerId(fingerId) {}

    const int fingerId;
    engine::Vector2 position;
    engine::Vector2 startPosition;
    engine::Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 0;
    // Canceled is never stored: a cancelled touch reads as ended.
    engine::TouchPhase phase = engine::TouchPhase::Ended;

    GesmoTouch* populateWithTouch(const engine::Touch& touch);
    engine::Vector2 previousPosition() const { return position - deltaPosition; }
    std::string ToString() const;
};

// A screen rectangle given in design-time units and held in screen pixels.
struct GesmoRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    GesmoRect() = default;
    GesmoRect(float x, float y, float width, float height);
    GesmoRect(float width, float height, engine::Vector2 center);

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    engine::Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside.
    bool contains(engine::Vector2 point) const;
    GesmoRect copyWithExpansion(float xExpansion, float yExpansion) const;
    GesmoRect copyWithExpansion(float expansion) const { return copyWithExpansion(expansion, expansion); }
    std::string ToString() const;

private:
    struct Unscaled {};
    GesmoRect(Unscaled, float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
};

enum class GesmoGestureRecognizerState {
    Possible = 0,
    Began = 1,
    FailedOrEnded = 2,
    RecognizedAndStillRecognizing = 3,
    Recognized = 4,
};
const char* ToString(GesmoGestureRecognizerState state);
// Shortest round-trip text of a float, as the texts of the gesture types write numbers.
std::string GesmoFloatText(float v);
const char* ToString(engine::TouchPhase phase);

class GesmoAbstractGestureRecognizer : public AppFramework::IGestureRecognizer {
public:
    using State = GesmoGestureRecognizerState;
    ~GesmoAbstractGestureRecognizer() override = default;

    bool enabled = true;
    // A touch that begins outside it does not start this recognizer.
    std::optional<GesmoRect> boundaryFrame;
    // Priority: higher runs first, and a non-zero one consumes the began touches it takes on.
    unsigned zIndex = 0;
    // Set by the UI check at touch-down: the UI object taken to be under the pointer.
    engine::Ref<engine::GameObject> isOnUI_Obj;
    // Stationary touches are handed to touchesMoved like moving ones.
    bool MoveIsCheckStationary = false;

    State state() const { return state_; }
    // Fires on the two recognized states, then falls back to Possible on the two final ones.
    void setState(State value);

    engine::Vector2 touchLocation() const override;
    engine::Vector2 startTouchLocation() const;
    int CompareTo(const GesmoAbstractGestureRecognizer& other) const;
    void AddExcludeUIModuleList(const std::string& name);
    static const std::vector<std::string>& excludedUIModuleNames() { return excludedNames(); }
    // Forgets the excluded module names, as in a fresh process.
    static void ResetForTests() { excludedNames().clear(); }
    virtual std::string ToString() const;

    // The hub's per-frame entry: the frame's touches, from which a non-zero zIndex removes the
    // began touches this recognizer takes on.
    void recognizeTouches(std::vector<GesmoTouch*>& touches);
    const std::vector<GesmoTouch*>& trackedTouches() const { return trackingTouches; }

protected:
    virtual bool touchesBegan(const std::vector<GesmoTouch*>& touches);
    virtual void touchesMoved(const std::vector<GesmoTouch*>& touches);
    virtual void touchesEnded(const std::vector<GesmoTouch*>& touches);
    virtual void fireRecognizedEvent() = 0;
    virtual const char* typeName() const = 0;

    void reset();
    bool isTrackingTouch(const GesmoTouch* touch) const;
    // A record is followed once, even when the device repeats its Began.
    void trackTouch(GesmoTouch* touch) {
        if (!isTrackingTouch(touch)) trackingTouches.push_back(touch);
    }
    void stopTrackingTouch(const GesmoTouch* touch);
    bool isTouchWithinBoundaryFrame(const GesmoTouch* touch) const;
    std::string baseText() const;

    bool alwaysSendTouchesMoved = false;
    std::vector<GesmoTouch*> trackingTouches;

private:
    friend class Gesmo;  // resets a recognizer it takes out
    bool populateSubsetOfTouchesBeingTracked(const std::vector<GesmoTouch*>& touches);
    void checkTouchesOverUI();
    void findUIObjectUnderPointer(engine::Vector2 position);
    static std::vector<std::string>& excludedNames();

    State state_ = State::Possible;
    std::vector<GesmoTouch*> subsetOfTouchesBeingTracked;
    bool sentTouchesBegan = false, sentTouchesMoved = false, sentTouchesEnded = false;
};

class Gesmo : public engine::Behaviour {
public:
    static constexpr float CentimetersPerInch = 2.54f;

    bool simulateTouches = true;
    bool simulateMultitouch = true;
    bool drawTouches = false;
    bool drawDebugBoundaryFrames = false;
    bool autoScaleRectsAndDistances = true;
    bool shouldAutoUpdateTouches = true;

    // The hub, made (with its object "Gesmo", kept across scene loads) on first use.
    static Gesmo* instance();
    // The hub when one is alive, else none; never makes one.
    static Gesmo* existing();

    static void addGestureRecognizer(const std::shared_ptr<GesmoAbstractGestureRecognizer>& recognizer);
    static void removeGestureRecognizer(const std::shared_ptr<GesmoAbstractGestureRecognizer>& recognizer);
    static void removeAllGestureRecognizers();
    static void updateTouches();
    void setupPixelsToOrbitUnitsMultiplierWithCamera(const engine::Camera* camera);

    engine::Vector2 designTimeResolution() const { return designTimeResolution_; }
    void SetDesignTimeResolution(engine::Vector2 resolution);
    int maxTouchesToProcess() const { return maxTouches_; }
    // Grows (or shrinks) the touch cache; finger ids at or above the size are never read.
    void SetMaxTouchesToProcess(int count);
    engine::Vector2 runtimeScaleModifier() const { return runtimeScaleModifier_; }
    float runtimeDistanceModifier() const { return runtimeDistanceModifier_; }
    engine::Vector2 pixelsToOrbitUnitsMultiplier() const { return pixelsToOrbitUnitsMultiplier_; }
    float ScreenPixelsPerCm() const;
    const std::vector<std::shared_ptr<GesmoAbstractGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    void Awake() override;
    // The pass runs after every Update, so the UI check sees the event system's reading of this
    // frame's touches whichever object was made first.
    void LateUpdate() override;
    void OnApplicationQuit() override;
    // The registered recognizers let go of the touch records, which go with the hub.
    void OnDestroy() override;

private:
    void internalUpdateTouches();
    void endTouchesLeftOpen();
    void recomputeRuntimeModifiers();

    static inline engine::Ref<Gesmo> instance_;
    engine::Vector2 designTimeResolution_{320.0f, 180.0f};
    engine::Vector2 runtimeScaleModifier_{1.0f, 1.0f};
    float runtimeDistanceModifier_ = 1.0f;
    engine::Vector2 pixelsToOrbitUnitsMultiplier_;
    std::vector<std::shared_ptr<GesmoAbstractGestureRecognizer>> recognizers_;
    std::vector<std::unique_ptr<GesmoTouch>> touchCache;
    std::vector<GesmoTouch*> liveTouches;
    int maxTouches_ = 0;
    bool touchesWereActive = false;
};

namespace ui {
// The hub's component name, for templates.
void RegisterGestureComponents();
}  // namespace ui
