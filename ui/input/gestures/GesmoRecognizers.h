/*
 * Gives five kinds of gesture on top of the tracking and state kept by
 * GesmoAbstractGestureRecognizer. The three touch handlers decide on the state, and
 * fireRecognizedEvent settles what a recognition raises. Limits are public fields or constructor
 * arguments. Results such as a pan's deltaTranslation are best read inside the event handler,
 * since later touches overwrite them.
 */
#pragma once
// The concrete recognizers: pan, tap, swipe, touch pad and any touch. Their events are the
// seam's multicast lists (gestureRecognizedEvent, gestureCompleteEvent) and receive the
// recognizer itself; distances are centimetres through Gesmo::ScreenPixelsPerCm, times game time.
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/math/AnimationCurve.h"
#include "ui/input/gestures/Gesmo.h"

// One or two fingers dragging.
class GesmoPanRecognizer : public GesmoAbstractGestureRecognizer {
public:
    explicit GesmoPanRecognizer(float minPanDistanceCm = 0.5f) : minDistanceToPanCm_(minPanDistanceCm) {}

    // The latest step in pixels, not the total. When one of several fingers lifts and the pan goes
    // on, the event is raised again with this unchanged.
    engine::Vector2 deltaTranslation;
    float deltaTranslationCm = 0.0f;
    // Both limits are inclusive; falling below the minimum ends the pan, and going over the
    // maximum fails it.
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 2;
    // Length travelled before recognition, summed step by step; it stops growing once the pan is
    // recognized.
    float totalDeltaMovementInCm = 0.0f;

    float minDistanceToPanCm() const { return minDistanceToPanCm_; }
    // The minimum is read on each move, so a change also applies to a pan that has begun but is
    // not yet recognized.
    void SetMinDistanceToPanCm(float cm) override { minDistanceToPanCm_ = cm; }
    engine::Vector2 startPoint() const override { return startPoint_; }
    engine::Vector2 endPoint() const override { return endPoint_; }
    std::string ToString() const override;

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override;
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override;
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent.Raise(this); }
    const char* typeName() const override { return "GesmoPanRecognizer"; }

private:
    bool trackedWithinLimits() const;

    float minDistanceToPanCm_;
    // previousLocation is where the next step is measured from, and is taken anew when a finger
    // joins or leaves a running pan.
    engine::Vector2 previousLocation, startPoint_, endPoint_;
};

// One or more taps of one or more fingers.
class GesmoTapRecognizer : public GesmoAbstractGestureRecognizer {
public:
    GesmoTapRecognizer() : GesmoTapRecognizer(0.5f, 1.0f) {}
    GesmoTapRecognizer(float maxDurationForTapConsideration, float maxDeltaMovementForTapConsiderationCm)
        : maxDuration_(maxDurationForTapConsideration), maxDeltaMovementCm_(maxDeltaMovementForTapConsiderationCm) {}

    // With more than one tap, maxDuration_ covers the whole sequence and not each tap.
    int numberOfTapsRequired = 1;
    // An exact number, not a minimum: the tap begins once this many touches are tracked.
    int numberOfTouchesRequired = 1;
    float maxDurationForTapConsideration() const { return maxDuration_; }
    float maxDeltaMovementForTapConsiderationCm() const { return maxDeltaMovementCm_; }

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override;
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override;
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent.Raise(this); }
    const char* typeName() const override { return "GesmoTapRecognizer"; }

private:
    float maxDuration_;
    float maxDeltaMovementCm_;
    // Touch-down time of the first tap in a sequence; the later taps leave it alone.
    float touchBeganTime = 0.0f;
    int performedTapsCount = 0;
};

// One bit per direction, so the names from Horizontal on are sums: RightSide is Right 2 + UpRight
// 64 + DownRight 128 = 194. A completed swipe has a single bit set.
enum class GesmoSwipeDirection : unsigned {
    Left = 1,
    Right = 2,
    Up = 4,
    Down = 8,
    UpLeft = 16,
    DownLeft = 32,
    UpRight = 64,
    DownRight = 128,
    Horizontal = 3,
    Vertical = 12,
    Cardinal = 15,
    DiagonalUp = 80,
    DiagonalDown = 160,
    DiagonalLeft = 48,
    DiagonalRight = 192,
    Diagonal = 240,
    RightSide = 194,
    LeftSide = 49,
    TopSide = 84,
    BottomSide = 168,
    All = 255,
};
// Combined values such as Horizontal, and the 0 held before the first swipe, give an empty string.
const char* ToString(GesmoSwipeDirection direction);

// A fast, nearly straight stroke with a direction.
class GesmoSwipeRecognizer : public GesmoAbstractGestureRecognizer {
public:
    explicit GesmoSwipeRecognizer(float minimumDistanceCm = 2.0f) : minimumDistanceCm(minimumDistanceCm) {}

    // Seconds from touch-down to the check.
    float timeToSwipe = 0.5f;
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 2;
    // When true a move can complete the swipe; when false only the lift is checked.
    bool triggerWhenCriteriaMet = true;

    // Centimetres per second along the straight line between the ends, not along the path.
    float swipeVelocity() const { return swipeVelocity_; }
    GesmoSwipeDirection completedSwipeDirection() const { return completedSwipeDirection_; }
    // The points stay until the next swipe begins, so both ends can still be read after
    // recognition.
    engine::Vector2 startPoint() const override { return points.empty() ? engine::Vector2{} : points.front(); }
    engine::Vector2 endPoint() const override { return points.empty() ? engine::Vector2{} : points.back(); }
    std::string ToString() const override;

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override;
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override;
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent.Raise(this); }
    const char* typeName() const override { return "GesmoSwipeRecognizer"; }

private:
    // More than a test: on success it has also stored velocity and direction, so it must run
    // before setState raises the event.
    bool checkForSwipeCompletion();

    float minimumDistanceCm;
    std::vector<engine::Vector2> points;
    float startTime = 0.0f;
    float swipeVelocity_ = 0.0f;
    GesmoSwipeDirection completedSwipeDirection_{};
};

// A joystick-like value in -1..1 per axis inside a frame.
class GesmoTouchPadRecognizer : public GesmoAbstractGestureRecognizer {
public:
    // boundaryFrame belongs to the base class, so it is set in the body and not in an initializer
    // list.
    explicit GesmoTouchPadRecognizer(const GesmoRect& frame) { boundaryFrame = frame; }

    // Maps the size of the deflection, 0 to 1, without its sign; this default leaves it unchanged.
    engine::AnimationCurve inputCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 value;
    std::string ToString() const override;

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override;
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override;
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent.Raise(this); }
    const char* typeName() const override { return "GesmoTouchPadRecognizer"; }
};

// A finger entering or leaving a frame.
class GesmoAnyTouchRecognizer : public GesmoAbstractGestureRecognizer {
public:
    explicit GesmoAnyTouchRecognizer(const GesmoRect& frame) {
        boundaryFrame = frame;
        // touchesMoved has to see fingers that are not tracked yet, or one that went down outside
        // the frame could not enter by moving.
        alwaysSendTouchesMoved = true;
    }

    base::Event<AppFramework::IGestureRecognizer*> onEnteredEvent;
    base::Event<AppFramework::IGestureRecognizer*> onExitedEvent;

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override;
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override;
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override;
    // Entering and leaving have their own events, so a change of state raises no
    // gestureRecognizedEvent here.
    void fireRecognizedEvent() override {}
    const char* typeName() const override { return "GesmoAnyTouchRecognizer"; }

private:
    void raiseEntered();
    void raiseExited();
};
