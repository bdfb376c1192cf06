// The required-component rule: what a type requires is added first, once, where missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

std::vector<std::string> g_awoken;

class Body : public Behaviour {
public:
    void Awake() override { g_awoken.push_back("Body"); }
};
class FastBody : public Body {};
class Wheel : public Behaviour {
public:
    void Awake() override {
        g_awoken.push_back("Wheel");
        bodySeenInAwake = GetComponent<Body>() != nullptr;
    }
    bool bodySeenInAwake = false;
};
class Car : public Behaviour {
public:
    void Awake() override { g_awoken.push_back("Car"); }
};
// Two types that require each other.
class Left : public Behaviour {};
class Right : public Behaviour {};

class RequiredComponentTest : public EngineTest {
protected:
    void SetUp() override {
        g_awoken.clear();
        ComponentRegistry::Register<Body>("Body");
        ComponentRegistry::Register<FastBody>("FastBody");
        ComponentRegistry::Register<Wheel>("Wheel").Require<Body>();
        ComponentRegistry::Register<Car>("Car").Require<Wheel>().Require<Body>().Require<Wheel>();
        ComponentRegistry::Register<Left>("Left").Require<Right>();
        ComponentRegistry::Register<Right>("Right").Require<Left>();
    }

    static std::vector<std::string> Types(const GameObject* go) {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < go->components().size(); ++i) out.push_back(go->components()[i]->registeredTypeName());
        return out;
    }
};

TEST_F(RequiredComponentTest, AddComponentAddsWhatIsMissingFirstAndAwake) {
    using Names = std::vector<std::string>;
    struct Row {
        const char* what;
        std::function<void(GameObject*)> before;
        std::function<void(GameObject*)> add;
        Names components;
    };
    const std::vector<Row> rows = {
        {"missing: added first", nullptr, [](GameObject* go) { go->AddComponent<Wheel>(); }, {"Body", "Wheel"}},
        {"present: not added again", [](GameObject* go) { go->AddComponent<Body>(); },
         [](GameObject* go) { go->AddComponent<Wheel>(); }, {"Body", "Wheel"}},
        {"a derived class counts", [](GameObject* go) { go->AddComponent<FastBody>(); },
         [](GameObject* go) { go->AddComponent<Wheel>(); }, {"FastBody", "Wheel"}},
        {"by type name", nullptr, [](GameObject* go) { go->AddComponent("Wheel"); }, {"Body", "Wheel"}},
        {"requirements of requirements first, each once", nullptr, [](GameObject* go) { go->AddComponent<Car>(); },
         {"Body", "Wheel", "Car"}},
        {"a cycle ends", nullptr, [](GameObject* go) { go->AddComponent<Left>(); }, {"Right", "Left"}},
        {"a type without requirements adds nothing", nullptr, [](GameObject* go) { go->AddComponent<Body>(); },
         {"Body"}},
    };
    for (const Row& r : rows) {
        GameObject* go = GameObject::Create(r.what);
        if (r.before) r.before(go);
        r.add(go);
        EXPECT_EQ(Types(go), r.components) << r.what;
        if (Wheel* wheel = go->GetComponent<Wheel>()) {
            EXPECT_TRUE(wheel->bodySeenInAwake) << r.what;
        }
    }
    g_awoken.clear();
    GameObject::Create("order")->AddComponent<Car>();
    EXPECT_EQ(g_awoken, (Names{"Body", "Wheel", "Car"})) << "each awake before the one that needs it";
}

TEST_F(RequiredComponentTest, DocumentsGetWhatTheirComponentsRequire) {
    GameObject* go = ObjectDocument::Instantiate(std::string_view(
        R"({"name": "Doc", "components": [{"type": "Wheel"}],
            "children": [{"name": "Kid", "components": [{"type": "FastBody"}, {"type": "Wheel"}]}]})"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Types(go), (std::vector<std::string>{"Wheel", "Body"}));
    EXPECT_EQ(Types(go->transform()->GetChild(0)->gameObject()), (std::vector<std::string>{"FastBody", "Wheel"}));
    EXPECT_NE(go->GetComponent<Body>(), nullptr);
}

}  // namespace
}  // namespace engine
