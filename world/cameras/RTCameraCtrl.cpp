/*
 * Builds one camera per id on request and hands out the same one on later calls. The getters fall
 * through to AddRTCamrea for an unknown id, which takes the next slot number and has
 * CreateRTCamera place a camera there under a shared root. All state is static, so the map, the
 * slot counter and the root outlive any one scene or caller. An entry leaves the map through
 * DeleteRTCameraObj or the test reset.
 */
#include "world/cameras/RTCameraCtrl.h"

#include "core/DebugLog.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

RTCameraCtrl::Created RTCameraCtrl::CreateRTCamera(int n) {
    // Made on first use and kept across scene loads, since the cameras parented to it would
    // otherwise go with the scene.
    if (!m_RTCameraRoot) {
        m_RTCameraRoot = engine::GameObject::Create("RTCameraRoot");
        engine::Object::DontDestroyOnLoad(m_RTCameraRoot.get());
    }
    engine::GameObject* go = engine::GameObject::Create("RTCamera");
    go->transform()->SetParent(m_RTCameraRoot->transform(), false);
    // In floats: a script may set any spacing, and the product must not overflow.
    go->transform()->SetLocalPosition({static_cast<float>(n) * static_cast<float>(OneOffset), -200.0f, 0.0f});
    auto* camera = go->GetComponent<engine::Camera>();
    if (camera == nullptr) camera = go->AddComponent<engine::Camera>();
    camera->SetCullingMask(engine::LayerMask::GetMask({"UIRT"}));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Alpha is zero too, so pixels the camera draws nothing on stay transparent in the texture.
    camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    camera->SetUseOcclusionCulling(false);
    camera->SetNearClipPlane(0.3f);
    // Equal to the spacing at the moment of creation; changing OneOffset later leaves existing
    // cameras as they are.
    camera->SetFarClipPlane(static_cast<float>(OneOffset));
    camera->SetFieldOfView(static_cast<float>(CamFov));
    camera->SetAllowHDR(false);
    camera->SetAllowMSAA(false);
    return {go, camera};
}

void RTCameraCtrl::AddRTCamrea(int id) {
    if (m_RTCameraDict.count(id) != 0) return;
    // Raised before use, so the first camera gets slot 1 and not 0.
    ++m_RTCameraCount;
    Created made = CreateRTCamera(m_RTCameraCount);
    RTCameraInfo info;
    info.InstanceID = id;
    info.RTCameraObj = made.object;
    info.RTCamera = made.camera;
    m_RTCameraDict[id] = info;
}

engine::Camera* RTCameraCtrl::GetRTCamrea(int id) {
    if (m_RTCameraDict.count(id) == 0) AddRTCamrea(id);
    auto it = m_RTCameraDict.find(id);
    engine::Camera* camera = it != m_RTCameraDict.end() ? it->second.RTCamera.get() : nullptr;
    // Reached when an entry exists but its camera has been destroyed elsewhere: AddRTCamrea skips
    // known ids, so the entry must be deleted before a new camera can be made.
    if (camera == nullptr) DebugLog::LogErrorFormat("GetRTCamrea Error:{0}", id);
    return camera;
}

engine::GameObject* RTCameraCtrl::GetRTCamreaObj(int id) {
    if (m_RTCameraDict.count(id) == 0) AddRTCamrea(id);
    auto it = m_RTCameraDict.find(id);
    engine::GameObject* go = it != m_RTCameraDict.end() ? it->second.RTCameraObj.get() : nullptr;
    if (go == nullptr) DebugLog::LogErrorFormat("GetRTCamreaObj Error:{0}", id);
    return go;
}

void RTCameraCtrl::HideRTCameraObj(int id) {
    auto it = m_RTCameraDict.find(id);
    if (it == m_RTCameraDict.end()) return;
    // The entry and its slot stay; a later getter returns the same object, still inactive.
    if (engine::GameObject* go = it->second.RTCameraObj.get()) go->SetActive(false);
}

void RTCameraCtrl::DeleteRTCameraObj(int id) {
    auto it = m_RTCameraDict.find(id);
    if (it != m_RTCameraDict.end()) {
        if (engine::GameObject* go = it->second.RTCameraObj.get()) engine::Object::Destroy(go);
        m_RTCameraDict.erase(it);
    }
    // Slots restart once the map is empty. After adding two ids and deleting the first, the next
    // camera takes slot 3, not the freed 1, so it cannot land on a living neighbour.
    if (m_RTCameraDict.empty()) m_RTCameraCount = 0;
}

void RTCameraCtrl::SetRt_texture_format(engine::RenderTextureFormat format) {
    texture_format = engine::GL::deviceType() == engine::GraphicsDeviceType::OpenGLES3
                         ? format
                         : engine::RenderTextureFormat::ARGB32;
}

void RTCameraCtrl::ResetForTests() {
    m_RTCameraDict.clear();
    m_RTCameraCount = 0;
    m_RTCameraRoot = nullptr;
    OneOffset = 10;
    CamFov = 45;
    antiAliasing = 1;
    texture_depth = 16;
    texture_format = engine::RenderTextureFormat::ARGB32;
}
