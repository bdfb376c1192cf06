#pragma once
// A second camera riding on the main camera that draws a chosen set of layers over it (the
// characters, skill effects, 3D bubbles and shadow casters over a scene picture the main camera no
// longer redraws). Showing it moves those layers from the main camera to it; hiding gives them back.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class CameraModule;

class SubCamera : public engine::Component {
public:
    // Finds the object by name or path, or the node an earlier call made under that name (a new
    // root object of that name when there is none), gets or adds its sub camera and initialises
    // it; none only when no object could be had.
    static SubCamera* CreateSubCamera(const std::string& name, const std::vector<std::string>* layerNames);

    void InitSubCamera(engine::GameObject* node, const std::string& name, const std::vector<std::string>* layerNames);
    void ShowSubCamera(bool show);
    void SetSubCameraClearFlags(engine::CameraClearFlags flags);
    engine::Camera* Sub_Camera() const { return m_SubCamera.get(); }
    // The main camera (the camera module's when there is one), cached on first read.
    engine::Camera* LastMainCamera();
    void SetMainCameraPos(const engine::Vector3& position);
    void SetMainCameraRot(const engine::Vector3& euler);

    const std::vector<std::string>& layerNames() const { return m_LayerNames; }

private:
    // A node an earlier call under this name initialised: that hid it, so the engine's search of
    // active objects no longer sees it.
    static engine::GameObject* HiddenNode(const std::string& name);
    // The module, once LastMainCamera found one; looked up again at each use, since the game
    // manager that holds it may go first.
    CameraModule* Module() const;
    bool m_CameraModule = false;
    engine::Ref<engine::Camera> m_LastMainCamera;
    engine::Ref<engine::Camera> m_SubCamera;
    engine::Ref<engine::GameObject> m_CameraNode;
    std::vector<std::string> m_LayerNames{"Character", "EffectSkill", "Bubble3DUI", "ShadowCaster"};
};
