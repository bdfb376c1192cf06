/*
 * Exercises the ring list through its public fields and methods, through injected touches and
 * through Lua. The fixture's C++ initialiser logs indices in inits, so a test can tell entries
 * that were newly made from those that kept their objects. Tests turn the ring by setting its
 * angles directly, then read back which records hold an object. Frames have to run wherever a
 * result depends on the glide, on touch events or on destroyed objects really leaving the
 * hierarchy.
 */
#include "ui/lists/UIRingWrapContent.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "ui/lists/testing/WarpTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Ring = UIRingWrapContent;

// A ring of radius 100 on a 400 × 400 rectangle centred on the canvas; entries 30° apart, four
// in the visible arc.
class RingTest : public liststest::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        auto* go = GameObject::Create<engine::RectTransform>("Ring");
        go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({400, 400});
        // Gives the 400 × 400 rectangle a graphic of its own, so that the injected touches of the
        // drag test can land on the ring.
        go->AddComponent<engine::Image>();
        auto* content = GameObject::Create<engine::RectTransform>("RingContent");
        content->transform()->SetParent(go->transform(), false);
        item = MakeTemplate("Orb", 20, 20);
        ring = go->AddComponent<Ring>();
        ring->m_Content = static_cast<engine::RectTransform*>(content->transform());
        ring->m_ItemPrefab = item;
        ring->m_Radius = 100;
        ring->m_OneItemAngle = 30;
        // Logs indices in call order. Tests clear inits before a step to see just the entries that
        // step created.
        ring->onInitializeItem = Ring::OnInitializeItem::From([this](GameObject*, int i) { inits.push_back(i); });
    }
    // Lists the Index of each record whose object is still alive, in record order. A record
    // outside the window stays in items with an empty ItemObj, so the result shows the window and
    // not the record count.
    std::vector<int> WithObjects() const {
        std::vector<int> out;
        for (const auto& d : ring->items) {
            if (d.ItemObj) out.push_back(d.Index);
        }
        return out;
    }
    // Sets the current and the target angle together, so no glide is left over to pull the ring
    // away from the angle under test. The window is then updated at once, without waiting for a
    // frame.
    void Turn(float angle) {
        ring->currentAngle = ring->targetAngle = angle;
        ring->UpdateItemPostion();
    }
    // Frames until the glide ends (at most three seconds).
    void Settle() {
        for (int i = 0; i < 180; ++i) coretest::Frames(1);
    }
    static engine::PointerEventData Pointer(Vector2 at, engine::InputButton button = engine::InputButton::Left) {
        engine::PointerEventData e;
        e.position = at;
        e.button = button;
        return e;
    }

    GameObject* item = nullptr;
    Ring* ring = nullptr;
    std::vector<int> inits;
};

