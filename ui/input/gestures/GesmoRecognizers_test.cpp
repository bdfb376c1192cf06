// Each recognizer's state walk over real frames and injected touches.
#include "ui/input/gestures/GesmoRecognizers.h"

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "ui/input/gestures/testing/GestureTest.h"

namespace {

using engine::Vector2;
using gesturetest::GestureTest;
using State = GesmoGestureRecognizerState;

// Counts a recognizer's events as they fire, with the pan's step at each.
struct Events {
    int recognized = 0, complete = 0;
    std::vector<Vector2> steps;
    // Overload resolution picks this one for a pan; other recognizers convert to the interface and
    // use the one below, which records no steps. The lambdas refer to this object and to the pan,
    // so both must stay in place while events can fire.
    void Watch(GesmoPanRecognizer& pan) {
        pan.gestureRecognizedEvent.Subscribe([this, &pan](auto*) {
            ++recognized;
            // Copied at each event, since the next move overwrites deltaTranslation.
            steps.push_back(pan.deltaTranslation);
        });
        pan.gestureCompleteEvent.Subscribe([this](auto*) { ++complete; });
    }
    void Watch(AppFramework::IGestureRecognizer& r) {
        r.gestureRecognizedEvent.Subscribe([this](auto*) { ++recognized; });
        r.gestureCompleteEvent.Subscribe([this](auto*) { ++complete; });
    }
};

// Pans with a minimum of 0.5 cm. In these tests 100 pixels are 1 cm, so 50 pixels of travel are
// enough.
class PanTest : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        events.Watch(*pan);
        Gesmo::addGestureRecognizer(pan);
    }
    std::shared_ptr<GesmoPanRecognizer> pan = std::make_shared<GesmoPanRecognizer>(0.5f);
    Events events;
};

TEST_F(PanTest, RecognizesAfterTheMinimumDistanceStepsAndCompletesAtTheLift) {
    Down(0, {100, 100});
    Frame();
    EXPECT_EQ(pan->state(), State::Began);
    EXPECT_EQ(pan->startPoint(), Vector2(100, 100));
    Move(0, {130, 100});  // 0.3 cm: not yet
    Frame();
    EXPECT_EQ(events.recognized, 0);
    Move(0, {160, 100});  // 0.6 cm in all
    Frame();
    ASSERT_EQ(events.recognized, 1);
    EXPECT_EQ(pan->state(), State::RecognizedAndStillRecognizing);
    // The event carries the last step of 30 pixels, not the 60 covered since touch-down.
    EXPECT_EQ(events.steps.back(), Vector2(30, 0));
    Move(0, {160, 150});
    Frame();
    EXPECT_EQ(events.steps.back(), Vector2(0, 50));
    EXPECT_FLOAT_EQ(pan->deltaTranslationCm, 0.5f);
    Up(0, {160, 150});
    Frame();
    // With no finger left the pan completes and is back at Possible within the same frame, while
    // endPoint keeps its value.
    EXPECT_EQ(events.complete, 1);
    EXPECT_EQ(pan->endPoint(), Vector2(160, 150));
    EXPECT_EQ(pan->state(), State::Possible);
    EXPECT_TRUE(pan->trackedTouches().empty());
}

// 0.2 cm never gets past Began, and gestureCompleteEvent is raised only for a pan that was
// recognized.
TEST_F(PanTest, ShortMoveThenLiftGivesNoEvent) {
    Down(0, {100, 100});
    Frame();
    Move(0, {120, 100});
    Frame();
    Up(0, {120, 100});
    Frame();
    EXPECT_EQ(events.recognized, 0);
    EXPECT_EQ(events.complete, 0);
    EXPECT_EQ(pan->state(), State::Possible);
}

// The failure only changes the state, so a listener that saw this pan recognized gets no complete
// event for it.
TEST_F(PanTest, LateSecondFingerFailsWithoutCompleting) {
    Down(0, {100, 100});
    Frame();
    Move(0, {200, 100});
    Frame();
    ASSERT_EQ(events.recognized, 1);
    Down(1, {300, 300});  // tracked 1 + frame touches 2 > 2
    Frame();
    EXPECT_EQ(pan->state(), State::Possible);
    EXPECT_EQ(events.complete, 0);
    EXPECT_TRUE(pan->trackedTouches().empty());
}

