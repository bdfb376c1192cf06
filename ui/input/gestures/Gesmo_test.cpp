// The hub's touch pass and the recognizer base: order and consumption, the touch cache's limits,
// open touches ended by the hub, boundary frames, the UI check, sizes and texts, and a warm
// pass that allocates nothing.
#include "ui/input/gestures/Gesmo.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "ui/input/gestures/testing/GestureTest.h"

// Counts heap allocations while armed, for the warm touch pass. The replaced pair is malloc and
// free, which GCC takes for a mismatch once it inlines them into this file's deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Armed only around one measured call, so allocations made by the test framework, the fixture and
// the test's own set-up are not counted.
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

// Replaces the global allocator for the whole test program; the default array form calls this one
// and so is counted as well. A zero size becomes 1 because malloc(0) may return null, which would
// be taken here for exhausted memory and throw.
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Library code may ask for memory in this form and fall back when it gets null, so it has to be
// counted too and must never throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
// All three deletes end in free, because both replaced news take their memory from malloc. A new
// that is added here needs a matching delete.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::TouchPhase;
using engine::Vector2;
using gesturetest::GestureTest;
using State = GesmoGestureRecognizerState;

// Writes what the base hands it: "B:<ids>" for touchesBegan (the whole list), "M:" and "E:" for
// the subsets; optionally takes every began touch on and claims them.
class Recorder : public GesmoAbstractGestureRecognizer {
public:
    // The zIndex is set before the recognizer is added, since the tests read the list order
    // straight after adding.
    explicit Recorder(unsigned z = 0, bool claims = false) : claims(claims) { zIndex = z; }
    void SendAll() { alwaysSendTouchesMoved = true; }
    // Hands over the text and empties it, so each expectation sees only the steps since the last
    // Take.
    std::string Take() { return std::exchange(seen, std::string()); }

    bool claims;
    std::string seen;

protected:
    bool touchesBegan(const std::vector<GesmoTouch*>& touches) override {
        Write("B", touches);
        // The list can hold fingers that were already down, and only the new ones are taken on. If
        // finger 1 lands while finger 0 is held, the text reads "B:01" but this loop tracks finger
        // 1 alone.
        for (GesmoTouch* t : touches)
            if (t->phase == TouchPhase::Began) trackTouch(t);
        setState(State::Began);
        return claims;
    }
    void touchesMoved(const std::vector<GesmoTouch*>& touches) override { Write("M", touches); }
    void touchesEnded(const std::vector<GesmoTouch*>& touches) override {
        Write("E", touches);
        for (const GesmoTouch* t : touches)
            if (t->phase == TouchPhase::Ended) stopTrackingTouch(t);
        // The gesture is over only when the last tracked finger has left; with two fingers down,
        // lifting one keeps the state.
        if (trackingTouches.empty()) setState(State::FailedOrEnded);
    }
    // Nothing to fire, as the tests read the recorded text and the state instead.
    void fireRecognizedEvent() override {}
    const char* typeName() const override { return "Recorder"; }

private:
    // Steps are separated by a space but ids are not, so "B:01 E:01" means that fingers 0 and 1
    // began and then ended. That stays readable only while ids have a single digit.
    void Write(const char* step, const std::vector<GesmoTouch*>& touches) {
        seen += seen.empty() ? "" : " ";
        seen += step;
        seen += ":";
        for (const GesmoTouch* t : touches) seen += std::to_string(t->fingerId);
    }
};