TEST_F(RingTest, TheWindowHoldsTheVisibleArcAndOneBefore) {
    ring->m_StartAngle = 10;
    ring->m_StartOffsetAngle = 5;
    ring->InitItem(10);
    EXPECT_EQ(WithObjects(), (std::vector<int>{0, 1, 2, 3})) << "entry -1 does not exist";
    EXPECT_EQ(inits, (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) {
        const GameObject* obj = ring->items[i].ItemObj.get();
        // Entry i sits at start angle plus start offset plus i pitches: 10 + 5 + 30i degrees, so
        // entry 2 is at 75°. The factor turns degrees into radians.
        const float theta = (15.0f + 30.0f * i) * 0.017453292f;
        EXPECT_EQ(obj->name(), "Orb" + std::to_string(i));
        EXPECT_NEAR(obj->transform()->localPosition().x, 100 * std::cos(theta), 1e-3f) << i;
        EXPECT_NEAR(obj->transform()->localPosition().y, 100 * std::sin(theta), 1e-3f) << i;
    }
    inits.clear();
    // 65 / 30 rounds down to 2, so entries 2 to 5 fill the visible arc and entry 1 is the one kept
    // before it. Entries 1 to 3 already had objects, which is why the initialiser runs just for 4
    // and 5.
    Turn(-65);
    EXPECT_EQ(WithObjects(), (std::vector<int>{1, 2, 3, 4, 5})) << "first index 2";
    EXPECT_EQ(inits, (std::vector<int>{4, 5}));
    // Euler angles are read back in the range 0 to 360, so -65 appears as 295.
    EXPECT_NEAR(ring->m_Content->rotation().eulerAngles().z, 295.0f, 1e-3f);
    // Destruction takes effect at the end of a frame; counted earlier, the children would still
    // include entry 0's object.
    coretest::Frames(1);
    EXPECT_EQ(ring->m_Content->childCount(), 5) << "entry 0's object destroyed";
}

TEST_F(RingTest, SpringBackPerModeAndDirection) {
    struct Case {
        Ring::RingShowType show;
        Ring::RingDirection direction;
        int count;
        float turnedTo;
        float restsAt;
    };
    // Ten entries span 10 × 30 = 300° and the visible arc 4 × 30 = 120°, so a clockwise ring may
    // turn from 0 to -(300 - 120) = -180. Two entries span 60°, less than the visible arc, which
    // leaves 0 as the one resting angle. Counter-clockwise the allowed range is mirrored, so 20
    // lies inside it.
    const Case cases[] = {
        {Ring::RingShowType::Normal, Ring::RingDirection::clockwise, 10, 20, 0},     // past the start
        {Ring::RingShowType::Loop, Ring::RingDirection::clockwise, 10, 20, 20},      // loops never spring
        {Ring::RingShowType::Normal, Ring::RingDirection::contraclockwise, 10, 20, 20},
        {Ring::RingShowType::Normal, Ring::RingDirection::clockwise, 10, -250, -180},  // past the end
        {Ring::RingShowType::Normal, Ring::RingDirection::clockwise, 10, -100, -100},  // inside: stays
        {Ring::RingShowType::Normal, Ring::RingDirection::clockwise, 2, 15, 0},        // every entry fits
        {Ring::RingShowType::Normal, Ring::RingDirection::clockwise, 2, -15, 0},
    };
    // One ring serves all the cases, so each sets mode, direction and count again before turning.
    for (const Case& c : cases) {
        ring->SetShowType(c.show);
        ring->SetDirection(c.direction);
        ring->InitItem(c.count);
        Turn(c.turnedTo);
        Settle();
        EXPECT_NEAR(ring->currentAngle, c.restsAt, 0.11f) << static_cast<int>(c.show) << static_cast<int>(c.direction) << " "
                                                          << c.count << " " << c.turnedTo;
        EXPECT_FALSE(std::isnan(ring->currentAngle));
    }
}

TEST_F(RingTest, DragsTurnWithThePrimaryButtonOnly) {
    ring->InitItem(10);
    // Pointer positions are in screen space, so the ring's centre has to be converted before
    // offsets are added to it.
    const Vector2 centre = ScreenOf(ring->transform());
    auto secondary = Pointer(centre + Vector2(0, 100), engine::InputButton::Right);
    ring->OnBeginDrag(secondary);
    EXPECT_FALSE(ring->dragging);
    // A real drag through the event system: a quarter turn from above the centre to its right.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, centre + Vector2(0, 100));
    coretest::Frames(1);
    // Six steps of 15° at radius 100 carry the touch from straight above the centre to its right,
    // with one frame each so that every move is delivered as its own event.
    for (int i = 1; i <= 6; ++i) {
        const float a = 0.2617994f * i;  // 15° steps
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, centre + Vector2(100 * std::sin(a), 100 * std::cos(a)));
        coretest::Frames(1);
        if (i == 3) {
            EXPECT_TRUE(ring->dragging);
        }
    }
    // The first 15° step goes into starting the drag, so the expected turn is 90 - 15 = 75.
    EXPECT_NEAR(ring->targetAngle, 90.0f - 15.0f, 5.0f) << "the pointer's angle about the centre, past the drag threshold";
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, centre + Vector2(100, 0));
    coretest::Frames(1);
    EXPECT_FALSE(ring->dragging);
    Settle();
    EXPECT_NEAR(ring->currentAngle, 0.0f, 0.11f) << "turned past the start: back to 0";
}

