// The carousel as a script drives it: pages placed round a ring in front of the main camera, taps
// and pans made of touches injected into the real gesture hub, a full-screen UI blocker for the
// touches that go down over the UI.
#include "ui/lists/EnhancedScrollView.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/DelayLuaFun.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/testing/TestSupport.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoGestureHub.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "ui/lists/testing/LuaListTest.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// What a page takes on when it stands at a place; yaw is in degrees about the vertical axis. A
// slide carries position, turn and colour over together, so ExpectAtPlace checks all three.
struct Place {
    Vector3 position;
    float yaw;
    engine::Color color;
};

// Four places round a ring; the first is nearest the camera at the origin.
const Place kPlaces[] = {
    {{0, 0, 2}, 0, {1, 0, 0, 1}},
    {{3, 0, 5}, 90, {0, 1, 0, 1}},
    {{0, 0, 8}, 180, {0, 0, 1, 1}},
    {{-3, 0, 5}, 270, {0.5f, 0.5f, 0.5f, 1}},
};

// Pages P0 to P3 start at the place of the same number. Scripts reach the carousel through the Lua
// global view, and its callbacks land in a log that Recorded() returns and empties, so each look
// shows only what came since the one before.
class CarouselTest : public liststest::LuaListTest {
protected:
    void SetUp() override {
        LuaListTest::SetUp();
        // Gesture limits are in centimetres, so the density fixes them in pixels: the pan distance
        // of 3 is 60 pixels and the tap's movement limit of 5 is 100. The 200 pixel move in
        // PanFromTo passes both.
        engine::Screen::SetDpi(50.8f);  // 20 pixels a centimetre
        // The blocker is switched on for the touches that go down over the UI.
        engine::Canvas* canvas = engine::uitest::MakeOverlayCanvas(800, 600);
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
        blocker = engine::uitest::MakeRect("Blocker", canvas->transform(), {0, 0}, {1, 1}, {0, 0})->gameObject();
        blocker->AddComponent<engine::Image>();
        blocker->SetActive(false);
        ui::InstallGestures();
        Gesmo::instance();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        // The carousel finds its centre through the camera with this tag. Once a test takes the
        // tag away, FindCenter returns -1.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        carouselObj = engine::GameObject::Create("Carousel");
        for (int i = 0; i < 4; ++i) AddPage("P" + std::to_string(i), kPlaces[i]);
        view = carouselObj->AddComponent<EnhancedScrollView>();
        // Each event is logged as its kind and arguments, an object by its name:
        // "center,P3,true,3" is a settled centre on P3 at list index 3. The second argument is
        // false when a slide starts and true when it has settled.
        lua->DoString(R"(
            view = OrbitEngine.GameObject.Find('Carousel'):GetComponent(typeof(EnhancedScrollView))
            view.CenterFunc = function(go, settled, index) rec('center', go, settled, index) end
            view.ClickFunc = function(go) rec('click', go) end)");
    }
    // Builds a page with its own material, so that one page's colour or grey value does not show
    // on another, and with a collider for the tap ray to hit.
    engine::GameObject* AddPage(const std::string& name, const Place& place) {
        engine::GameObject* page = engine::GameObject::Create(name);
        page->transform()->SetParent(carouselObj->transform());
        page->transform()->SetPosition(place.position);
        page->transform()->SetRotation(engine::Quaternion::Euler(0, place.yaw, 0));
        auto material = engine::Material::Create(engine::Shader::Find("Standard"));
        material->SetColor("_Color", place.color);
        page->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material.get());
        page->AddComponent<engine::BoxCollider>();
        // The renderer is handed a raw pointer; this shared one keeps the material alive for the
        // test. Pages are added in order, so materials[1] belongs to P1.
        materials.push_back(material);
        return page;
    }
    // Looks the page up by name, so the number stays with the page wherever the ring has carried
    // it.
    engine::GameObject* Page(int i) const { return carouselObj->transform()->Find("P" + std::to_string(i))->gameObject(); }
    static engine::Color ColorOf(engine::GameObject* go) {
        return go->GetComponent<engine::Renderer>()->sharedMaterial()->GetColor("_Color");
    }
    static const auto& Registered() { return Gesmo::instance()->gestureRecognizers(); }
    // Tap and Pan need an enabled view: disabling it sets tapRecognizer to null, and enabling it
    // again makes new recognizers, so fetch them afresh instead of keeping a reference. A
    // recognizer of another type makes the cast throw.
    GesmoTapRecognizer& Tap() const { return dynamic_cast<GesmoTapRecognizer&>(*view->tapRecognizer); }
    GesmoPanRecognizer& Pan() const { return dynamic_cast<GesmoPanRecognizer&>(*view->panRecognizer); }
    // One frame runs after each injected touch, so the hub meets every phase in a frame of its
    // own. Each call therefore also moves the tap debounce and a running slide on by a frame.
    static void Touch(int finger, TouchPhase phase, Vector2 at) {
        engine::Input::InjectTouch(finger, phase, at);
        coretest::Frames(1);
    }
    // A pan recognized on its way out (10 cm past the start), which ends at x1.
    void PanFromTo(float x0, float x1, bool onUI = false) {
        // Only the frame in which the finger goes down matters for the UI check, so the blocker is
        // gone again before the touch moves.
        blocker->SetActive(onUI);
        Touch(0, TouchPhase::Began, {x0, 300});
        blocker->SetActive(false);
        // The first move makes the pan recognized whatever x1 is, and x1 then picks the direction.
        // From 100 to 180 the finger goes to 300 and back to 180, still right of its start, so the
        // ring slides Right; from 200 to 200 it slides Left.
        Touch(0, TouchPhase::Moved, {x0 + 200, 300});
        Touch(0, TouchPhase::Moved, {x1, 300});
        Touch(0, TouchPhase::Ended, {x1, 300});
    }
    void TapOn(engine::GameObject* go, bool onUI = false, int finger = 0) {
        // Projects the page's current position, so the tap follows a page that has moved. It uses
        // the fixture's own camera pointer and still works after that camera has lost its tag.
        const Vector3 screen = camera->WorldToScreenPoint(go->transform()->position());
        blocker->SetActive(onUI);
        Touch(finger, TouchPhase::Began, {screen.x, screen.y});
        blocker->SetActive(false);
        Touch(finger, TouchPhase::Ended, {screen.x, screen.y});
    }
    void ExpectAtPlace(int page, int place) {
        const Vector3 p = Page(page)->transform()->position();
        EXPECT_NEAR(Vector3::Distance(p, kPlaces[place].position), 0.0f, 1e-4f) << "P" << page << " at place " << place;
        // Compares the angle between the two rotations, not their yaw values, so a turn that ends
        // at 360 degrees matches one at 0.
        EXPECT_LT(engine::Quaternion::Angle(Page(page)->transform()->rotation(),
                                            engine::Quaternion::Euler(0, kPlaces[place].yaw, 0)),
                  0.05f)
            << "P" << page;
        EXPECT_EQ(ColorOf(Page(page)), kPlaces[place].color) << "P" << page;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* blocker = nullptr;
    // Parent of the pages and owner of the view component. After it is destroyed, Page() and view
    // must not be used.
    engine::GameObject* carouselObj = nullptr;
    EnhancedScrollView* view = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

TEST_F(CarouselTest, APanToTheRightShiftsTheRingOnePlaceAndReportsTheCentreTwice) {
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'})");
    EXPECT_EQ(view->scrollViewItems.size(), 4u);
    // The ring closes on itself: the first item's left neighbour is the last item, and the last
    // item's right neighbour is the first.
    EXPECT_EQ(view->scrollViewItems[0]->neighbor.left.get(), Page(3));
    EXPECT_EQ(view->scrollViewItems[3]->neighbor.right.get(), Page(0));

    PanFromTo(100, 180);
    // The start report names the centre the slide is leaving. It is already there when the touch
    // has ended, before any further frames run.
    EXPECT_EQ(Recorded(), "center,P0,false,0");
    EXPECT_TRUE(view->scrollViewItems[0]->isMoving);
    coretest::Frames(10);
    EXPECT_EQ(Recorded(), "") << "half way: nothing settled yet";
    coretest::Frames(20);
    EXPECT_EQ(Recorded(), "center,P3,true,3") << "the item before the old centre arrives there";
    // Right sends every item to its right neighbour's place: P0 goes to place 1, and P3 to (3 + 1)
    // % 4 = 0, the centre.
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 1) % 4);
    for (const auto& item : view->scrollViewItems) EXPECT_FALSE(item->isMoving);

    // A pan that ends level with its start slides Left: back where the ring began.
    PanFromTo(200, 200);
    coretest::Frames(30);
    EXPECT_EQ(Recorded(), "center,P3,false,3 | center,P0,true,0");
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, i);

    // A pan over the UI starts nothing.
    PanFromTo(100, 400, /*onUI=*/true);
    coretest::Frames(30);
    EXPECT_EQ(Recorded(), "");
    EXPECT_FALSE(view->isPanning);
}

