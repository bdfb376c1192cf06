/*
 * Turns the touches handed to a recognizer into state changes, and through setState into events.
 * Moves are measured against stored positions, durations against a stored GameTime, and a lift
 * recognizes, completes or ends the gesture. State::FailedOrEnded brings a recognizer back to
 * Possible with no touches tracked, which is what lets the next gesture start. Listeners read
 * their results from the recognizer itself, so those fields have to be filled before setState is
 * called.
 */
#include "ui/input/gestures/GesmoRecognizers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace {

using Phase = engine::TouchPhase;
using State = GesmoGestureRecognizerState;

float PixelsPerCm() { return Gesmo::instance()->ScreenPixelsPerCm(); }
// Stands still at a time scale of 0, so an elapsed time of 0 has to be expected.
float GameTime() { return engine::Time::time(); }

}  // namespace

// ---- pan

bool GesmoPanRecognizer::trackedWithinLimits() const {
    const int tracked = static_cast<int>(trackingTouches.size());
    return tracked >= minimumNumberOfTouches && tracked <= maximumNumberOfTouches;
}

bool GesmoPanRecognizer::touchesBegan(const std::vector<GesmoTouch*>& touches) {
    // Adds the touches handed in to those already tracked, so a finger in both counts twice: 1
    // tracked plus 2 handed in is 3, above the default 2, and the pan fails without a
    // gestureCompleteEvent.
    if (static_cast<int>(trackingTouches.size() + touches.size()) > maximumNumberOfTouches) {
        setState(State::FailedOrEnded);
        return false;
    }
    if (state() != State::Possible) {
        const bool mayAdd = state() == State::Began || state() == State::RecognizedAndStillRecognizing;
        if (!mayAdd || static_cast<int>(trackingTouches.size()) >= maximumNumberOfTouches) return false;
    }
    for (GesmoTouch* touch : touches) {
        if (touch->phase != Phase::Began) continue;
        trackTouch(touch);
        startPoint_ = touches.front()->position;
        if (static_cast<int>(trackingTouches.size()) >= maximumNumberOfTouches) break;
    }
    if (!trackedWithinLimits()) return false;
    // The new set of touches gives the reference, so a finger that joins is not read as a step.
    previousLocation = touchLocation();
    if (state() != State::RecognizedAndStillRecognizing) {
        totalDeltaMovementInCm = 0.0f;
        setState(State::Began);
    }
    return false;
}

void GesmoPanRecognizer::touchesMoved(const std::vector<GesmoTouch*>&) {
    if (!trackedWithinLimits()) return;
    const engine::Vector2 current = touchLocation();
    deltaTranslation = current - previousLocation;
    deltaTranslationCm = deltaTranslation.magnitude() / PixelsPerCm();
    previousLocation = current;
    // Until recognition, step lengths add up whatever their direction: with a minimum of 0.5 cm, a
    // step of 0.3 cm gives no event and a second one makes 0.6 and passes.
    if (state() == State::Began) {
        totalDeltaMovementInCm += deltaTranslationCm;
        if (std::abs(totalDeltaMovementInCm) < minDistanceToPanCm_) return;
    }
    // Set again on further moves too, as this is what raises gestureRecognizedEvent for each step.
    setState(State::RecognizedAndStillRecognizing);
}

void GesmoPanRecognizer::touchesEnded(const std::vector<GesmoTouch*>& touches) {
    // Read before any touch is dropped, while the lifted finger still counts towards the location.
    endPoint_ = touchLocation();
    for (const GesmoTouch* touch : touches) {
        if (touch->phase == Phase::Ended) stopTrackingTouch(touch);
    }
    if (static_cast<int>(trackingTouches.size()) < minimumNumberOfTouches) {
        // Only a pan that was recognized completes, and the event goes out before setState resets
        // the recognizer.
        if (state() == State::RecognizedAndStillRecognizing) gestureCompleteEvent.Raise(this);
        setState(State::FailedOrEnded);
        return;
    }
    // The remaining fingers give the new reference, or the next step would include the jump from
    // the old set. The setState after it raises the event once more with deltaTranslation
    // unchanged.
    previousLocation = touchLocation();
    setState(State::RecognizedAndStillRecognizing);
}

