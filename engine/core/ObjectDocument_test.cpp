/*
 * Checks copying of object trees, loading and writing of JSON documents, and scene loading, using
 * a small behaviour with plain values and references. The fixture registers that behaviour before
 * each test, since copying and loading both depend on registered fields. References get the
 * closest look: inside a copied or loaded tree they must lead to the new objects, and outside a
 * copied tree to the old ones.
 */
#include <gtest/gtest.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

// A behaviour with values and references, registered for copying and loading.
class Turret : public Behaviour {
public:
    float range = 1.0f;
    std::string label;
    Vector3 aim;
    Ref<Transform> barrel;
    Ref<GameObject> target;
    std::vector<Ref<Turret>> linked;
    // Left out of the registered fields, so a copy can only get its value from its own Awake; -1
    // means Awake has not run.
    float rangeSeenInAwake = -1.0f;
    void Awake() override { rangeSeenInAwake = range; }
};

// Stays out of the registry, to show what copying does with a type it does not know.
class Unregistered : public Behaviour {};

class DocumentTest : public EngineTest {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Turret>("Turret")
            .Field("range", &Turret::range)
            .Field("label", &Turret::label)
            .Field("aim", &Turret::aim)
            .Field("barrel", &Turret::barrel)
            .Field("target", &Turret::target)
            .Field("linked", &Turret::linked);
    }
};