TEST_F(RingTest, EditsAndScriptsKeepToTheRecords) {
    lua->DoString(R"(
        seen = {}
        function onInit(self, go, i) seen[#seen + 1] = tostring(self) .. ' ' .. go.name .. ' ' .. i end
        function again(self, go, i) seen[#seen + 1] = 'again ' .. self.tag .. ' ' .. i end
        owner = {tag = 'o'})");
    ring->onInitializeItemLua = Function("onInit");
    ring->InitItem(6);
    // The self argument is passed even when no table is set, so a handler's parameters keep their
    // places: here self is nil and the object comes second.
    EXPECT_EQ(Eval("seen[1]"), "nil Orb0 0") << "the self slot comes first even when empty";
    ring->onInitializeItemLuaSelf = Table("owner");
    ring->UpdateItemData(0, Function("again"));  // counts from 1: nothing
    ring->UpdateItemData(7, Function("again"));
    // Position 2 counted from 1 is the record with Index 1; with six records, 7 is past the end
    // and calls nothing.
    ring->UpdateItemData(2, Function("again"));
    EXPECT_EQ(Eval("seen[#seen]"), "again o 1");
    inits.clear();
    ring->RemoveItem(1);  // alone: six entries counted, five records
    EXPECT_EQ(ring->itemCount, 6);
    Turn(-40);
    // 130 / 30 rounds down to 4, so the window would start at entry 3 and run past the end. With
    // five records it is cut to 3 and 4, although itemCount still says 6.
    Turn(-130);
    EXPECT_EQ(WithObjects(), (std::vector<int>{3, 4})) << "the window stops at the last record";
    ring->DelItem(9);
    ring->DelItem(-1);
    EXPECT_EQ(ring->itemCount, 6);
    ring->DelItem(0);
    EXPECT_EQ(ring->itemCount, 5);
    EXPECT_EQ(WithObjects(), (std::vector<int>{0, 1, 2, 3})) << "from index 0 until the angle changes";
    ring->AddItem();
    // The new record takes its number from itemCount, which is 5 at that point, and not from the
    // four records left.
    EXPECT_EQ(ring->items.back().Index, 5);
}

// Checks that the outer walk gives up once a callback has replaced the records it was going
// through.
TEST_F(RingTest, AnInitialiserMayRecreateTheRingUnderTheWalk) {
    bool done = false;
    ring->onInitializeItem = Ring::OnInitializeItem::From([&](GameObject*, int index) {
        if (done || index != 1) return;
        // Set before the nested InitItem, because that call initialises an entry 1 of its own and
        // would otherwise recurse without end.
        done = true;
        ring->InitItem(2);
    });
    ring->InitItem(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(WithObjects(), (std::vector<int>{0, 1}));
    coretest::Frames(1);
    EXPECT_EQ(ring->m_Content->childCount(), 2) << "the first build's objects are gone";
}

TEST_F(RingTest, PointerAnglesAreNeverNaN) {
    EXPECT_EQ(ring->AngleOf({0, 0}), 0.0f);
    EXPECT_NEAR(ring->AngleOf({0, 3}), 0.0f, 1e-6f);
    EXPECT_NEAR(ring->AngleOf({0, -2}), 3.14159265f, 1e-5f);
    // The squares of these components leave the range of float, so an angle taken from plain float
    // lengths could become infinity divided by infinity.
    EXPECT_FALSE(std::isnan(ring->AngleOf({1e-30f, 1e30f})));
    ring->InitItem(5);
    auto begin = Pointer(ScreenOf(ring->transform()));  // on the centre: a zero vector
    ring->OnBeginDrag(begin);
    auto move = Pointer(ScreenOf(ring->transform()));
    ring->OnDrag(move);
    EXPECT_FALSE(std::isnan(ring->targetAngle));
    EXPECT_FALSE(std::isnan(ring->angularVelocity));
}

TEST_F(RingTest, DestroyingTheRingDestroysItsEntriesAndReleasesItsScripts) {
    // The table has weak keys, so it does not keep the function and the table alive by itself.
    // Once the globals are cleared, the ring's two fields are what still holds them.
    lua->DoString(R"(
        held = setmetatable({}, {__mode = 'k'})
        onInit, owner = function() end, {}
        held[onInit], held[owner] = true, true)");
    ring->onInitializeItemLua = Function("onInit");
    ring->onInitializeItemLuaSelf = Table("owner");
    lua->DoString("onInit, owner = nil, nil");
    ring->InitItem(4);
    engine::GameObject* first = ring->items[0].ItemObj.get();
    engine::Ref<engine::GameObject> watch = first;
    engine::Object::Destroy(ring->gameObject());
    // The objects and the ring's script references go when the frame processes the destruction, so
    // the collection below has to come after it.
    coretest::Frames(1);
    EXPECT_FALSE(watch);
    lua->DoString("collectgarbage('collect')");
    EXPECT_EQ(Eval("next(held) == nil"), "true");
}

TEST_F(RingTest, ScriptsSetTheGeometryAndFillTheRing) {
    lua->DoString(R"(
        seen = {}
        ring = OrbitEngine.GameObject.Find('Ring'):GetComponent(typeof(UIRingWrapContent))
        ring.Radius, ring.OneItemAngle, ring.ItemOffsetAngle, ring.ViewItemNum = 50, 20, 10, 2
        ring.onInitializeItemLuaSelf = {tag = 's'}
        ring.onInitializeItemLua = function(self, go, i) seen[#seen + 1] = self.tag .. i end
        ring:InitItem(5)
        kind = type(UIRingWrapContent.OnInitializeItem))");
    // With ViewItemNum 2 the window at angle 0 holds entries 0 and 1, and the handler receives the
    // table set as self.
    EXPECT_EQ(Eval("table.concat(seen, ' ')"), "s0 s1");
    EXPECT_EQ(Eval("kind"), "function");
    // The pitch is 20 + 10 = 30°, so entry 1 sits at 30° on the radius of 50 that the script set.
    EXPECT_NEAR(ring->items[1].ItemObj->transform()->localPosition().x, 50 * std::cos(30 * 0.017453292f), 1e-3f);
    EXPECT_EQ(Missing("ring", {"SetDirection", "SetShowType", "UpdateItemData", "ReCreateAll", "AddItem", "DelItem",
                               "ClearItems", "RemoveItem", "UpdateItemPostion", "ItemRadius", "StartAngle",
                               "StartOffsetAngle", "EndOffsetAngle"}),
              "");
    try {
        lua->DoString("ring:InitItem({})");
        ADD_FAILURE() << "a table is no count";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("number expected, got table"), std::string::npos) << e.what();
    }
    lua->DoString("ring:DelItem(42) ring:UpdateItemData(0, nil)");
    EXPECT_EQ(ring->itemCount, 5);
}

}  // namespace