std::string GesmoPanRecognizer::ToString() const {
    return baseText() + ", location: " + touchLocation().ToString() + ", deltaTranslation: " +
           deltaTranslation.ToString();
}

// ---- tap

bool GesmoTapRecognizer::touchesBegan(const std::vector<GesmoTouch*>& touches) {
    // Drops a sequence whose time ran out between two taps. The state is then Possible again, so
    // the same touch-down starts a new sequence below.
    if (GameTime() > touchBeganTime + maxDuration_ && performedTapsCount > 0 &&
        performedTapsCount < numberOfTapsRequired)
        setState(State::FailedOrEnded);
    // Between the taps of a sequence the state is still Began, so a second touch-down stops here
    // and touchBeganTime keeps the time of the first.
    if (state() != State::Possible) return false;
    for (GesmoTouch* touch : touches) {
        if (static_cast<int>(trackingTouches.size()) >= numberOfTouchesRequired) break;
        if (touch->phase == Phase::Began) trackTouch(touch);
    }
    if (static_cast<int>(trackingTouches.size()) != numberOfTouchesRequired) return false;
    touchBeganTime = GameTime();
    performedTapsCount = 0;
    setState(State::Began);
    return true;
}

void GesmoTapRecognizer::touchesMoved(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Began) return;
    const float perCm = PixelsPerCm();
    // One touch past the limit fails the whole tap. The offset is taken from where that touch went
    // down, so slow drift counts as well.
    for (const GesmoTouch* touch : touches) {
        // Each axis on its own, not the straight-line distance.
        const float dx = std::abs(touch->position.x - touch->startPosition.x) / perCm;
        const float dy = std::abs(touch->position.y - touch->startPosition.y) / perCm;
        if (dx > maxDeltaMovementCm_ || dy > maxDeltaMovementCm_) {
            setState(State::FailedOrEnded);
            return;
        }
    }
}

void GesmoTapRecognizer::touchesEnded(const std::vector<GesmoTouch*>&) {
    // The limit covers the whole sequence, from the first touch-down to the last lift: at 0.5 s,
    // both taps of a double tap must be over by then.
    if (state() == State::Began && GameTime() <= touchBeganTime + maxDuration_) {
        ++performedTapsCount;
        if (performedTapsCount == numberOfTapsRequired) setState(State::Recognized);
        return;
    }
    setState(State::FailedOrEnded);
}

// ---- swipe

const char* ToString(GesmoSwipeDirection direction) {
    switch (direction) {
        case GesmoSwipeDirection::Left: return "Left";
        case GesmoSwipeDirection::Right: return "Right";
        case GesmoSwipeDirection::Up: return "Up";
        case GesmoSwipeDirection::Down: return "Down";
        case GesmoSwipeDirection::UpLeft: return "UpLeft";
        case GesmoSwipeDirection::DownLeft: return "DownLeft";
        case GesmoSwipeDirection::UpRight: return "UpRight";
        case GesmoSwipeDirection::DownRight: return "DownRight";
        default: break;
    }
    return "";
}

bool GesmoSwipeRecognizer::touchesBegan(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Possible) return false;
    for (GesmoTouch* touch : touches) trackTouch(touch);
    // Counted after all touches are tracked, so a start with three fingers fails as a whole
    // instead of going on with two.
    const int tracked = static_cast<int>(trackingTouches.size());
    if (tracked < minimumNumberOfTouches || tracked > maximumNumberOfTouches) {
        // Too many (or too few) to start: drop them, or the swipe would stay stuck with them.
        setState(State::FailedOrEnded);
        return false;
    }
    points.clear();
    // The path gets one point per call, from the first touch handed in, so further fingers do not
    // lengthen it.
    points.push_back(touches.front()->position);
    startTime = GameTime();
    setState(State::Began);
    return false;
}