TEST_F(PanTest, OneOfTwoFingersLiftsAndThePanGoesOn) {
    // Both go down before a single Frame and so arrive together: 0 tracked + 2 stays within the
    // maximum, unlike a second finger one frame later.
    Down(0, {100, 100});
    Down(1, {200, 100});
    Frame();
    ASSERT_EQ(pan->trackedTouches().size(), 2u);
    Move(0, {200, 100});
    Move(1, {300, 100});
    Frame();
    ASSERT_EQ(events.recognized, 1);
    Up(1, {300, 100});
    Frame();
    // Fired once more with the previous step, and still panning with the other finger.
    EXPECT_EQ(events.recognized, 2);
    EXPECT_EQ(events.steps.back(), Vector2(100, 0));
    EXPECT_EQ(events.complete, 0);
    EXPECT_EQ(pan->state(), State::RecognizedAndStillRecognizing);
    // Finger 0 goes from 200 to 250. The step is 50 only because the lift made the remaining
    // finger the new reference; otherwise it would be measured from the location of both.
    Move(0, {250, 100});
    Frame();
    EXPECT_EQ(events.steps.back(), Vector2(50, 0));
    Up(0, {250, 100});
    Frame();
    EXPECT_EQ(events.complete, 1);
}

class TapTest : public GestureTest {
protected:
    std::shared_ptr<GesmoTapRecognizer> Add(int taps = 1) {
        auto tap = std::make_shared<GesmoTapRecognizer>();
        tap->numberOfTapsRequired = taps;
        events.Watch(*tap);
        Gesmo::addGestureRecognizer(tap);
        return tap;
    }
    // The hold passes before the lift is sent, so holdSeconds decides whether the tap is in time.
    void Tap(Vector2 at, Vector2 liftAt, float holdSeconds = 0.1f) {
        Down(0, at);
        Frame();
        Move(0, liftAt);
        Frame(holdSeconds);
        Up(0, liftAt);
        Frame();
    }
    Events events;
};

TEST_F(TapTest, MovementIsTestedPerAxis) {
    struct Case {
        Vector2 lift;
        int recognized;
    } cases[] = {
        {{220, 100}, 0},  // 1.2 cm along x
        {{100, 220}, 0},  // 1.2 cm along y
        {{190, 190}, 1},  // 0.9 cm on each axis, about 1.27 cm straight
        {{100, 100}, 1},
    };
    auto tap = Add();
    for (const Case& c : cases) {
        events.recognized = 0;
        Tap({100, 100}, c.lift);
        EXPECT_EQ(events.recognized, c.recognized) << c.lift.ToString();
        // Back at Possible after success and failure alike, so the next case starts from the same
        // state.
        EXPECT_EQ(tap->state(), State::Possible);
    }
}

TEST_F(TapTest, TwoTapsInTimeAreRecognizedAndALateSecondTapStartsAgain) {
    auto tap = Add(2);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(events.recognized, 0);
    // One tap of two leaves the recognizer in Began, waiting for the other.
    EXPECT_EQ(tap->state(), State::Began);
    // The 5 pixels between the taps do not matter: movement is measured from each touch's own
    // start, so the gap between taps is not limited.
    Tap({105, 100}, {105, 100});
    EXPECT_EQ(events.recognized, 1);
    EXPECT_EQ(tap->touchLocation(), Vector2()) << "reset after recognizing";

    // The second touch-down comes 0.6 s after the first: a new sequence that itself needs two.
    Tap({100, 100}, {100, 100});
    Frame(0.45f);
    Tap({100, 100}, {100, 100});
    // The late touch-down dropped the old sequence and opened a new one in the same call, so this
    // tap was the first of two and the next one completes it.
    EXPECT_EQ(events.recognized, 1);
    Tap({100, 100}, {100, 100});
    EXPECT_EQ(events.recognized, 2);
}

// Held for 0.6 s against the default limit of 0.5 s.
TEST_F(TapTest, ALateLiftFails) {
    auto tap = Add();
    Tap({100, 100}, {100, 100}, 0.6f);
    EXPECT_EQ(events.recognized, 0);
    EXPECT_EQ(tap->state(), State::Possible);
}

// Swipes with the default limits: at least 2 cm in at most 0.5 s.
class SwipeTest : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        events.Watch(*swipe);
        Gesmo::addGestureRecognizer(swipe);
    }
    // A stroke through the points, one frame each, lifted at the last; `seconds` in all.
    void Stroke(std::initializer_list<Vector2> path, float seconds) {
        // Time counts from the touch-down frame, so 4 points over 0.3 s make three steps of 0.1 s.
        // The path needs at least two points, or this divides by zero.
        const float step = seconds / static_cast<float>(path.size() - 1);
        auto it = path.begin();
        Down(0, *it);
        Frame(step);
        for (++it; it != path.end(); ++it) {
            Move(0, *it);
            Frame(step);
        }
        // The lift repeats the last point and takes no time, so it changes neither the path length
        // nor the duration.
        Up(0, *(path.end() - 1));
        Frame(0.0f);
    }
    std::shared_ptr<GesmoSwipeRecognizer> swipe = std::make_shared<GesmoSwipeRecognizer>();
    Events events;
};