TEST_F(CarouselTest, SlidesDuringASlideAndUpOrDownWithoutAnEarlierMove) {
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'})");
    // The items have no earlier neighbour to repeat yet, so Up moves nothing, but the slide still
    // runs its time and reports both its ends.
    lua->DoString("view:StartSliding(SlideType.Up)");
    coretest::Frames(30);
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, i);
    EXPECT_EQ(Recorded(), "center,P0,false,0 | center,P0,true,0") << "reported, though nothing had a target";

    lua->DoString("view:StartSliding(SlideType.Right)");
    coretest::Frames(5);
    lua->DoString("view:StartSliding(SlideType.Left)");  // within playTime: ignored
    // Had the Left been queued or obeyed, the pages would be back at their own places by now
    // instead of one to the right.
    coretest::Frames(30);
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 1) % 4);

    // Down repeats each item's last neighbour: one more place to the right.
    lua->DoString("view:StartSliding(SlideType.Down)");
    coretest::Frames(30);
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 2) % 4);
    // Empties the log so that the count at the end covers only the two Left slides.
    Recorded();

    // A short playTime lets a slide start while the items still move; they ignore it.
    lua->DoString("view.playTime = 0.05");
    lua->DoString("view:StartSliding(SlideType.Left)");
    coretest::Frames(5);
    lua->DoString("view:StartSliding(SlideType.Left)");
    coretest::Frames(30);
    // Two places minus one Left gives one. A second Left that took hold would have brought every
    // page back to its own place.
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 1) % 4);
    EXPECT_EQ(Eval("#log"), "4") << "both slides reported their start and their settling";
}