void GesmoSwipeRecognizer::touchesMoved(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Began) return;
    points.push_back(touches.front()->position);
    // A check that fails here decides nothing, as later points may still make the stroke long or
    // straight enough.
    if (triggerWhenCriteriaMet && checkForSwipeCompletion()) setState(State::Recognized);
}

void GesmoSwipeRecognizer::touchesEnded(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Began) return;
    // The lift point belongs to the stroke, so it is added before the final check.
    points.push_back(touches.front()->position);
    setState(checkForSwipeCompletion() ? State::Recognized : State::FailedOrEnded);
}

bool GesmoSwipeRecognizer::checkForSwipeCompletion() {
    const float elapsed = GameTime() - startTime;
    // A timeToSwipe of 0 or less means no time limit.
    if (timeToSwipe > 0.0f && elapsed > timeToSwipe) return false;
    if (points.size() <= 1) return false;
    const float perCm = PixelsPerCm();
    const float distance = engine::Vector2::Distance(startPoint(), endPoint());
    if (distance / perCm < minimumDistanceCm) return false;
    // The path may be at most a tenth longer than the straight line between its ends. Through
    // (500, 100), (600, 250) and (500, 400) it is about 361 pixels against 300 straight, over the
    // 330 allowed.
    float path = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) path += engine::Vector2::Distance(points[i - 1], points[i]);
    if (path > distance * 1.1f) return false;
    // No time passed (a stopped clock): no speed rather than an infinite one.
    swipeVelocity_ = elapsed > 0.0f ? (distance / perCm) / elapsed : 0.0f;
    const engine::Vector2 dir = (endPoint() - startPoint()).normalized();
    float a = std::atan2(dir.y, dir.x) * 57.29578f;
    // Brings the angle to 0..360, then mirrors it, so the table runs clockwise: straight up is 90
    // and becomes 270, straight down is -90, then 270, and ends as 90.
    if (a < 0.0f) a += 360.0f;
    a = 360.0f - a;
    struct Range {
        float from, to;
        GesmoSwipeDirection direction;
    };
    // Both ends are inclusive and the first match wins, so a shared edge goes to the earlier row:
    // 292.5 is UpRight, not Up.
    static constexpr Range kRanges[] = {
        {292.5f, 337.5f, GesmoSwipeDirection::UpRight},  {247.5f, 292.5f, GesmoSwipeDirection::Up},
        {202.5f, 247.5f, GesmoSwipeDirection::UpLeft},   {157.5f, 202.5f, GesmoSwipeDirection::Left},
        {112.5f, 157.5f, GesmoSwipeDirection::DownLeft}, {67.5f, 112.5f, GesmoSwipeDirection::Down},
        {22.5f, 67.5f, GesmoSwipeDirection::DownRight},
    };
    // Right has no row because its sector lies across the turn from 360 to 0: angles above 337.5
    // or below 22.5 match nothing and keep this default.
    completedSwipeDirection_ = GesmoSwipeDirection::Right;
    for (const Range& r : kRanges) {
        if (a >= r.from && a <= r.to) {
            completedSwipeDirection_ = r.direction;
            break;
        }
    }
    return true;
}

std::string GesmoSwipeRecognizer::ToString() const {
    // The leading :: is needed, as the member ToString hides the free function inside the class.
    return GesmoAbstractGestureRecognizer::ToString() + ", swipe direction: " + ::ToString(completedSwipeDirection_) +
           ", swipe velocity: " + GesmoFloatText(swipeVelocity_) + ", start point: " + startPoint().ToString() +
           ", end point: " + endPoint().ToString();
}

// ---- touch pad

bool GesmoTouchPadRecognizer::touchesBegan(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Possible) return false;
    for (GesmoTouch* touch : touches) {
        if (touch->phase == Phase::Began) trackTouch(touch);
    }
    if (trackingTouches.empty()) return false;
    // Began has to come first, as touchesMoved returns without it. Calling that at once gives a
    // value at touch-down, before the finger moves.
    setState(State::Began);
    touchesMoved(touches);
    return false;
}

