/*
 * Checks objects, components and scenes through their public calls: messages along the tree,
 * lookup by name, tag and type, layers, swapping a transform, and scene lifetime. The fixture adds
 * nothing to EngineTest, and the small Behaviour types only receive messages or get found. Steps
 * within a test build on each other: hit counts, log counts and the active scene carry over, so
 * moving one changes the values expected after it.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

class GameObjectTest : public EngineTest {};

class Receiver : public Behaviour {
public:
    // A message without an argument counts as 1. An argument has to hold an int, because
    // any_cast<int> throws on any other type.
    void Awake() override {
        RegisterMessage("OnHit", [this](const std::any& arg) {
            hits += arg.has_value() ? std::any_cast<int>(arg) : 1;
        });
    }
    int hits = 0;
};

class Marker : public Behaviour {};

GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

TEST_F(GameObjectTest, SendBroadcastAndUpwards) {
    LogCapture log;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = Child("mid", root);
    GameObject* leaf = Child("leaf", mid);
    auto* r0 = root->AddComponent<Receiver>();
    auto* r1 = mid->AddComponent<Receiver>();
    auto* r2 = leaf->AddComponent<Receiver>();
    // A second receiver on the same object shows that a message reaches both, not just the first
    // one found.
    auto* r2b = leaf->AddComponent<Receiver>();

    mid->SendMessage("OnHit", 5);
    EXPECT_EQ(r1->hits, 5);
    EXPECT_EQ(r0->hits + r2->hits, 0);
    root->BroadcastMessage("OnHit");
    // With no argument each receiver gains 1: r0 goes from 0 to 1, r1 from 5 to 6, and the two on
    // leaf from 0 to 1.
    EXPECT_EQ(r0->hits + r1->hits + r2->hits + r2b->hits, 1 + 6 + 1 + 1);
    leaf->SendMessageUpwards("OnHit", 10);
    // The upward send includes leaf itself, so r2 and r2b reach 11, r1 reaches 16 and r0 reaches 1
    // + 10 = 11. The later checks on r1 and r2 start from these values.
    EXPECT_EQ(r0->hits, 11);

    r1->SetEnabled(false);  // disabled components still receive messages
    mid->SendMessage("OnHit", 1);
    EXPECT_EQ(r1->hits, 17);
    EXPECT_EQ(log.Count(LogType::Error), 0u);

    leaf->SetActive(false);
    leaf->SendMessage("OnHit");  // inactive: nobody receives it
    EXPECT_EQ(r2->hits, 11);
    leaf->SendMessage("Nope", SendMessageOptions::DontRequireReceiver);
    // The one error comes from the OnHit send; DontRequireReceiver keeps the Nope send silent.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(log.Messages(LogType::Error)[0], "SendMessage OnHit has no receiver!");
}

TEST_F(GameObjectTest, FindByNameAndPathOverActiveObjects) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = Child("Panel", ui);
    GameObject* button = Child("Button", panel);
    GameObject* hidden = Child("Hidden", panel);
    hidden->SetActive(false);
    struct Case {
        const char* query;
        GameObject* expected;
    };
    // A bare name matches at any depth and a path may start below a root, but a leading slash ties
    // the first part to a root: "/UI/Panel" is found and "/Panel" is not. Being inactive rules
    // Hidden out by name and by path.
    const Case cases[] = {
        {"Button", button},   {"UI/Panel/Button", button}, {"/UI/Panel", panel}, {"Panel/Button", button},
        {"/Panel", nullptr},  {"Hidden", nullptr},         {"UI/Panel/Hidden", nullptr},
        {"Missing", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
}

TEST_F(GameObjectTest, TagsLayersAndComponentQueries) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = Child("b", a);
    GameObject* c = Child("c", b);
    b->SetTag("Player");
    c->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    EXPECT_TRUE(a->CompareTag("Untagged"));

    // Marker goes on c before b, so getting mb from a shows that the search follows the tree, not
    // the order of adding.
    auto* mc = c->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), mb);
    EXPECT_EQ(c->GetComponentInParent<Marker>(), mc);
    EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 2u);
    b->SetActive(false);
    // With b inactive, c below it counts as inactive too, so neither marker is found unless
    // inactive objects are asked for.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true), mb);
    EXPECT_EQ(c->GetComponentsInParent<Marker>(true).size(), 2u);
    EXPECT_EQ(mc->GetComponent<Transform>(), c->transform());

    LogCapture log;
    a->SetLayer(LayerMask::NameToLayer("UI"));
    EXPECT_EQ(a->layer(), 5);
    // An out-of-range layer is refused with one error, and the earlier value 5 stays.
    a->SetLayer(32);
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(GameObjectTest, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    LayerMask::SetLayerName(8, "Ground");
    // The unknown name adds no bit, so the mask is 1 + 32 + 256 = 289.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Ground", "Nope"}), (1 << 0) | (1 << 5) | (1 << 8));
}

class FancyTransform : public Transform {
public:
    int extra = 0;
};

TEST_F(GameObjectTest, DerivedTransformReplacesThePlainOneKeepingPoseAndChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = Child("go", parent);
    GameObject* kid = Child("kid", go);
    go->transform()->SetLocalPosition({1, 2, 3});
    // Taken before the swap, so that its turning false shows the plain transform is gone and not
    // merely detached.
    Ref<Transform> old(go->transform());
    auto* fancy = go->AddComponent<FancyTransform>();
    EXPECT_EQ(go->transform(), fancy);
    EXPECT_FALSE(old);
    EXPECT_EQ(fancy->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(fancy->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), fancy);
    EXPECT_EQ(kid->transform()->parent(), fancy);
    EXPECT_EQ(GameObject::Find("parent/go/kid"), kid);

    GameObject* made = GameObject::Create<FancyTransform>("made");
    EXPECT_NE(dynamic_cast<FancyTransform*>(made->transform()), nullptr);
}

TEST_F(GameObjectTest, ScenesCreateMoveUnloadAndEvents) {
    // Declared before the subscriptions so that it outlives them; both lambdas append to it by
    // reference.
    std::vector<std::string> events;
    auto unloaded = SceneManager::sceneUnloaded().SubscribeScoped([&](Scene s) { events.push_back("unloaded " + s.name()); });
    auto changed = SceneManager::activeSceneChanged().SubscribeScoped(
        [&](Scene from, Scene to) { events.push_back("active " + from.name() + "->" + to.name()); });

    Scene first = SceneManager::GetActiveScene();
    Scene level = SceneManager::CreateScene("Level");
    EXPECT_FALSE(SceneManager::CreateScene("Level").IsValid());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), level);
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    GameObject* a = GameObject::Create("a");
    EXPECT_EQ(a->scene(), level);
    struct Bye : Behaviour {
        bool* destroyed = nullptr;
        void OnDestroy() override { *destroyed = true; }
    };
    bool destroyed = false;
    // OnDestroy writes through this pointer, so it must be set before the scene is unloaded.
    a->AddComponent<Bye>()->destroyed = &destroyed;
    GameObject* keep = GameObject::Create("keep");
    SceneManager::MoveGameObjectToScene(keep, first);
    EXPECT_EQ(keep->scene(), first);
    EXPECT_EQ(level.rootCount(), 1);

    EXPECT_TRUE(SceneManager::UnloadScene(level));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(level.isLoaded());
    const Scene after = SceneManager::GetActiveScene();
    EXPECT_TRUE(after.isLoaded());
    // Unloading the active scene first makes another one active and only then reports the unload.
    // The name of the new scene is read back rather than assumed.
    EXPECT_EQ(events, (std::vector<std::string>{"active " + first.name() + "->Level", "active Level->" + after.name(),
                                                "unloaded Level"}));
    while (SceneManager::sceneCount() > 1) SceneManager::UnloadScene(SceneManager::GetSceneAt(0));
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::GetSceneAt(0))) << "the last scene stays";
}

}  // namespace
}  // namespace engine