TEST_F(CarouselTest, InitScrollCentresTheGivenIndexAndRefusesSlidesAfterAMissingName) {
    // The cases run in turn on the same view, so each also shows that InitScroll replaces the
    // items and the CanSlide result of the one before. Reading stops at a missing name: 'Nope'
    // leaves P0 and P1, and P3 after it is not taken.
    struct Case {
        const char* script;
        std::size_t items;
        bool canSlide;
    } cases[] = {
        {"view:InitScroll({'P0', 'P1', 'Nope', 'P3'})", 2, false},
        {"view:InitScroll({})", 0, true},
        {"view:InitScroll({'P2'})", 1, true},
        {"view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 9)", 4, true},  // no such index: nothing moves
    };
    for (const auto& c : cases) {
        lua->DoString(c.script);
        EXPECT_EQ(view->scrollViewItems.size(), c.items) << c.script;
        EXPECT_EQ(view->CanSlide(), c.canSlide) << c.script;
        for (int i = 0; i < 4; ++i) ExpectAtPlace(i, i);
    }
    lua->DoString("view:InitScroll({'P0', 'P1', 'Nope', 'P3'}) view:StartSliding(SlideType.Right)");
    EXPECT_EQ(Recorded(), "") << "a refused slide reports nothing";
    lua->DoString("view:InitScroll({})");
    // With no items there is no centre, and the script gets nil instead of an error.
    EXPECT_EQ(Eval("view:GetCenterObj()"), "nil");

    // Index 2 is centred at once: the ring order is kept, centreIndex still holds the old search.
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 2)");
    // The placing itself does not refresh centerIndex; GetCenterObj runs the search that does.
    // Read the field only after such a search.
    EXPECT_EQ(Eval("view.centerIndex"), "0");
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 2) % 4);
    EXPECT_EQ(Eval("view:GetCenterObj().name"), "P2");
    EXPECT_EQ(Eval("view.centerIndex"), "2");
    // The same names keep the items and centre again.
    auto* first = view->scrollViewItems[0].get();
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 1)");
    // The same object at index 0 shows that the items were reused, not rebuilt, while the new
    // index still took effect.
    EXPECT_EQ(view->scrollViewItems[0].get(), first);
    EXPECT_EQ(Eval("view:GetCenterObj().name"), "P1");
}