TEST_F(GestureTest, AClaimingHigherRecognizerHidesTheBeganTouchFromLowerOnes) {
    auto low = std::make_shared<Recorder>(0);
    auto high = std::make_shared<Recorder>(5, /*claims=*/true);
    auto lowClaiming = std::make_shared<Recorder>(0, /*claims=*/true);
    Gesmo::addGestureRecognizer(lowClaiming);
    Gesmo::addGestureRecognizer(low);
    Gesmo::addGestureRecognizer(high);
    // It was added last, so standing at the front shows that a higher zIndex moves a recognizer
    // ahead of earlier ones.
    ASSERT_EQ(hub->gestureRecognizers().front(), high);
    Down(0, {100, 100});
    Frame();
    EXPECT_EQ(high->Take(), "B:0");
    EXPECT_EQ(lowClaiming->Take(), "");
    EXPECT_EQ(low->Take(), "");
    // Later frames of that finger reach everyone that tracks it: only the claimer.
    Move(0, {120, 100});
    Frame();
    EXPECT_EQ(high->Take(), "M:0");
    EXPECT_EQ(low->Take(), "");

    // A claim at zIndex 0 removes nothing.
    Gesmo::removeGestureRecognizer(high);
    Down(1, {300, 100});
    Frame();
    // Finger 0 is still down from before, so the list names it beside the new finger 1. Both
    // recognizers at zIndex 0 get the same list although the first of them claims.
    EXPECT_EQ(lowClaiming->Take(), "B:01");
    EXPECT_EQ(low->Take(), "B:01");
}

// Traced: c with 3 jumps ahead of a and b, d with 0 stays at the end where it was appended, and e
// with 1 lands between c and the zeros. The order among the zeros after that last sort is not
// checked.
TEST_F(GestureTest, OnlyANonZeroIndexResortsTheList) {
    auto a = std::make_shared<Recorder>(0), b = std::make_shared<Recorder>(0), c = std::make_shared<Recorder>(3),
         d = std::make_shared<Recorder>(0), e = std::make_shared<Recorder>(1);
    for (const auto& r : {a, b, c}) Gesmo::addGestureRecognizer(r);
    EXPECT_EQ(hub->gestureRecognizers().front(), c);
    Gesmo::addGestureRecognizer(d);
    EXPECT_EQ(hub->gestureRecognizers().back(), d);
    Gesmo::addGestureRecognizer(e);
    EXPECT_EQ(hub->gestureRecognizers()[0], c);
    EXPECT_EQ(hub->gestureRecognizers()[1], e);
    EXPECT_EQ(hub->gestureRecognizers().size(), 5u);
}

TEST_F(GestureTest, RemovingAStrangerLogsAndRemovingResets) {
    auto added = std::make_shared<Recorder>(), stranger = std::make_shared<Recorder>(2);
    Gesmo::addGestureRecognizer(added);
    // Taking out a recognizer that was never added changes nothing in the list; it only logs the
    // recognizer's text, which holds the defaults of an untouched one and its zIndex of 2.
    Gesmo::removeGestureRecognizer(stranger);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Trying to remove gesture recognizer that has not been added: [Recorder] state: "
                             "Possible, location: (0.00, 0.00), zIndex: 2"));
    EXPECT_EQ(hub->gestureRecognizers().size(), 1u);
    Down(0, {100, 100});
    Frame();
    // Confirms a gesture is under way, otherwise the reset checked after the removal would prove
    // nothing.
    ASSERT_EQ(added->state(), State::Began);
    Gesmo::removeGestureRecognizer(added);
    EXPECT_EQ(added->state(), State::Possible);
    EXPECT_TRUE(added->trackedTouches().empty());
    EXPECT_TRUE(hub->gestureRecognizers().empty());
}

// The recognizer outlives the hub through its shared pointer and holds plain pointers to touches,
// so the list must be emptied when the hub goes.
TEST_F(GestureTest, ADestroyedHubLeavesNoRecognizerHoldingItsTouches) {
    auto r = std::make_shared<Recorder>();
    Gesmo::addGestureRecognizer(r);
    Down(0, {100, 100});
    Frame();
    ASSERT_EQ(r->trackedTouches().size(), 1u);
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_TRUE(r->trackedTouches().empty());
    EXPECT_EQ(r->state(), State::Possible);
    // Asks without creating: instance() would make a new hub here.
    EXPECT_EQ(Gesmo::existing(), nullptr);
}

