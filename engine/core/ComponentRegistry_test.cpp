// The required-component rule: what a type requires is added first, once, where missing; a derived
// type's fields start with its base's; a type answers to its name with a module added or dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

// Filled by the Awake overrides in call order and shared by every test here. RequiredComponentTest
// clears it in SetUp. DerivedTypeTest does not, although its Body components append to it too.
std::vector<std::string> g_awoken;

class Body : public Behaviour {
public:
    void Awake() override { g_awoken.push_back("Body"); }
};
// Has no Awake of its own, so it logs itself as "Body". It is registered without naming Body as
// its base, yet it still satisfies a Body requirement, because that check is a GetComponent<Body>
// on the object.
class FastBody : public Body {};
// Notes during its own Awake whether a Body is already on the object. Looking only after the add
// had finished could not tell a Body added first from one added later.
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
        // The second Require<Wheel> finds the type already listed and returns early, leaving
        // Wheel, Body. When a Car is added, Wheel comes first and brings its own Body ahead of it,
        // so Car's Body requirement is already met and the result is Body, Wheel, Car.
        ComponentRegistry::Register<Car>("Car").Require<Wheel>().Require<Body>().Require<Wheel>();
        // Right need not be registered yet: a requirement keeps only the type, and looks in the
        // registry when it has to make one.
        ComponentRegistry::Register<Left>("Left").Require<Right>();
        ComponentRegistry::Register<Right>("Right").Require<Left>();
    }

    static std::vector<std::string> Types(const GameObject* go) {
        std::vector<std::string> out;
        // Starts at 1 to leave out the component an object has from its creation, so the expected
        // lists name only what the tests add.
        for (std::size_t i = 1; i < go->components().size(); ++i) out.push_back(go->components()[i]->registeredTypeName());
        return out;
    }
};

TEST_F(RequiredComponentTest, AddComponentAddsWhatIsMissingFirstAndAwake) {
    using Names = std::vector<std::string>;
    // A null before means the object starts bare. The text in what names the object as well as
    // labelling a failure.
    struct Row {
        const char* what;
        std::function<void(GameObject*)> before;
        std::function<void(GameObject*)> add;
        Names components;
    };
    // In the cycle row, Left needs Right, and Right needs the Left that is still being added. The
    // expected list holds each of them once, with Right ahead.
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
    // The rows above have awoken many components, so their names must go before the order is
    // compared.
    g_awoken.clear();
    GameObject::Create("order")->AddComponent<Car>();
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(g_awoken, (Names{"Body", "Wheel", "Car"})) << "each awake before the one that needs it";
}

TEST_F(RequiredComponentTest, DocumentsGetWhatTheirComponentsRequire) {
    GameObject* go = ObjectDocument::Instantiate(std::string_view(
        R"({"name": "Doc", "components": [{"type": "Wheel"}],
            "children": [{"name": "Kid", "components": [{"type": "FastBody"}, {"type": "Wheel"}]}]})"));
    ASSERT_NE(go, nullptr);
    // A document keeps its listed components in their places, so the missing Body follows Wheel
    // here, whereas AddComponent puts it in front. The child's FastBody counts as a Body, so
    // nothing is added there.
    EXPECT_EQ(Types(go), (std::vector<std::string>{"Wheel", "Body"}));
    EXPECT_EQ(Types(go->transform()->GetChild(0)->gameObject()), (std::vector<std::string>{"FastBody", "Wheel"}));
    EXPECT_NE(go->GetComponent<Body>(), nullptr);
}

// A chain of three registered types, each adding a field; the middle one requires a Body.
class Shape : public Behaviour {
public:
    float size = 1.0f;
    Ref<GameObject> owner;
};
class Square : public Shape {
public:
    int corners = 4;
};
class RoundSquare : public Square {
public:
    float radius = 0.0f;
};
// Left out of every registration on purpose: FromUnlisted names it as a base to provoke the
// refusal.
class Unlisted : public Behaviour {};
class FromUnlisted : public Unlisted {};