void GesmoTouchPadRecognizer::touchesMoved(const std::vector<GesmoTouch*>&) {
    if (state() != State::Began && state() != State::RecognizedAndStillRecognizing) return;
    const GesmoRect frame = boundaryFrame.value_or(GesmoRect{});
    // The offset from the centre is scaled by half the frame: with 640 by 360 at the origin, x =
    // 600 gives (600 - 320) / 320 = 0.875 and y = 0 gives -1.
    engine::Vector2 v = touchLocation() - frame.center();
    const float halfW = frame.width * 0.5f, halfH = frame.height * 0.5f;
    // A frame without width or height gives 0 on that axis, not NaN.
    v.x = halfW == 0.0f ? 0.0f : std::clamp(v.x / halfW, -1.0f, 1.0f);
    v.y = halfH == 0.0f ? 0.0f : std::clamp(v.y / halfH, -1.0f, 1.0f);
    // The curve sees magnitudes from 0 to 1 and the sign is put back after it, so both directions
    // respond alike.
    auto shape = [this](float axis) {
        const float magnitude = inputCurve.Evaluate(std::abs(axis));
        return axis < 0.0f ? -magnitude : magnitude;
    };
    value = {shape(v.x), shape(v.y)};
    setState(State::RecognizedAndStillRecognizing);
}

void GesmoTouchPadRecognizer::touchesEnded(const std::vector<GesmoTouch*>& touches) {
    for (const GesmoTouch* touch : touches) {
        if (touch->phase == Phase::Ended) stopTrackingTouch(touch);
    }
    // Raised while value still holds the last reading; the zeroing has to come after it.
    if (state() == State::RecognizedAndStillRecognizing) gestureCompleteEvent.Raise(this);
    value = {};
    setState(State::FailedOrEnded);
}

std::string GesmoTouchPadRecognizer::ToString() const { return baseText() + ", value: " + value.ToString(); }

// ---- any touch

void GesmoAnyTouchRecognizer::raiseEntered() {
    // Has to follow trackTouch: a count of 1 then means the first finger in, and a second one
    // raises nothing.
    if (trackingTouches.size() == 1) onEnteredEvent.Raise(this);
}

void GesmoAnyTouchRecognizer::raiseExited() {
    // Has to follow stopTrackingTouch, or the leaving finger would still be counted and no exit
    // raised.
    if (trackingTouches.empty()) onExitedEvent.Raise(this);
}

bool GesmoAnyTouchRecognizer::touchesBegan(const std::vector<GesmoTouch*>& touches) {
    if (state() != State::Possible) return false;
    auto it = std::find_if(touches.begin(), touches.end(), [](const GesmoTouch* t) { return t->phase == Phase::Began; });
    if (it == touches.end()) return false;
    trackTouch(*it);
    setState(State::RecognizedAndStillRecognizing);
    raiseEntered();
    return true;
}

void GesmoAnyTouchRecognizer::touchesMoved(const std::vector<GesmoTouch*>& touches) {
    for (GesmoTouch* touch : touches) {
        // Decides by position and tracking, not by state, so a finger that went down outside can
        // enter by moving in. While the two agree nothing happens, so a finger staying inside
        // raises nothing more.
        const bool inside = isTouchWithinBoundaryFrame(touch);
        const bool tracked = isTrackingTouch(touch);
        if (inside && !tracked) {
            trackTouch(touch);
            setState(State::RecognizedAndStillRecognizing);
            raiseEntered();
        } else if (!inside && tracked) {
            stopTrackingTouch(touch);
            setState(State::FailedOrEnded);
            raiseExited();
        }
    }
}

void GesmoAnyTouchRecognizer::touchesEnded(const std::vector<GesmoTouch*>& touches) {
    for (GesmoTouch* touch : touches) {
        // A finger that left the frame before lifting is no longer tracked, so its lift raises no
        // second exit.
        if (touch->phase != Phase::Ended || !isTrackingTouch(touch)) continue;
        stopTrackingTouch(touch);
        setState(State::FailedOrEnded);
        raiseExited();
    }
}
