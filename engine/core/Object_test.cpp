/*
 * Tests how long engine objects live and what code still holding them sees afterwards: references
 * that read as null, searches by type, the three ways to destroy, and the move to the persistent
 * scene. Frames are driven by hand through Runtime::Step, so a deferred destroy takes effect
 * inside the next Step call and the checks before and after it differ. Probe components write
 * their lifecycle calls to a Journal owned by the test, which turns call order into a list of
 * strings to compare.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

class RefTest : public EngineTest {};
class ObjectTest : public EngineTest {};
class DestroyTest : public EngineTest {};

// Records lifecycle calls into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

// A null journal switches recording off, so a probe can also serve as a plain component to search
// for. The journal is a raw pointer written to even from OnDestroy, so it must outlive the probe.
class Probe : public Behaviour {
public:
    explicit Probe(Journal* j = nullptr, std::string tag = "probe") : journal(j), label(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) {
        if (journal) journal->lines.push_back(label + ":" + what);
    }
    Journal* journal;
    std::string label;
};

// An object with no scene behind it: the shared_ptr from Object::Create owns it, which lets a test
// tell "destroyed" from "freed".
class Texture : public Object {
public:
    explicit Texture(int w) : width(w) {}
    int width;
};

TEST_F(RefTest, ReadsNullOnceDestroyedAndEqualsNone) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra(a), rb(b), none;
    EXPECT_TRUE(ra);
    EXPECT_NE(ra, rb);
    EXPECT_EQ(ra.get(), a);
    EXPECT_EQ(ra->name(), "a");

    Object::Destroy(a);
    Object::Destroy(b);
    EXPECT_TRUE(ra) << "deferred: still reachable during the frame";
    Runtime::Instance().Step(0.016f);
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra, rb) << "two destroyed objects compare equal";
    EXPECT_EQ(ra, none);
    EXPECT_EQ(ra, nullptr);
    // Equal keys must hash alike for unordered containers, so a dead reference has to hash as an
    // empty one.
    EXPECT_EQ(std::hash<Ref<GameObject>>()(ra), std::hash<Ref<GameObject>>()(none));
}

TEST_F(RefTest, FreedObjectAndConversions) {
    auto tex = Object::Create<Texture>(64);
    Ref<Texture> r(tex);
    Ref<Object> base = r;  // derived → base
    EXPECT_EQ(base.get(), tex.get());
    EXPECT_EQ(base.As<Texture>()->width, 64);
    // One count is tex, the other the temporary that lock() returns; r and base hold weak pointers
    // and add nothing.
    EXPECT_EQ(r.lock().use_count(), 2);
    tex.reset();  // the owner lets go: freed, not merely destroyed
    EXPECT_FALSE(r);
    EXPECT_FALSE(base);

    std::unordered_set<Ref<GameObject>> set;
    GameObject* go = GameObject::Create("x");
    // The raw pointer converts to a Ref; the lookup below builds a second Ref and still finds it,
    // as hash and equality both go through get().
    set.insert(go);
    EXPECT_EQ(set.count(Ref<GameObject>(go)), 1u);
}

TEST_F(ObjectTest, InstanceIdsAreUniqueAndAssetsAreFindable) {
    auto t1 = Object::Create<Texture>(1);
    auto t2 = Object::Create<Texture>(2);
    GameObject* go = GameObject::Create("g");
    EXPECT_NE(t1->GetInstanceID(), t2->GetInstanceID());
    EXPECT_NE(t2->GetInstanceID(), go->GetInstanceID());
    EXPECT_EQ(Object::FindObjectsOfType<Texture>().size(), 2u);

    Object::Destroy(t1.get());
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(t1->IsDestroyed()) << "still allocated while its owner holds it";
    const auto left = Object::FindObjectsOfType<Texture>();
    // ASSERT stops the test here, because left[0] on an empty vector would be undefined.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], t2.get());
}

TEST_F(ObjectTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* go = GameObject::Create("holder");
    auto* p = go->AddComponent<Probe>();
    go->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(true), p);
    go->SetActive(true);
    EXPECT_EQ(Object::FindObjectOfType<Probe>(), p);
}

TEST_F(DestroyTest, DeferredToEndOfFrameWithDisableThenDestroyAndChildren) {
    Journal j;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Probe>(&j, "p");
    child->AddComponent<Probe>(&j, "c");
    Ref<GameObject> rc(child);
    // Adding the probes has already logged Awake and OnEnable; dropping those leaves just the
    // calls caused by the destroy.
    j.lines.clear();

    // Destroys its target from inside Update and looks at it in the same call, when child and
    // parent must still be intact. Clearing target makes it act once.
    struct Destroyer : Behaviour {
        GameObject* target = nullptr;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Object::Destroy(target);
            seenAfterDestroy = target->transform()->childCount() == 1 && !target->IsDestroyed();
            target = nullptr;
        }
    };
    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    d->target = parent;
    Runtime::Instance().Step(0.016f);
    EXPECT_TRUE(d->seenAfterDestroy);
    // The whole hierarchy is disabled, parent first, before the first OnDestroy; handling one
    // object at a time would give p:OnDisable, p:OnDestroy, c:OnDisable, c:OnDestroy.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(rc) << "children go with the parent";
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) EXPECT_NE(root->name(), "parent");
}

TEST_F(DestroyTest, ImmediateComponentAndDelayed) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    auto* p = go->AddComponent<Probe>(&j, "p");
    Ref<Probe> rp(p);
    // No Step follows: the reference, the lookup and all four journal lines must be settled when
    // this call returns.
    Object::DestroyImmediate(p);
    EXPECT_FALSE(rp);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnDestroy"}));

    Ref<GameObject> rg(go);
    // Two steps of 0.02 reach 0.04, short of the 0.05 delay; the third reaches 0.06 and the object
    // goes.
    Object::Destroy(go, 0.05f);
    Runtime::Instance().Step(0.02f);
    Runtime::Instance().Step(0.02f);
    EXPECT_TRUE(rg);
    Runtime::Instance().Step(0.02f);
    EXPECT_FALSE(rg);
}

TEST_F(DestroyTest, TransformCannotBeDestroyed) {
    LogCapture log;
    GameObject* go = GameObject::Create("go");
    // The request is refused with one logged error, and the game object keeps its transform even
    // after a full frame.
    Object::Destroy(go->transform());
    Runtime::Instance().Step(0.016f);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(ObjectTest, DontDestroyOnLoadMovesRootsOnly) {
    LogCapture log;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    const int scenes = SceneManager::sceneCount();
    // Passing a component acts on its game object, and the child follows its root into the other
    // scene.
    Object::DontDestroyOnLoad(root->transform());
    EXPECT_EQ(root->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->scene(), root->scene());
    EXPECT_EQ(SceneManager::sceneCount(), scenes) << "the persistent scene is not counted";
    EXPECT_EQ(GameObject::Find("root/child"), child);
}

}  // namespace
}  // namespace engine