class DerivedTypeTest : public EngineTest {
protected:
    // Bases come before the types derived from them, and with their fields complete, since a
    // derived type takes over its base's fields as they stand at that moment. Running this again
    // for each test leaves no duplicates, because registering replaces the fields.
    void SetUp() override {
        ComponentRegistry::Register<Body>("Body");
        ComponentRegistry::Register<Shape>("Shape").Field("size", &Shape::size).Field("owner", &Shape::owner);
        ComponentRegistry::Register<Square, Shape>("Square").Field("corners", &Square::corners).Require<Body>();
        ComponentRegistry::Register<RoundSquare, Square>("RoundSquare").Field("radius", &RoundSquare::radius);
    }

    // The name must answer to a registered type, since the result of Find is used without a null
    // check.
    static std::vector<std::string> FieldNames(const char* type) {
        std::vector<std::string> out;
        for (const auto& f : ComponentRegistry::Find(type)->fields) out.push_back(f.name);
        return out;
    }
};

TEST_F(DerivedTypeTest, FieldsStartWithTheBasesInTheirOrder) {
    using Names = std::vector<std::string>;
    // The "enabled" field leads because Register adds it before handing back the builder. The
    // derived types take it over from Shape and get no second one.
    EXPECT_EQ(FieldNames("Shape"), (Names{"enabled", "size", "owner"}));
    EXPECT_EQ(FieldNames("Square"), (Names{"enabled", "size", "owner", "corners"}));
    EXPECT_EQ(FieldNames("RoundSquare"), (Names{"enabled", "size", "owner", "corners", "radius"}));
    const ComponentType* round = ComponentRegistry::Find("RoundSquare");
    ASSERT_NE(round->base, nullptr);
    EXPECT_EQ(round->base->name, "Square");
    EXPECT_EQ(round->base->base, ComponentRegistry::Find("Shape"));
    EXPECT_EQ(ComponentRegistry::Find("Shape")->base, nullptr);
    // A reference field says what it can hold; the walk over every type sees all three.
    const FieldCodec& ownerField = round->fields[2];
    EXPECT_EQ(ownerField.kind, FieldCodec::Kind::Reference);
    EXPECT_EQ(round->fields[1].kind, FieldCodec::Kind::Value);
    EXPECT_TRUE(ownerField.accepts(*GameObject::Create("any")));
    // accepts tests the object's exact kind with a dynamic_cast, so a transform is refused for a
    // GameObject field. Reading a document is more lenient: there a component stands for its
    // object.
    EXPECT_FALSE(ownerField.accepts(*GameObject::Create("other")->transform()));
    const auto all = ComponentRegistry::All();
    for (const char* name : {"Shape", "Square", "RoundSquare"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), ComponentRegistry::Find(name)), all.end()) << name;
    }

    // The base's codecs read and write the derived object; its requirements come along.
    GameObject* owner = GameObject::Create("owner");
    GameObject* go = GameObject::Create("round");
    auto* r = go->AddComponent<RoundSquare>();
    EXPECT_NE(go->GetComponent<Body>(), nullptr) << "a base's requirement holds for the derived type";
    // Puts the referenced object inside the tree to be copied. The copy's owner must then be its
    // own child and not the original object, which is checked below.
    owner->transform()->SetParent(go->transform(), false);
    // Each value differs from its default (1, no owner, 4, 0, enabled), so a field that was not
    // copied would show up.
    r->size = 3.5f;
    r->owner = owner;
    r->corners = 5;
    r->radius = 0.25f;
    r->SetEnabled(false);
    GameObject* copy = Object::Instantiate(go);
    auto* c = copy->GetComponent<RoundSquare>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size, 3.5f);
    EXPECT_EQ(c->owner.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(c->corners, 5);
    EXPECT_EQ(c->radius, 0.25f);
    EXPECT_FALSE(c->enabled());
    const nlohmann::json doc = ObjectDocument::Write(go);
    GameObject* loaded = ObjectDocument::Instantiate(doc);
    ASSERT_NE(loaded, nullptr);
    // Compares the root's components after a full trip through a document: the same fields, and
    // the same id for the owner reference.
    EXPECT_EQ(ObjectDocument::Write(loaded)["components"], doc["components"]);
}

