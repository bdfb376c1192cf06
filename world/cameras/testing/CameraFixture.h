#pragma once
// Camera tests' fixture: a camera module that the game-module lookup finds, a main camera on a
// rig (parent P, optional grand-parent G), and frames that run the engine and then the module's
// late pass, as the game manager does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/DebugLog.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/render/Camera.h"
#include "resources/ResourceHooks.h"
#include "world/cameras/CameraModule.h"

namespace camtest {

using engine::Quaternion;
using engine::Vector3;

inline void ExpectVec(const engine::Vector3& a, const engine::Vector3& b, const char* what = "",
                      float eps = 1e-4f) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (either sign of the quaternion).
inline void ExpectRot(const engine::Quaternion& a, const engine::Quaternion& b, const char* what = "",
                      float eps = 1e-4f) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f, eps);
}

class CameraRigTest : public engine::EngineTest {
protected:
    CameraRigTest() {
        DebugLog::SetEnableState(true);
        ResourceHooks::findGameModule = [this](const std::string& name) -> GameModule* {
            return name == "CameraModule" && moduleFound ? &module : nullptr;
        };
        engine::Screen::SetResolution(1334, 750, true);
    }
    ~CameraRigTest() override { ResourceHooks::Reset(); }

    // A main camera under "Rig" (under "World" when asked), tagged "MainCamera".
    engine::Camera* MakeMainCamera(const std::string& name = "Main", bool withParent = true, bool withGrand = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("MainCamera");
        if (withParent) {
            engine::GameObject* rig = engine::GameObject::Create(name + "Rig");
            if (withGrand) rig->transform()->SetParent(engine::GameObject::Create(name + "World")->transform(), false);
            go->transform()->SetParent(rig->transform(), false);
        }
        return go->AddComponent<engine::Camera>();
    }
    void Frame(float dt = 1.0f / 60.0f) {
        engine::Runtime::Instance().Step(dt);
        module.OnLateUpdate();
    }

    CameraModule module;
    bool moduleFound = true;
    engine::LogCapture log;
};

}  // namespace camtest