TEST_F(CarouselTest, OneItemStaysAndTwoItemsSwap) {
    // A lone item is its own neighbour on both sides, so the slide takes it from place 1 to place
    // 1 and still reports twice.
    lua->DoString("view:InitScroll({'P1'}) view:StartSliding(SlideType.Right)");
    coretest::Frames(30);
    ExpectAtPlace(1, 1);
    EXPECT_EQ(Recorded(), "center,P1,false,0 | center,P1,true,0");

    lua->DoString("view:InitScroll({'P0', 'P2'}) view:StartSliding(SlideType.Left)");
    coretest::Frames(30);
    ExpectAtPlace(0, 2);
    ExpectAtPlace(2, 0);
    // The reported index counts within the list given to InitScroll: P2 is the second of two
    // names, hence 1.
    EXPECT_EQ(Recorded(), "center,P0,false,0 | center,P2,true,1");
}

TEST_F(CarouselTest, TapsClickTheCentreThroughARayAndShareTheClickDebounce) {
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'})");
    coretest::Frames(15);  // the game's first 0.2 s are inside the tap window
    TapOn(Page(0));
    EXPECT_EQ(Recorded(), "click,P0");
    TapOn(Page(0));
    EXPECT_EQ(Recorded(), "") << "within the debounce";
    coretest::Frames(15);
    TapOn(Page(0), /*onUI=*/true);
    EXPECT_EQ(Recorded(), "");
    // Too short a wait by itself, yet more than 15 frames have passed since the last tap on the
    // page. Only the tap over the UI can still be holding this one back.
    coretest::Frames(6);
    TapOn(Page(0));
    EXPECT_EQ(Recorded(), "") << "the tap over the UI restarted the debounce";
    coretest::Frames(15);
    TapOn(Page(1));
    EXPECT_EQ(Recorded(), "") << "the nearest hit is another item";
    coretest::Frames(15);
    // A second finger taps the centre while the first pans (the pan takes up to three here).
    Pan().maximumNumberOfTouches = 3;
    Touch(0, TouchPhase::Began, {100, 300});
    Touch(0, TouchPhase::Moved, {400, 300});
    // Stops the test here if no pan has begun, since the silent tap that follows would then prove
    // nothing.
    ASSERT_TRUE(view->isPanning);
    TapOn(Page(0), false, /*finger=*/1);
    EXPECT_EQ(Recorded(), "") << "a pan is running";
    Touch(0, TouchPhase::Ended, {400, 300});  // level with where the second finger came in: Left
    coretest::Frames(30);
    EXPECT_EQ(Recorded(), "center,P0,false,0 | center,P1,true,1");
    // Resets the debounce, so that the missing colliders alone can explain the silence of the next
    // tap. The same is done before the tap with the colliders shown again.
    DelayLuaFun::ClearTime();
    lua->DoString("view:HideColliders()");
    TapOn(Page(1));
    EXPECT_EQ(Recorded(), "") << "nothing to hit";
    lua->DoString("view:ShowColliders()");
    DelayLuaFun::ClearTime();
    TapOn(Page(1));
    EXPECT_EQ(Recorded(), "click,P1");

    // The ray also meets the page behind the centre, made earlier: the nearest hit counts.
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 2)");
    // P2 stands at depth 2 and P0 at depth 8 straight behind it, so one ray from the camera passes
    // through both.
    ExpectAtPlace(0, 2);
    DelayLuaFun::ClearTime();
    TapOn(Page(2));
    EXPECT_EQ(Recorded(), "click,P2");
}