TEST_F(DerivedTypeTest, RegistrationRefusesABaseFieldNameAndAnUnregisteredBase) {
    struct Row {
        const char* what;
        std::function<void()> registers;
    };
    const std::vector<Row> rows = {
        {"the base's own field", [] { ComponentRegistry::Register<Square, Shape>("Square").Field("size", &Square::corners); }},
        {"the base's base's field", [] {
             // The getter and setter fit the type; only the name is refused. The check runs before
             // the field is stored, so neither function is called.
             ComponentRegistry::Register<RoundSquare, Square>("RoundSquare").Property(
                 "owner", [](const RoundSquare& s) { return s.radius; }, [](RoundSquare& s, float v) { s.radius = v; });
         }},
        {"the behaviour's enabled", [] { ComponentRegistry::Register<Square, Shape>("Square").Field("enabled", &Square::corners); }},
        {"a document key", [] { ComponentRegistry::Register<Square, Shape>("Square").Field("id", &Square::corners); }},
        {"a base never registered", [] { ComponentRegistry::Register<FromUnlisted, Unlisted>("FromUnlisted"); }},
    };
    // In the rows that add a refused field, the throw comes after the type's slot has been started
    // afresh. Square is then left with its base's fields and without "corners" until it is
    // registered again below.
    for (const Row& r : rows) EXPECT_THROW(r.registers(), std::logic_error) << r.what;
    // An unregistered base is refused without leaving an entry behind for the derived type.
    EXPECT_EQ(ComponentRegistry::Find("FromUnlisted"), nullptr);
    // A refused registration can be made again correctly.
    EXPECT_NO_THROW((ComponentRegistry::Register<Square, Shape>("Square").Field("corners", &Square::corners)));
    EXPECT_EQ(FieldNames("Square").back(), "corners");
}


class Plain : public Behaviour {};
class Qualified : public Behaviour {};
class TwinA : public Behaviour {};
class TwinB : public Behaviour {};

// A document or a script names a type as the scripts see it (a Lua path) or by its bare class name,
// while the registry holds it under one of the two.
TEST(ComponentNames, ANameAnswersWithItsModuleAddedOrDropped) {
    ComponentRegistry::Register<Plain>("Plain");
    ComponentRegistry::Register<Qualified>("Kit.Qualified");
    ComponentRegistry::Register<TwinA>("A.Twin");
    ComponentRegistry::Register<TwinB>("B.Twin");
    // Looked up by type, so the expected pointers do not rest on the name matching under test.
    const ComponentType* plain = ComponentRegistry::Find(std::type_index(typeid(Plain)));
    const ComponentType* qualified = ComponentRegistry::Find(std::type_index(typeid(Qualified)));
    const ComponentType* twinA = ComponentRegistry::Find(std::type_index(typeid(TwinA)));
    // One name must equal the other with a module in front, split at a dot. "Sub.Kit.Qualified"
    // adds one to "Kit.Qualified" and matches, "Other.Qualified" swaps the module and does not,
    // and "it.Qualified" is a mere tail of the registered text. "Twin" would fit both A.Twin and
    // B.Twin, so it gives null.
    const struct {
        const char* name;
        const ComponentType* type;
    } cases[] = {
        {"Plain", plain},          {"OrbitEngine.UI.Plain", plain}, {"Kit.Qualified", qualified},
        {"Qualified", qualified},  {"Other.Qualified", nullptr},    {"Sub.Kit.Qualified", qualified},
        {"it.Qualified", nullptr}, {"A.Twin", twinA},               {"Twin", nullptr},
        {"Unknown", nullptr},      {"", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(ComponentRegistry::Find(c.name), c.type) << c.name;
}

}  // namespace
}  // namespace engine
