// Template wiring: a document's bindings call the target's callable names from the real controls,
// in component order, and a copied control calls through its own bindings.
#include "engine/ui/EventBinding.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRegistration.h"

namespace engine {
namespace {

// One list shared by all receivers, so the order of calls across different objects can be
// compared. It outlives a test, which is why SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Answers "Hit" and "Flag" (with the toggle's value).
class Receiver : public Component {
public:
    void Awake() override {
        RegisterMessage("Hit", std::function<void()>([this] { Calls().push_back(gameObject()->name() + ".Hit"); }));
        // The any_cast requires the argument to be exactly a bool and throws otherwise, so this
        // also checks the type that a toggle binding sends.
        RegisterMessage("Flag", [](const std::any& v) { Calls().push_back(std::string("Flag ") + (std::any_cast<bool>(v) ? "on" : "off")); });
    }
};

// The first binding on "Go" refers to id 3, which appears later in the document, so references
// have to be resolved after the objects exist. Its target order, 3 before 1, differs from document
// order, so the test can tell that calls follow the bindings and not the receivers. "Broken" holds
// one unknown name and one binding without a target.
constexpr const char* kDoc = R"({
    "name": "Panel", "components": [{"type": "BindingReceiver", "id": 1}],
    "children": [
        {"name": "Go", "components": [{"type": "Button", "id": 2},
                                      {"type": "EventBinding", "target": {"ref": 3}, "method": "Hit"},
                                      {"type": "EventBinding", "target": {"ref": 1}, "method": "Hit"}]},
        {"name": "Local", "components": [{"type": "BindingReceiver", "id": 3}]},
        {"name": "Switch", "components": [{"type": "Toggle"},
                                          {"type": "EventBinding", "target": {"ref": 1}, "method": "Flag"},
                                          {"type": "EventBinding", "target": {"ref": 1}, "method": "Flag", "onlyWhenOn": true}]},
        {"name": "Broken", "components": [{"type": "Button"},
                                          {"type": "EventBinding", "target": {"ref": 1}, "method": "Missing"},
                                          {"type": "EventBinding", "method": "Hit"}]}]
})";

class EventBindingTest : public EngineTest {
protected:
    // Component types must be registered before the document is instantiated, because it names
    // them as strings.
    void SetUp() override {
        RegisterUIComponents();
        ComponentRegistry::Register<Receiver>("BindingReceiver");
        Calls().clear();
        panel = ObjectDocument::Instantiate(std::string_view(kDoc));
        ASSERT_NE(panel, nullptr);
    }
    // The result of Find is used unchecked, so the name must be a direct child in the document.
    GameObject* Child(const char* name) { return panel->transform()->Find(name)->gameObject(); }

    GameObject* panel = nullptr;
    LogCapture log;
};

TEST_F(EventBindingTest, ClicksAndTogglesCallTheNamesInComponentOrder) {
    Child("Go")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Local.Hit", "Panel.Hit"}));

    Calls().clear();
    auto* toggle = Child("Switch")->GetComponent<Toggle>();
    // Switching on reaches both bindings, which gives two "Flag on" entries; switching off reaches
    // only the one without onlyWhenOn.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Flag on", "Flag on", "Flag off"})) << "the second binding skips switching off";
}

TEST_F(EventBindingTest, ACopiedControlCallsThroughItsOwnBindingsOnly) {
    GameObject* copy = Object::Instantiate(Child("Go"), panel->transform());
    // Only the copy's button is clicked. Two entries mean that each copied binding listens once,
    // on the copy's own button.
    copy->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Local.Hit", "Panel.Hit"})) << "targets outside the copy stay the same";

    Calls().clear();
    Object::DestroyImmediate(copy);
    Child("Go")->GetComponent<Button>()->onClick().Invoke();
    // Destroying the copy removes its listeners alone, so the original still makes its two calls.
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(EventBindingTest, AnUnknownNameOrAMissingTargetWarnsAndCallsNothing) {
    Child("Broken")->GetComponent<Button>()->onClick().Invoke();
    EXPECT_TRUE(Calls().empty());
    // Both failures give the same kind of warning, with the method name telling them apart. The
    // second one also shows that a failed binding does not stop the next.
    EXPECT_TRUE(log.Contains(LogType::Warning, "EventBinding on Broken: no receiver for Missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "EventBinding on Broken: no receiver for Hit"));
}

}  // namespace
}  // namespace engine
