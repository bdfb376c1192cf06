#include "engine/navigation/NavMeshSurface.h"

#include <gtest/gtest.h>

#include "engine/core/ObjectDocument.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
namespace {

class NavMeshSurfaceTest : public EngineTest {
protected:
    void TearDown() override {
        NavMesh::RemoveAllNavMeshData();
        EngineTest::TearDown();
    }
    static bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.1f, NavMesh::AllAreas);
    }
};

// A scene's document brings its ground: the mesh is there while the ground's object is active,
// gone while it is hidden, and back when it shows again; an agent on it walks.
TEST_F(NavMeshSurfaceTest, ADocumentsGroundIsTheActiveMeshWhileItsObjectIsActive) {
    GameObject* town = ObjectDocument::Instantiate(std::string_view(R"({"name": "Town", "children": [
        {"name": "Ground", "transform": {"localPosition": [5, 0, 0]},
         "components": [{"type": "NavMeshSurface", "size": [12, 8]}]}]})"));
    ASSERT_NE(town, nullptr);
    auto* surface = town->transform()->Find("Ground")->gameObject()->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->size(), Vector2(12, 8)) << "read from the document";
    EXPECT_TRUE(surface->active());
    EXPECT_TRUE(OnMesh({9, 0, 2}));
    EXPECT_FALSE(OnMesh({-3, 0, 0})) << "the rectangle is centred on its object";

    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({2, 0, 0});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    for (int i = 0; i < 240; ++i) Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_NEAR(walker->transform()->position().x, 8.0f, 0.1f);

    town->SetActive(false);
    EXPECT_FALSE(NavMesh::hasNavMesh()) << "a hidden scene takes its ground with it";
    town->SetActive(true);
    EXPECT_TRUE(OnMesh({9, 0, 2}));
}

// One mesh is active at a time: the later ground replaces the earlier, and disabling the earlier
// one then leaves the later in place.
TEST_F(NavMeshSurfaceTest, TheLastGroundEnabledIsTheMesh) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<NavMeshSurface>();
    GameObject* second = GameObject::Create("Second");
    second->SetActive(false);
    second->transform()->SetPosition({40, 0, 0});
    second->AddComponent<NavMeshSurface>();
    second->SetActive(true);
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    EXPECT_TRUE(OnMesh({40, 0, 0}));
    first->SetActive(false);
    EXPECT_TRUE(OnMesh({40, 0, 0}));
}

}  // namespace
}  // namespace engine
