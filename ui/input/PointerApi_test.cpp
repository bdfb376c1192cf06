// The scripts' view of the drag control, the click trigger and the card components.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lua/ObjectBox.h"
#include "ui/input/EventPass.h"
#include "ui/input/HandCards.h"
#include "ui/input/UIDragCtrl.h"
#include "ui/input/testing/PointerFixture.h"

namespace {

using Names = std::vector<std::string>;

// Adds to the pointer fixture a way to hand a C++ component to Lua scripts under a global name, so
// a test can act on one object from both sides.
class PointerApiTest : public inputtest::PointerTest {
protected:
    template <class T>
    void Global(const char* name, T* object) {
        // The push leaves the wrapped object on top of the Lua stack and lua_setglobal pops it, so
        // the stack ends at the height it had before.
        lua::PushObject(lua->state()->L(), object);
        lua_setglobal(lua->state()->L(), name);
    }
};

TEST_F(PointerApiTest, TablesExposeTheirMembers) {
    const std::pair<const char*, Names> tables[] = {
        {"UIDragCtrl", {"OnBeginDrag", "OnDrag", "OnEndDrag", "__eq", "__tostring"}},
        {"DragHandCard", {"OnEnable", "SetParent", "OnBeginDrag", "OnDrag", "OnEndDrag", "OnPointerDown", "OnPointerUp",
                          "__eq", "__tostring"}},
        {"DropHandCard", {"OnEnable", "OnDrop", "OnPointerEnter", "OnPointerExit", "__eq", "__tostring"}},
        {"ClickHandCard", {"OnEnable", "OnPointerEnter", "OnPointerDown", "OnPointerUp", "OnPointerClick",
                           "OnPointerExit", "__eq", "__tostring"}},
        {"PointerTrigger", {"OnPointerClick", "__eq", "__tostring"}},
    };
    // Missing is expected to give an empty string; on failure the streamed table name tells which
    // entry of the list was at fault.
    for (const auto& [table, names] : tables) EXPECT_EQ(Missing(table, names), "") << table;

    // Variables are read on objects.
    engine::GameObject* go = Box("Card", 100, 100)->gameObject();
    Global("drag", go->AddComponent<UIDragCtrl>());
    Global("dragCard", go->AddComponent<DragHandCard>());
    Global("dropCard", go->AddComponent<DropHandCard>());
    Global("clickCard", go->AddComponent<ClickHandCard>());
    Global("trigger", go->AddComponent<PointerTrigger>());
    // Unset fields read nil, so give them values first.
    Run("local f = function() end drag.FstParam = 1 drag.OnSweepObject = f drag.OnDragEnd = f drag.OnDragBegin = f "
        "drag.Viewport = drag.transform");
    // RayCamera is left out of the drag control's list because it can be read but not assigned; it
    // gets its own two checks below.
    const std::pair<const char*, Names> variables[] = {
        {"drag", {"SweepLayer", "Viewport", "UseUICamera", "FstParam", "OnSweepObject", "OnDragEnd", "OnDragBegin",
                  "BeginPosition"}},
        {"dragCard", {"hasScroll", "isDragX", "isDragY", "minDragOffset", "maxConstraintOffset", "isSelf", "timeDelay",
                      "DragParam", "DropParam"}},
        {"dropCard", {"DropParam", "OnPointerEnterParam1", "OnPointerEnterParam2", "OnPointerExitParam1",
                      "OnPointerExitParam2"}},
        {"clickCard", {"OnPointerClickParam1", "OnPointerClickParam2", "OnPointerEnterParam1", "OnPointerEnterParam2",
                       "OnPointerExitParam1", "OnPointerExitParam2"}},
        {"trigger", {"OnClick"}},
    };
    for (const auto& [object, names] : variables) EXPECT_EQ(Missing(object, names), "") << object;
    // No script has assigned these four fields, so the values read here are the component's
    // defaults.
    EXPECT_EQ(Eval("dragCard.isDragX and dragCard.minDragOffset == 1 and dragCard.maxConstraintOffset == 2 and "
                   "dragCard.timeDelay == 0.5"),
              "true");
    // The sweep camera is read-only.
    EXPECT_EQ(Eval("pcall(function() drag.RayCamera = nil end)"), "false");
    // Nothing in this test gives the control a camera, yet reading the property yields one.
    EXPECT_EQ(Eval("drag.RayCamera == nil"), "false") << "the main camera";
}

// A script's first argument comes back as given, objects included; a callback set to nil is
// skipped.
TEST_F(PointerApiTest, DragControlCallbacksGetTheScriptsValue) {
    engine::GameObject* go = Box("Element", 100, 100)->gameObject();
    auto* ctrl = go->AddComponent<UIDragCtrl>();
    Global("drag", ctrl);
    Global("element", go);
    Run(R"(
        got = {}
        drag.FstParam = element
        drag.OnDragBegin = function(p) got[#got + 1] = tostring(p == element) end
        drag.OnDragEnd = function(p) got[#got + 1] = 'end' end
    )");
    // The event data is built by hand and the handlers are called directly, so no touch or drag
    // threshold is involved.
    engine::PointerEventData data(system);
    ctrl->OnBeginDrag(data);
    // The global got survives between the two scripts, so the second drag appends to the first
    // one's entries. The parameter is now a table, and reading p.k shows that its contents arrive
    // intact.
    Run("drag.OnDragEnd = nil drag.FstParam = {k = 3} drag.OnDragBegin = function(p) got[#got + 1] = p.k end");
    ctrl->OnBeginDrag(data);
    ctrl->OnEndDrag(data);
    // The first begin adds 'true' and the second adds '3'. The missing 'end' shows that OnDragEnd,
    // now nil, was skipped without an error.
    EXPECT_EQ(Eval("table.concat(got, ' ')"), "true 3");
    EXPECT_EQ(Eval("drag.FstParam.k"), "3");
}

// The trigger's click raises its event, from a real click or a script's call; with the event set
// to nothing a click does nothing.
TEST_F(PointerApiTest, PointerTriggerRaisesItsEventAndNothingWithoutOne) {
    engine::GameObject* go = Box("Button", 300, 300)->gameObject();
    Global("trigger", go->AddComponent<PointerTrigger>());
    // The listener is added without assigning OnClick first, so the trigger has to come with an
    // event of its own.
    Run("n = 0 trigger.OnClick:AddListener(function() n = n + 1 end)");
    Tap({300, 300});
    // A script may call the handler with nil for the event data. Together with the tap this makes
    // the count 2.
    Run("trigger:OnPointerClick(nil)");
    EXPECT_EQ(Eval("n"), "2");
    Run("trigger.OnClick = nil");
    Tap({300, 300});
    Run("trigger:OnPointerClick(nil)");
    // Neither the tap nor the direct call raised the count, and neither failed on the nil event.
    EXPECT_EQ(Eval("n"), "2");
    EXPECT_EQ(Eval("trigger.OnClick == nil"), "true");
}

}  // namespace
