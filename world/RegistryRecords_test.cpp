// Records held by world components travel as one JSON object or list beside their references:
// a copy's records are its own and reach into the copy, a document fills only what it names.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/TestSupport.h"
#include "world/WorldInstall.h"
#include "world/cameras/CamerasInstall.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/scenes/GameTownSceneControl.h"
#include "world/scenes/GenericMapSceneCtrl.h"

namespace {

using engine::GameObject;

// Both tests build components from registered names, so the world and camera registrations run
// before each of them.
class RecordFieldsTest : public engine::EngineTest {
protected:
    void SetUp() override {
        world::RegisterWorldComponents();
        cameras::RegisterCameraComponents();
    }
};

// One animator sits inside the copied tree and one outside, because a reference must be redirected
// in the first case and left alone in the second.
TEST_F(RecordFieldsTest, ACopiedListOfRecordsIsItsOwnAndItsReferencesReachIntoTheCopy) {
    GameObject* area = GameObject::Create("Area");
    GameObject* fx = GameObject::Create("Fx");
    // This puts Fx, and with it the inner animator, into the tree under Area; Door gets no parent
    // and stays outside.
    fx->transform()->SetParent(area->transform(), false);
    auto* inner = fx->AddComponent<engine::Animator>();
    auto* outer = GameObject::Create("Door")->AddComponent<engine::Animator>();
    auto* configs = area->AddComponent<AreaEffectConfigObj>();
    for (engine::Animator* animator : {inner, outer}) {
        // The entries are shared pointers, so copying the vector alone would leave both components
        // editing the same records.
        auto entry = std::make_shared<AreaEffectConfig>();
        entry->m_EffectAnimator = animator;
        entry->m_StartDelayTime = 0.5f;
        entry->m_StopParam = "Halt";
        configs->m_Configs.push_back(entry);
    }

    GameObject* copy = engine::Object::Instantiate(area);
    const auto& copied = copy->GetComponent<AreaEffectConfigObj>()->m_Configs;
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_NE(copied[0], configs->m_Configs[0]) << "the copy's entries are not the original's";
    // The copy's child 0 is the copy of Fx, so the expected animator is the one on it, not the
    // original's.
    EXPECT_EQ(copied[0]->m_EffectAnimator.get(), copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>());
    EXPECT_EQ(copied[1]->m_EffectAnimator.get(), outer) << "outside the copied tree: the same animator";
    // Values are checked on entry 1, which shows that they line up by index with the references
    // and are not just those of the first entry.
    EXPECT_EQ(copied[1]->m_StartDelayTime, 0.5f);
    EXPECT_EQ(copied[1]->m_StopParam, "Halt");

    GameObject* loaded = engine::ObjectDocument::Instantiate(engine::ObjectDocument::Write(area));
    const auto& read = loaded->GetComponent<AreaEffectConfigObj>()->m_Configs;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->m_EffectAnimator.get(), loaded->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>());
    // The entry survives although its reference is null: the list still has two entries, and the
    // second keeps its "Halt".
    EXPECT_EQ(read[1]->m_EffectAnimator.get(), nullptr) << "a document holds no form of an outside object";
    EXPECT_EQ(read[1]->m_StopParam, "Halt");
}

// Covers a single record, where the test above covers a list of them.
TEST_F(RecordFieldsTest, ADocumentSetsOnlyTheRecordMembersItNamesAndTheirReferences) {
    // The "ref" numbers point at component ids in the same document: 2 is the config object, 3 the
    // camera. The references of CameraCtrl stand beside it under dotted names, not inside its
    // object.
    GameObject* map = engine::ObjectDocument::Instantiate(std::string_view(R"({
        "name": "Map", "id": 1,
        "components": [
            {"type": "HeadLookCameraConfigObj", "id": 2,
             "m_Config": {"m_HeadLookCameraType": 3, "m_Level": 2, "CurvePoints": [[1, 2, 3], [4, 5, 6]]}},
            {"type": "HeadLookCamera", "id": 3, "m_ConfigObj": {"ref": 2}},
            {"type": "GenericMapSceneCtrl", "CameraCtrl": {"EventLayer": 256, "BoundsOffset": [1, 0, -1]},
             "CameraCtrl._headLookObj": {"ref": 2}, "CameraCtrl._camFollow": {"ref": 3}}]})"));
    // Stops here on a failed load, since the lines below dereference the map.
    ASSERT_NE(map, nullptr);
    const auto* configObj = map->GetComponent<HeadLookCameraConfigObj>();
    const HeadLookCameraConfig& config = *configObj->m_Config;
    EXPECT_EQ(config.m_HeadLookCameraType, HeadLookCameraType::Area);
    EXPECT_EQ(config.m_Level, 2);
    EXPECT_EQ(config.CurvePoints.size(), 2u);
    EXPECT_EQ(config.m_Distance, 20.0f) << "a member the document leaves out keeps its default";
    EXPECT_EQ(map->GetComponent<HeadLookCamera>()->m_ConfigObj.get(), configObj);

    const MapCameraCtrl& ctrl = *map->GetComponent<GenericMapSceneCtrl>()->CameraCtrl;
    EXPECT_EQ(ctrl.EventLayer, 256);
    EXPECT_EQ(ctrl.BoundsOffset, engine::Vector3(1, 0, -1));
    // DragSpeed is not in the document's CameraCtrl object, so this is the default, kept while
    // EventLayer and BoundsOffset next to it were set.
    EXPECT_EQ(ctrl.DragSpeed, 0.008f);
    // The camera's m_ConfigObj and this reference both name id 2 and must resolve to the same
    // component, not to two equal ones.
    EXPECT_EQ(ctrl._headLookObj.get(), configObj);
    EXPECT_EQ(ctrl._camFollow.get(), map->GetComponent<HeadLookCamera>());
}

}  // namespace