TEST_F(GestureTest, FingerIdsOutsideTheCacheAreSkipped) {
    struct Case {
        // The limit bounds both how many device touches a frame reads and which ids are accepted,
        // 0 up to one below it. With 2 and fingers 0, 5, 1, the pass reads 0 and 5, refuses 5 and
        // does not get to 1.
        int maxTouches;
        // Listed in the order they land, which is also the order of the ids in the recorded text.
        std::vector<int> fingers;
        std::string seen;
    } cases[] = {
        {2, {0, 1}, "B:01"},
        {2, {2, 0}, "B:0"},      // id 2 with a cache of 2
        {2, {-1, 1}, "B:1"},     // a negative id
        {2, {0, 5, 1}, "B:0"},   // a third device touch is never read
        {3, {2, 3, 0}, "B:20"},  // raised: 2 is in, 3 still out
        {1, {1, 0}, ""},         // lowered below a record that exists: 1 is out again, 0 unread
    };
    for (const Case& c : cases) {
        auto r = std::make_shared<Recorder>();
        Gesmo::addGestureRecognizer(r);
        // The same hub serves every row, so the limit is raised and lowered on a live cache, not
        // on a fresh one.
        hub->SetMaxTouchesToProcess(c.maxTouches);
        for (int id : c.fingers) Down(id, {100, 100});
        Frame();
        EXPECT_EQ(r->Take(), c.seen) << c.maxTouches << " touches, first finger " << c.fingers[0];
        Gesmo::removeAllGestureRecognizers();
        // Drops the fingers without an ended phase. The two frames let the hub close them, and the
        // recognizer is already removed, so those endings reach no record and the next row starts
        // with no open touch.
        engine::Input::ResetInputAxes();
        Frame();
        Frame();
    }
}