TEST_F(SwipeTest, ThreeCentimetresUpInAThirdOfASecond) {
    // With the trigger on, the swipe would already be recognized on reaching 2 cm, and not at the
    // lift over the full 3 cm.
    swipe->triggerWhenCriteriaMet = false;
    Stroke({{500, 100}, {500, 200}, {500, 300}, {500, 400}}, 0.3f);
    ASSERT_EQ(events.recognized, 1);
    // The screen's y grows upward, and the angle is turned: a stroke up the screen reads Up.
    EXPECT_EQ(swipe->completedSwipeDirection(), GesmoSwipeDirection::Up);
    // 3 cm in 0.3 s.
    EXPECT_NEAR(swipe->swipeVelocity(), 10.0f, 1e-3f);
}

TEST_F(SwipeTest, DirectionTable) {
    struct Case {
        Vector2 to;
        GesmoSwipeDirection direction;
    } cases[] = {
        {{800, 100}, GesmoSwipeDirection::Right},  // exactly along +x: 360 matches no range
        {{200, 100}, GesmoSwipeDirection::Left},   {{500, 400}, GesmoSwipeDirection::Up},
        {{700, 300}, GesmoSwipeDirection::UpRight}, {{300, 300}, GesmoSwipeDirection::UpLeft},
    };
    swipe->triggerWhenCriteriaMet = false;
    for (const Case& c : cases) {
        events.recognized = 0;
        const Vector2 from{500, 100};
        // The midpoint lies on the straight line, so the path is no longer than the stroke.
        // UpRight goes 200 right and 200 up: 45 degrees, turned to 315, which lies in
        // 292.5..337.5.
        Stroke({from, (from + c.to) * 0.5f, c.to}, 0.2f);
        EXPECT_EQ(events.recognized, 1) << c.to.ToString();
        EXPECT_EQ(swipe->completedSwipeDirection(), c.direction) << c.to.ToString();
    }
    events.recognized = 0;
    // Straight down is -90 degrees, brought to 270 and turned to 90, which lies in 67.5..112.5.
    Stroke({{500, 400}, {500, 100}}, 0.2f);
    EXPECT_EQ(swipe->completedSwipeDirection(), GesmoSwipeDirection::Down);
}

TEST_F(GestureTest, ASwipeWithNoLengthOrNoTimeGivesNumbersNotNaN) {
    // No minimum length: a finger that goes down and lifts in place, with the clock stopped.
    auto swipe = std::make_shared<GesmoSwipeRecognizer>(0.0f);
    swipe->triggerWhenCriteriaMet = false;
    Events events;
    events.Watch(*swipe);
    Gesmo::addGestureRecognizer(swipe);
    // Makes the elapsed time 0, which is the divisor of the velocity.
    engine::Time::SetTimeScale(0.0f);
    Down(0, {500, 100});
    Frame();
    Up(0, {500, 100});
    Frame();
    // Touch-down and lift supply the two points the check needs. A distance of 0 is not below a
    // minimum of 0, and a path of 0 is not above 1.1 times 0, so the swipe passes.
    ASSERT_EQ(events.recognized, 1);
    EXPECT_EQ(swipe->swipeVelocity(), 0.0f);
    // Without length the angle is 0, turned to 360, which no range holds, so the default stands.
    EXPECT_EQ(swipe->completedSwipeDirection(), GesmoSwipeDirection::Right);
}

// Each stroke breaks one limit and keeps the others: about 361 pixels of path against 330 allowed,
// 1.5 cm against 2, and 0.6 s against 0.5.
TEST_F(SwipeTest, CrookedShortOrSlowStrokesFail) {
    swipe->triggerWhenCriteriaMet = false;
    Stroke({{500, 100}, {600, 250}, {500, 400}}, 0.3f);  // path about 1.2 times its length
    Stroke({{500, 100}, {500, 250}}, 0.3f);              // 1.5 cm
    Stroke({{500, 100}, {500, 400}}, 0.6f);              // too slow
    EXPECT_EQ(events.recognized, 0);
    EXPECT_EQ(swipe->state(), State::Possible);
}

TEST_F(SwipeTest, WithTriggerItIsRecognizedDuringTheMove) {
    Down(0, {500, 100});
    Frame();
    Move(0, {500, 200});
    Frame();
    // 1 cm is below the 2 cm minimum, and the failed check leaves the swipe in Began. At y = 320
    // the stroke is 2.2 cm long and passes.
    EXPECT_EQ(events.recognized, 0);
    Move(0, {500, 320});
    Frame();
    EXPECT_EQ(events.recognized, 1);
    EXPECT_EQ(swipe->completedSwipeDirection(), GesmoSwipeDirection::Up);
    Up(0, {500, 320});
    Frame();
    // touchesEnded acts only in Began, so the lift after recognition raises no second event.
    EXPECT_EQ(events.recognized, 1);
}