TEST_F(CarouselTest, WithoutAMainCameraThereIsNoCentreAndTapsDoNothing) {
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 1)");
    camera->gameObject()->SetTag("Untagged");
    EXPECT_EQ(view->FindCenter(), -1);
    EXPECT_EQ(Eval("view:GetCenterObj()"), "nil");
    TapOn(Page(0));
    EXPECT_EQ(Recorded(), "");
    lua->DoString("view:InitScroll({'P0', 'P1', 'P2', 'P3'}, 2)");  // no centre to put it on
    // The pages keep the arrangement from index 1, where P1 went to (1 + 3) % 4 = 0. Index 2 would
    // have put P2 there.
    for (int i = 0; i < 4; ++i) ExpectAtPlace(i, (i + 3) % 4);
    lua->DoString("view:StartSliding(SlideType.Right)");
    coretest::Frames(30);
    // Sliding does not depend on a centre: both reports still come, with nil and -1 in place of
    // the item and its index.
    EXPECT_EQ(Recorded(), "center,nil,false,-1 | center,nil,true,-1");
}

TEST_F(CarouselTest, RecognizersFollowEnableAndGreyingGoesThroughTheSharedMaterial) {
    ASSERT_EQ(Registered().size(), 2u);
    EXPECT_EQ(Registered()[0], view->tapRecognizer);
    EXPECT_FLOAT_EQ(Tap().maxDurationForTapConsideration(), 0.5f);
    EXPECT_FLOAT_EQ(Tap().maxDeltaMovementForTapConsiderationCm(), 5.0f);
    EXPECT_FLOAT_EQ(Pan().minDistanceToPanCm(), 3.0f) << "dragOffset";
    // The new distance is set just before the view is disabled, and the pan recognizer made on
    // enabling picks it up.
    lua->DoString("view.dragOffset = 1.5 view.enabled = false");
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(view->tapRecognizer, nullptr);
    lua->DoString("view.enabled = true");
    EXPECT_FLOAT_EQ(Pan().minDistanceToPanCm(), 1.5f);

    // InitScroll has not run in this test, so greying does not need the item list. An unknown name
    // is passed over without an error.
    lua->DoString("view:SetPageGrayState('P1', true) view:SetPageGrayState('Nope', true)");
    EXPECT_FLOAT_EQ(materials[1]->GetFloat("_Gray"), 1.0f);
    lua->DoString("view:SetPageGrayState('P1', false)");
    EXPECT_FLOAT_EQ(materials[1]->GetFloat("_Gray"), 0.0f);

    // Scripts pass the enumeration, not its number; CanSlide is write-only.
    EXPECT_NE(Eval("select(2, pcall(view.StartSliding, view, 1))").find("SlideType expected, got number"), std::string::npos);
    EXPECT_EQ(Eval("SlideType.Down:ToInt()"), "3");
    lua->DoString("view.CanSlide = true");
    // Scripts can set CanSlide but not read it; C++ reads the result through the method of the
    // same name.
    EXPECT_TRUE(view->CanSlide());
    EXPECT_NE(Eval("select(2, pcall(function() return view.CanSlide end))").find("is write-only"), std::string::npos);
    EXPECT_EQ(Missing("EnhancedScrollView", {"InitScroll", "StartSliding", "ShowColliders", "HideColliders",
                                             "GetCenterObj", "SetPageGrayState", "__eq", "__tostring"}),
              "");

    // The callbacks go with the component.
    lua::LuaFunction probe = Function("rec");
    const int before = probe.RefCount();
    lua->DoString("view.CenterFunc = rec");
    // Destroys at once, so the checks below need no frame in between. A callback reference kept by
    // the dead component would leave the count above the one taken before the assignment.
    engine::Object::DestroyImmediate(carouselObj);
    EXPECT_TRUE(Registered().empty());
    EXPECT_LE(probe.RefCount(), before);
}

}  // namespace