TEST_F(DocumentTest, InstantiateDeepCopiesAndRemapsReferencesInsideTheTree) {
    LogCapture log;
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("Tower");
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetParent(root->transform(), false);
    barrel->transform()->SetLocalPosition({0, 2, 0});
    barrel->SetTag("Gun");
    auto* t1 = root->AddComponent<Turret>();
    auto* t2 = barrel->AddComponent<Turret>();
    barrel->AddComponent<Unregistered>();
    t1->range = 7.5f;
    t1->label = "main";
    t1->aim = {1, 2, 3};
    t1->barrel = barrel->transform();
    t1->target = outside;
    // A link to another object in the tree and one to itself, so the remapping of a list is tested
    // in both cases.
    t1->linked = {t2, t1};
    t2->SetEnabled(false);

    // The root has no parent, so the position passed in is also what its world position must be;
    // the barrel keeps its local offset of (0, 2, 0).
    GameObject* copy = Object::Instantiate(root, Vector3{10, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Tower(Clone)");
    EXPECT_EQ(copy->transform()->position(), Vector3(10, 0, 0));
    Transform* copyBarrel = copy->transform()->Find("Barrel");
    ASSERT_NE(copyBarrel, nullptr);
    EXPECT_EQ(copyBarrel->localPosition(), Vector3(0, 2, 0));
    EXPECT_TRUE(copyBarrel->gameObject()->CompareTag("Gun"));

    auto* c1 = copy->GetComponent<Turret>();
    auto* c2 = copyBarrel->GetComponent<Turret>();
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    // Without this, a lookup that returned the original would pass the value checks below.
    EXPECT_NE(c1, t1);
    EXPECT_FLOAT_EQ(c1->range, 7.5f);
    EXPECT_FLOAT_EQ(c1->rangeSeenInAwake, 7.5f) << "fields are in place before Awake";
    EXPECT_EQ(c1->label, "main");
    EXPECT_EQ(c1->aim, Vector3(1, 2, 3));
    EXPECT_EQ(c1->barrel.get(), copyBarrel) << "inside the tree: the copy";
    EXPECT_EQ(c1->target.get(), outside) << "outside the tree: kept";
    ASSERT_EQ(c1->linked.size(), 2u);
    EXPECT_EQ(c1->linked[0].get(), c2);
    EXPECT_EQ(c1->linked[1].get(), c1);
    EXPECT_FALSE(c2->enabled());
    // The unregistered component is dropped from the copy with a warning that names it, while the
    // rest of the object is copied.
    EXPECT_EQ(copyBarrel->gameObject()->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Unregistered"));

    // Component overload returns the matching copy.
    Turret* alone = Object::Instantiate(t2);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->gameObject()->name(), "Barrel(Clone)");
    // The original Barrel is a child of Tower, but its copy is made without a parent and becomes a
    // root.
    EXPECT_EQ(alone->gameObject()->transform()->parent(), nullptr);
}

// The root's turret refers to ids 20, 21 and 11, which belong to a child built after it, so the
// test fails if fields are applied before the whole tree exists.
TEST_F(DocumentTest, TemplateLoadsWithReferencesByLocalId) {
    const char* text = R"({
        "name": "Ship", "id": 1, "layer": 5, "tag": "Player",
        "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
        "components": [{"type": "Turret", "id": 10, "range": 3, "label": "front", "aim": {"x": 0, "y": 1, "z": 0},
                        "barrel": {"ref": 21}, "target": {"ref": 20}, "linked": [{"ref": 11}]}],
        "children": [{"name": "Gun", "id": 20, "active": false,
                      "transform": {"id": 21},
                      "components": [{"type": "Turret", "id": 11, "enabled": false}]}]
    })";
    GameObject* parent = GameObject::Create("parent");
    GameObject* ship = ObjectDocument::Instantiate(std::string_view(text), parent->transform());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->transform()->parent(), parent->transform());
    EXPECT_EQ(ship->layer(), 5);
    EXPECT_TRUE(ship->CompareTag("Player"));
    EXPECT_EQ(ship->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(ship->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(ship->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    auto* turret = ship->GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    GameObject* gun = ship->transform()->Find("Gun")->gameObject();
    EXPECT_FLOAT_EQ(turret->range, 3.0f);
    EXPECT_EQ(turret->aim, Vector3(0, 1, 0));
    // Id 21 is the child's transform and id 20 the child itself, so each reference must arrive as
    // the right kind of object.
    EXPECT_EQ(turret->barrel.get(), gun->transform());
    EXPECT_EQ(turret->target.get(), gun);
    ASSERT_EQ(turret->linked.size(), 1u);
    EXPECT_EQ(turret->linked[0].get(), gun->GetComponent<Turret>());
    EXPECT_FALSE(gun->activeSelf());
    // The fixture registers no "enabled" field, yet the document's value must take effect.
    EXPECT_FALSE(gun->GetComponent<Turret>()->enabled());
    // The inactive child must not affect its parent.
    EXPECT_TRUE(turret->isActiveAndEnabled());

    // Written back and read again: the same tree.
    const auto doc = ObjectDocument::Write(ship);
    GameObject* again = ObjectDocument::Instantiate(doc);
    ASSERT_NE(again, nullptr);
    auto* t2 = again->GetComponent<Turret>();
    EXPECT_EQ(t2->barrel.get(), again->transform()->Find("Gun"));
    EXPECT_EQ(t2->label, "front");
}

TEST_F(DocumentTest, BadDocumentsAreReportedNotFatal) {
    LogCapture log;
    struct Case {
        const char* text;
        bool builds;
        LogType reported;
    };
    // The first text fails in the parser; the second is valid JSON but not an object, so it fails
    // in Build. In the other three only a component or a field is bad, so the object must still be
    // built.
    const Case cases[] = {
        {"not json", false, LogType::Error},
        {"[1, 2]", false, LogType::Error},
        {R"({"name": "x", "components": [{"type": "Nope"}]})", true, LogType::Warning},
        {R"({"name": "x", "components": [{"type": "Turret", "range": "far"}]})", true, LogType::Error},
        {R"({"name": "x", "components": [{"type": "Turret", "barrel": {"ref": 99}}]})", true, LogType::Warning},
    };
    for (const Case& c : cases) {
        log.Clear();
        GameObject* go = ObjectDocument::Instantiate(std::string_view(c.text));
        EXPECT_EQ(go != nullptr, c.builds) << c.text;
        // Exactly one entry of the expected type; entries of other types are not looked at. The
        // log is cleared for each case, so counts do not add up across the table.
        EXPECT_EQ(log.Count(c.reported), 1u) << c.text;
    }
}

TEST_F(DocumentTest, SceneLoadsFromARegisteredSourceSingleAndAdditive) {
    std::vector<std::string> loaded;
    // Declared after the vector it fills, so the subscription ends before the vector is destroyed.
    auto subscription = SceneManager::sceneLoaded().SubscribeScoped([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    const int id = SceneManager::AddSceneSource([](std::string_view name) -> std::optional<SceneDocument> {
        // An empty result says that this source does not know the scene, which is what makes
        // "Nowhere" fail below.
        if (name != "Town" && name != "Overlay") return std::nullopt;
        SceneDocument doc{std::string(name), "Scenes/" + std::string(name) + ".scene.json", 1, {}};
        doc.document = nlohmann::json::parse(R"({"roots": [{"name": "Gate", "id": 1},
            {"name": "Guard", "components": [{"type": "Turret", "target": {"ref": 1}}]}]})");
        return doc;
    });
    GameObject* old = GameObject::Create("old");
    // The raw pointer may dangle once the scene is unloaded; the Ref can still be asked.
    Ref<GameObject> oldRef(old);
    ASSERT_TRUE(SceneManager::LoadScene("Town"));
    EXPECT_FALSE(oldRef) << "single mode unloads the other scenes";
    Scene town = SceneManager::GetActiveScene();
    EXPECT_EQ(town.name(), "Town");
    EXPECT_EQ(town.path(), "Scenes/Town.scene.json");
    ASSERT_EQ(town.rootCount(), 2);
    auto* guard = GameObject::Find("Guard")->GetComponent<Turret>();
    // Gate and Guard are separate roots, so this reference shows that ids are shared across the
    // whole scene document.
    EXPECT_EQ(guard->target.get(), GameObject::Find("Gate"));

    auto op = SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // With activation held back the operation stops at 0.9 and is not done; the first step after
    // the release completes it.
    op->SetAllowSceneActivation(false);
    Runtime::Instance().Step(0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->SetAllowSceneActivation(true);
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Additive loading leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene(), town);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Town", "Overlay"}));

    // Created only now, so the count of 2 covers just the two failed loads, one error each.
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // Taken out again so that later tests cannot load scenes through it.
    SceneManager::RemoveSceneSource(id);
}

}  // namespace
}  // namespace engine