TEST_F(SwipeTest, TooManyTouchesToStartResetInsteadOfStickingWithThem) {
    // The recognizer's own maximum is 2, so a third touch has to reach it for the start to fail.
    hub->SetMaxTouchesToProcess(3);
    Down(0, {100, 100});
    Down(1, {200, 100});
    Down(2, {300, 100});
    Frame();
    EXPECT_EQ(swipe->state(), State::Possible);
    // All three were tracked before they were counted, so an empty list shows that the failure
    // dropped them.
    EXPECT_TRUE(swipe->trackedTouches().empty());
    // Each finger lifts where it went down, at x = 100, 200 and 300.
    for (int id : {0, 1, 2}) Up(id, {100.0f * static_cast<float>(id + 1), 100});
    Frame();
    // Not stuck: the next one-finger stroke is a swipe.
    Down(0, {500, 100});
    Frame();
    Move(0, {500, 400});
    Frame();
    EXPECT_EQ(events.recognized, 1);
}

// The frame's centre is at pixel (320, 180), and half its size is 320 by 180.
TEST_F(GestureTest, TouchPadValuesAtTheCentreEdgesAndBeyond) {
    auto pad = std::make_shared<GesmoTouchPadRecognizer>(GesmoRect(0, 0, 160, 90));  // 640x360 px
    Events events;
    events.Watch(*pad);
    Gesmo::addGestureRecognizer(pad);
    Down(0, {320, 180});
    Frame();
    EXPECT_EQ(pad->value, Vector2(0, 0));
    // The touch-down alone already gives a value and an event, with no move.
    EXPECT_EQ(events.recognized, 1);
    // For (160, 270) the sums are (160 - 320) / 320 = -0.5 and (270 - 180) / 180 = 0.5; the
    // default linear curve leaves them as they are.
    struct Case {
        Vector2 at, value;
    } cases[] = {{{640, 180}, {1, 0}}, {{600, 0}, {0.875f, -1}}, {{160, 270}, {-0.5f, 0.5f}}};
    for (const Case& c : cases) {
        Move(0, c.at);
        Frame();
        EXPECT_NEAR(pad->value.x, c.value.x, 1e-5f) << c.at.ToString();
        EXPECT_NEAR(pad->value.y, c.value.y, 1e-5f) << c.at.ToString();
    }
    // (900 - 320) / 320 is about 1.81, clamped to 1.
    Move(0, {900, 180});  // beyond the frame
    Frame();
    EXPECT_EQ(pad->value, Vector2(1, 0));
    Up(0, {900, 180});
    Frame();
    EXPECT_EQ(events.complete, 1);
    EXPECT_EQ(pad->value, Vector2(0, 0));
    EXPECT_EQ(pad->state(), State::Possible);
}

TEST_F(GestureTest, TouchPadWithAnEmptyFrameGivesZeroNotNaN) {
    auto pad = std::make_shared<GesmoTouchPadRecognizer>(GesmoRect(0, 0, 0, 0));
    Gesmo::addGestureRecognizer(pad);
    Down(0, {0, 0});  // the frame's one point, edges being inside
    Frame();
    EXPECT_EQ(pad->state(), State::RecognizedAndStillRecognizing);
    EXPECT_EQ(pad->value, Vector2(0, 0));
    // 100 pixels off a frame without size: the value stays 0 on both axes instead of being clamped
    // to 1.
    Move(0, {100, 100});
    Frame();
    EXPECT_EQ(pad->value, Vector2(0, 0));
}

// The string keeps the order of the events as well as their number, so a doubled or missing one
// shows up.
TEST_F(GestureTest, AnyTouchEntersAndExitsItsFrame) {
    auto any = std::make_shared<GesmoAnyTouchRecognizer>(GesmoRect(0, 0, 80, 90));  // 320x360 px
    std::string seen;
    any->onEnteredEvent.Subscribe([&](auto*) { seen += "in "; });
    any->onExitedEvent.Subscribe([&](auto*) { seen += "out "; });
    Gesmo::addGestureRecognizer(any);
    Down(0, {500, 100});  // outside: not started
    Frame();
    Move(0, {300, 100});  // moves in
    Frame();
    Move(0, {400, 100});  // and out
    Frame();
    // The same finger, still down, enters a second time, and its lift inside the frame then counts
    // as an exit.
    Move(0, {100, 100});
    Frame();
    Up(0, {100, 100});
    Frame();
    // A touch-down inside enters through touchesBegan, with no move needed.
    Down(0, {100, 100});
    Frame();
    EXPECT_EQ(seen, "in out in out in ");
}

}  // namespace
