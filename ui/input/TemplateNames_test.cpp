// A template names an input component as the script reference does (its Lua path) or by its bare
// class name; a name the registry does not hold is skipped with its warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "ui/input/ControlsInstall.h"
#include "ui/input/MyDragObject.h"
#include "ui/input/SimpleJoystick.h"

namespace {

class TemplateNamesTest : public engine::EngineTest {};

template <class C>
bool Has(const engine::GameObject* go) {
    return go->GetComponent<C>() != nullptr;
}

TEST_F(TemplateNamesTest, AComponentIsTakenByItsReferenceNameOrItsClassName) {
    ui::RegisterInputControls();
    const struct {
        const char* type;
        bool (*has)(const engine::GameObject*);
    } cases[] = {
        {"uTools.MyDragObject", &Has<uTools::MyDragObject>},
        {"MyDragObject", &Has<uTools::MyDragObject>},
        {"Joyna.CustomJoystick", &Has<Joyna::CustomJoystick>},
        {"SimpleJoystick", &Has<Joyna::SimpleJoystick>},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        const nlohmann::json doc = {{"name", "Card"}, {"components", {{{"type", c.type}}}}};
        auto made = engine::ObjectTemplates::Create(doc, "", nullptr);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_TRUE(c.has(made.get())) << c.type;
        EXPECT_FALSE(log.Contains(engine::LogType::Warning, "unknown component type")) << c.type;
        engine::ObjectTemplates::Destroy(made.get());
    }
    // A module the type is not in names no type.
    for (const char* unknown : {"uTools.NoSuchDrag", "Joyna.MyDragObject"}) {
        engine::LogCapture log;
        auto made = engine::ObjectTemplates::Create({{"name", "Card"}, {"components", {{{"type", unknown}}}}}, "", nullptr);
        ASSERT_NE(made, nullptr) << unknown;
        EXPECT_EQ(made->components().size(), 1u) << unknown << ": only its transform";
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                                 std::string("unknown component type '") + unknown + "' on 'Card' skipped"))
            << unknown;
        engine::ObjectTemplates::Destroy(made.get());
    }
}

}  // namespace