TEST_F(GestureTest, CanceledArrivesAsEndedAndOpenTouchesAreEndedOnce) {
    auto r = std::make_shared<Recorder>();
    Gesmo::addGestureRecognizer(r);
    Down(0, {100, 100});
    Frame();
    engine::Input::InjectTouch(0, TouchPhase::Canceled, {100, 100});
    Frame();
    EXPECT_EQ(r->Take(), "B:0 E:0");

    // Two fingers whose ends the device drops: the next frame without touches ends them once.
    Down(0, {100, 100});
    Down(1, {200, 100});
    Frame();
    Frame();  // held: Stationary
    engine::Input::ResetInputAxes();
    // Clears earlier messages, so the warnings compared next come only from the frame that closes
    // the dropped touches.
    log.Clear();
    Frame();
    // Both endings arrive in a single call, while the log carries one warning for each finger with
    // the phase it last had.
    EXPECT_EQ(r->Take(), "B:01 E:01");
    EXPECT_EQ(log.Messages(engine::LogType::Warning),
              (std::vector<std::string>{"found touch Orbit forgot to end with phase: Stationary",
                                        "found touch Orbit forgot to end with phase: Stationary"}));
    // A further frame without touches must find nothing left to end: no new step and still two
    // warnings.
    Frame();
    EXPECT_EQ(r->Take(), "");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

TEST_F(GestureTest, BoundaryFrameDecidesWhereATouchMayBegin) {
    auto r = std::make_shared<Recorder>();
    // The rectangle is in design units, which the default set-up scales by 4 on this screen. A
    // touch at x 300 is therefore outside and one at x 100 inside.
    r->boundaryFrame = GesmoRect(0, 0, 50, 50);  // 200x200 px
    Gesmo::addGestureRecognizer(r);
    Down(0, {300, 100});
    Frame();
    EXPECT_EQ(r->Take(), "");
    EXPECT_EQ(r->state(), State::Possible);
    // One outside and one inside in the same frame: the inside one still starts it.
    Up(0, {300, 100});
    Frame();
    Down(0, {300, 100});
    Down(1, {100, 100});
    Frame();
    // The frame gates the start of the gesture, not each finger: finger 0 landed outside and is
    // still in the list.
    EXPECT_EQ(r->Take(), "B:01");
    // Leaving the frame later does not matter.
    Move(1, {900, 600});
    Frame();
    EXPECT_EQ(r->Take(), "M:01");
}

// Two frames pass with the finger held still. The recognizer with the flag gets one move for each
// of them, the other gets none.
TEST_F(GestureTest, StationaryTouchesCountAsMovesOnlyWhenAskedFor) {
    auto still = std::make_shared<Recorder>(), moving = std::make_shared<Recorder>();
    moving->MoveIsCheckStationary = true;
    Gesmo::addGestureRecognizer(still);
    Gesmo::addGestureRecognizer(moving);
    Down(0, {100, 100});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(still->Take(), "B:0");
    EXPECT_EQ(moving->Take(), "B:0 M:0 M:0");
}

TEST_F(GestureTest, SizesScalingAndTexts) {
    // 254 dots per inch divided by 2.54 centimetres per inch gives 100.
    EXPECT_FLOAT_EQ(hub->ScreenPixelsPerCm(), 100.0f);
    // A screen that reports no density must give a fixed fallback instead of zero pixels per
    // centimetre.
    engine::Screen::SetDpi(0.0f);
    EXPECT_EQ(hub->ScreenPixelsPerCm(), 62.99212646484375f);

    // Both axes scale by 4, so 640 by 360 design units become 2560 by 1440 pixels. The rectangle
    // keeps the scaled values.
    const GesmoRect full(0, 0, 640, 360);
    EXPECT_EQ(full.ToString(), "GesmoRect: x: 0, xMax: 2560, y: 0, yMax: 1440, width: 2560, height: 1440, "
                               "center: (1280.00, 720.00)");
    // This form takes width, height and centre. In pixels that is 40 by 80 around (400, 400), so
    // xMin is 400 - 20 = 380 and yMax is 400 + 40 = 440.
    const GesmoRect centred(10, 20, Vector2(100, 100));
    EXPECT_EQ(centred.xMin(), 380.0f);
    EXPECT_EQ(centred.yMax(), 440.0f);
    // The minimum corner itself counts as inside; a tenth of a pixel to the left is out.
    EXPECT_TRUE(centred.contains({380, 360}));
    EXPECT_FALSE(centred.contains({379.9f, 400}));
    // The expansion is also in design units and applies on every side: 1 becomes 4 pixels, so x
    // goes from 380 to 376 and width from 40 to 48.
    const GesmoRect grown = centred.copyWithExpansion(1);
    EXPECT_EQ(grown.x, 376.0f);
    EXPECT_EQ(grown.width, 48.0f);

    // A design size equal to the screen gives a scale of 1. Only rectangles built after the change
    // use it, which is why a new one is made.
    hub->SetDesignTimeResolution({1280, 720});
    EXPECT_EQ(GesmoRect(0, 0, 640, 360).width, 640.0f);
    hub->SetDesignTimeResolution({0, 720});  // a zero size scales to 0, not to infinity
    EXPECT_EQ(hub->runtimeScaleModifier(), Vector2(0, 1));
    // With automatic scaling off, a design size that would otherwise give 4 leaves both modifiers
    // at 1.
    hub->autoScaleRectsAndDistances = false;
    hub->SetDesignTimeResolution({320, 180});
    EXPECT_EQ(hub->runtimeScaleModifier(), Vector2(1, 1));
    EXPECT_EQ(hub->runtimeDistanceModifier(), 1.0f);

    GesmoTouch touch(1);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    engine::Touch device;
    device.fingerId = 1;
    device.position = {30, 40};
    device.deltaPosition = {10, 0};
    device.phase = TouchPhase::Began;
    touch.populateWithTouch(device);
    EXPECT_EQ(touch.startPosition, Vector2(30, 40));
    // Derived as position minus delta: (30, 40) - (10, 0).
    EXPECT_EQ(touch.previousPosition(), Vector2(20, 40));
    EXPECT_EQ(touch.ToString(), "[GesmoTouch] fingerId: 1, phase: Began, position: (30.00, 40.00)");
}

TEST_F(GestureTest, PixelsToWorldUnitsNeedAnOrthographicCamera) {
    EXPECT_EQ(hub->pixelsToOrbitUnitsMultiplier(), Vector2(0, 0));  // no camera at creation
    auto* go = engine::GameObject::Create("Cam");
    auto* camera = go->AddComponent<engine::Camera>();
    hub->setupPixelsToOrbitUnitsMultiplierWithCamera(camera);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Attempting to setup orbit pixel-to-units modifier with a non-orthographic camera"));
    // The refused camera leaves the multiplier at its former value.
    EXPECT_EQ(hub->pixelsToOrbitUnitsMultiplier(), Vector2(0, 0));
    camera->SetOrthographic(true);
    // The size is half the visible height, so 7.2 units span 720 pixels, or 0.01 units a pixel.
    // The width follows the aspect ratio: 12.8 units over 1280 pixels.
    camera->SetOrthographicSize(3.6f);
    hub->setupPixelsToOrbitUnitsMultiplierWithCamera(camera);
    EXPECT_NEAR(hub->pixelsToOrbitUnitsMultiplier().x, 0.01f, 1e-6f);
    EXPECT_NEAR(hub->pixelsToOrbitUnitsMultiplier().y, 0.01f, 1e-6f);

    // A hub made while a camera exists takes it: a perspective one gives (1, 1).
    camera->SetOrthographic(false);
    // The fixture's hub pointer is stale from here on, so the checks go through instance(), which
    // makes a new hub.
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(Gesmo::instance()->pixelsToOrbitUnitsMultiplier(), Vector2(1, 1));
    EXPECT_EQ(Gesmo::instance()->gameObject()->name(), "Gesmo");
}

// Adds an overlay canvas with one image of 200 by 200 pixels centred at (100, 100), so a touch at
// (100, 100) hits it and one at (800, 500) does not.
class UiCheckTest : public GestureTest {
protected:
    // The hub is made before the event system: its pass still sees the event system's reading of
    // the frame's touches.
    void SetUp() override {
        GestureTest::SetUp();
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas(1280, 720);
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem");
        system = events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        button = engine::uitest::MakeRect("Button", canvas->transform(), {0, 0}, {0, 0}, {200, 200}, {100, 100})
                     ->gameObject();
        button->AddComponent<engine::Image>();
        Gesmo::addGestureRecognizer(r);
        Frame();
    }
    void TapAt(Vector2 p) {
        Down(0, p);
        Frame();
        Up(0, p);
        Frame();
    }
    // Created with the fixture object, so it already exists when SetUp adds it to the hub.
    std::shared_ptr<Recorder> r = std::make_shared<Recorder>();
    engine::GameObject* events = nullptr;
    engine::EventSystem* system = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(UiCheckTest, ATouchOverTheUiNamesTheObjectUnlessItsRaycasterIsExcluded) {
    TapAt({100, 100});
    EXPECT_TRUE(r->isOnUI);
    EXPECT_EQ(r->isOnUI_Obj.get(), button);
    TapAt({800, 500});
    EXPECT_FALSE(r->isOnUI);
    EXPECT_EQ(r->isOnUI_Obj.get(), nullptr);

    r->AddExcludeUIModuleList("Canvas");
    // Added twice to show that a name is kept once. The list is read through a static call, so it
    // is shared by all recognizers and outlasts this one.
    r->AddExcludeUIModuleList("Canvas");
    EXPECT_EQ(GesmoAbstractGestureRecognizer::excludedUIModuleNames().size(), 1u);
    TapAt({100, 100});
    // Excluding the raycaster withholds only the object; the touch still counts as being on the
    // UI.
    EXPECT_TRUE(r->isOnUI);
    EXPECT_EQ(r->isOnUI_Obj.get(), nullptr);
}

TEST_F(UiCheckTest, TheSelectedObjectWinsAndWithoutAnEventSystemNothingChanges) {
    // The press itself changes the selection, so the object is selected after the event system's
    // frame and before the hub's pass.
    hub->shouldAutoUpdateTouches = false;
    engine::GameObject* selected = engine::GameObject::Create("Selected");
    auto touchDown = [&](Vector2 p) {
        Down(0, p);
        Frame();
        if (system != nullptr) system->SetSelectedGameObject(selected);
        Gesmo::updateTouches();
        Up(0, p);
        Frame();
        Gesmo::updateTouches();
    };
    touchDown({100, 100});
    EXPECT_EQ(r->isOnUI_Obj.get(), selected);

    engine::Object::DestroyImmediate(events);
    // Cleared along with the object, because touchDown would otherwise call into a destroyed
    // component.
    system = nullptr;
    Frame();
    touchDown({800, 500});
    // The finger lands away from the button, so a fresh check would have answered false. The old
    // values show that nothing was written.
    EXPECT_TRUE(r->isOnUI) << "kept from the last touch-down";
    EXPECT_EQ(r->isOnUI_Obj.get(), selected);
}

TEST_F(UiCheckTest, WithoutTouchSupportTheMouseIsAsked) {
    engine::Input::SetTouchSupported(false);
    // Injected once and left there, so the pointer still rests on the button when the finger lands
    // elsewhere.
    engine::Input::InjectMouse({100, 100});
    Frame();
    TapAt({800, 500});  // the touch is away from the button, the mouse is over it
    EXPECT_TRUE(r->isOnUI);
    EXPECT_EQ(r->isOnUI_Obj.get(), button);
}

TEST_F(GestureTest, AWarmTouchPassAllocatesNothing) {
    // The hub must run only inside the counted call; a pass during Frame would consume the touches
    // uncounted.
    hub->shouldAutoUpdateTouches = false;
    hub->SetMaxTouchesToProcess(4);
    auto pan = std::make_shared<GesmoPanRecognizer>(0.5f);
    auto tap = std::make_shared<GesmoTapRecognizer>();
    auto swipe = std::make_shared<GesmoSwipeRecognizer>();
    // At a scale of 4 the pad covers the whole 1280 by 720 screen, so both fingers land on it.
    auto pad = std::make_shared<GesmoTouchPadRecognizer>(GesmoRect(0, 0, 320, 180));
    // The element type is spelled out because the four pointers have different types and a braced
    // list needs one common type.
    for (const std::shared_ptr<GesmoAbstractGestureRecognizer>& g :
         std::initializer_list<std::shared_ptr<GesmoAbstractGestureRecognizer>>{pan, tap, swipe, pad})
        Gesmo::addGestureRecognizer(g);
    // Counts a single touch pass. The count is zeroed before arming and read after disarming, so
    // engine frames between passes do not add to it.
    auto pass = [] {
        gAllocations = 0;
        gCounting = true;
        Gesmo::updateTouches();
        gCounting = false;
        return gAllocations.load();
    };
    // Warm: one whole two-finger gesture, so every list has had its size once.
    for (int round = 0; round < 2; ++round) {
        Down(0, {100, 100});
        Down(1, {200, 100});
        Frame();
        int began = pass();
        float x = 100.0f;
        int moves = 0;
        for (int i = 0; i < 20; ++i) {
            // Twenty steps of 20 pixels take finger 0 from 100 to 500, with finger 1 staying 100
            // pixels ahead.
            x += 20.0f;
            Move(0, {x, 100});
            Move(1, {x + 100.0f, 100});
            Frame();
            moves += pass();
        }
        // A frame without new input leaves both fingers standing still, so the pass over held
        // touches is measured too.
        Frame();
        const int held = pass();
        Up(0, {x, 100});
        Up(1, {x + 100.0f, 100});
        Frame();
        const int ended = pass();
        // The first round may allocate while lists grow; only the second has to stay at zero.
        if (round == 1) {
            EXPECT_EQ(began, 0);
            EXPECT_EQ(moves, 0);
            EXPECT_EQ(held, 0);
            EXPECT_EQ(ended, 0);
            // Shows that the pan recognizer was reset after both fingers lifted and is ready for
            // another gesture.
            EXPECT_EQ(pan->state(), State::Possible);
        }
    }
}

}  // namespace
