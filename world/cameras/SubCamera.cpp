/*
 * Sets up an extra camera drawn after the main one and moves layers between their culling masks.
 * CreateSubCamera finds or makes the node and runs InitSubCamera, which copies the main camera's
 * settings and leaves the node hidden; ShowSubCamera then switches it on and off. The main camera
 * is cached by LastMainCamera, which also notes whether a camera module was found, and the
 * position and rotation setters depend on that note.
 */
#include "world/cameras/SubCamera.h"

#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "world/cameras/CameraModule.h"

engine::GameObject* SubCamera::HiddenNode(const std::string& name) {
    for (SubCamera* sub : engine::Object::FindObjectsOfType<SubCamera>(true)) {
        // The node matches its own object after InitSubCamera has run on it, so a component that
        // was merely added is passed over.
        engine::GameObject* node = sub->m_CameraNode.get();
        if (node == sub->gameObject() && node->name() == name) return node;
    }
    return nullptr;
}

SubCamera* SubCamera::CreateSubCamera(const std::string& name, const std::vector<std::string>* layerNames) {
    engine::GameObject* node = engine::GameObject::Find(name);
    if (node == nullptr) node = HiddenNode(name);
    if (node == nullptr) node = engine::GameObject::Create(name);
    auto* sub = node->GetComponent<SubCamera>();
    if (sub == nullptr) sub = node->AddComponent<SubCamera>();
    sub->InitSubCamera(node, name, layerNames);
    return sub;
}

void SubCamera::InitSubCamera(engine::GameObject* node, const std::string& name,
                              const std::vector<std::string>* layerNames) {
    // A null or empty list keeps the present names: the defaults on a new component, or those of
    // an earlier call.
    if (layerNames != nullptr && !layerNames->empty()) m_LayerNames = *layerNames;
    m_CameraNode = node;
    if (node == nullptr) {
        DebugLog::LogErrorFormat("[CreateSubCamera]no No {0} Camera node", name);
        return;
    }
    engine::Camera* sub = node->GetComponent<engine::Camera>();
    if (sub == nullptr) sub = node->AddComponent<engine::Camera>();
    m_SubCamera = sub;
    engine::Camera* main = LastMainCamera();
    // Must come before the setters below, as the copy overwrites mask, clear flags and depth.
    if (main != nullptr) sub->CopyFrom(main);
    sub->SetCullingMask(0);
    sub->SetClearFlags(engine::CameraClearFlags::Nothing);
    // One above the main camera, so this one renders later: main depth 0 gives 1. Clearing nothing
    // keeps the picture already drawn.
    sub->SetDepth((main != nullptr ? main->depth() : 0.0f) + 1.0f);
    sub->SetAllowHDR(false);
    sub->SetAllowMSAA(false);
    // The named node may itself be the main camera, which cannot be its own parent.
    if (main != nullptr && main != sub) {
        node->transform()->SetParent(main->transform(), true);
        node->transform()->SetLocalPosition(engine::Vector3::zero());
    }
    node->SetActive(false);
}

void SubCamera::ShowSubCamera(bool show) {
    engine::Camera* sub = m_SubCamera.get();
    if (sub == nullptr) return;
    if (engine::GameObject* node = m_CameraNode.get()) node->SetActive(show);
    // Rebuilt from zero, so repeated shows give the same mask and a hide leaves it empty.
    sub->SetCullingMask(0);
    engine::Camera* main = engine::Camera::main();
    for (const std::string& layer : m_LayerNames) {
        // Masking with 31 keeps the shift within the int's 32 bits; layer 10 gives 1 << 10 = 1024.
        const int bit = static_cast<int>(1u << (static_cast<unsigned>(engine::LayerMask::NameToLayer(layer)) & 31u));
        if (show) {
            if (main != nullptr) main->SetCullingMask(main->cullingMask() & ~bit);
            sub->SetCullingMask(sub->cullingMask() | bit);
        } else if (main != nullptr) {
            main->SetCullingMask(main->cullingMask() | bit);
        }
    }
}

void SubCamera::SetSubCameraClearFlags(engine::CameraClearFlags flags) {
    if (engine::Camera* sub = m_SubCamera.get()) sub->SetClearFlags(flags);
}

engine::Camera* SubCamera::LastMainCamera() {
    if (engine::Camera* cached = m_LastMainCamera.get()) return cached;
    CameraModule* module = CameraModule::Find();
    m_CameraModule = m_CameraModule || module != nullptr;
    // When a module exists its camera is taken even if null, with no fall back to the engine's
    // main camera; a null result is looked up again on the next call.
    m_LastMainCamera = module != nullptr ? module->GetCamera() : engine::Camera::main();
    return m_LastMainCamera.get();
}

// Gives null until LastMainCamera has found a module; InitSubCamera makes that call for a valid
// node.
CameraModule* SubCamera::Module() const { return m_CameraModule ? CameraModule::Find() : nullptr; }

void SubCamera::SetMainCameraPos(const engine::Vector3& position) {
    if (CameraModule* module = Module()) {
        module->SetPos(position);
        if (engine::Camera* camera = module->GetCamera()) camera->transform()->SetPosition(position);
        return;
    }
    if (engine::Camera* camera = LastMainCamera()) camera->transform()->SetPosition(position);
}

void SubCamera::SetMainCameraRot(const engine::Vector3& euler) {
    const engine::Quaternion rot = engine::Quaternion::Euler(euler);
    if (CameraModule* module = Module()) {
        module->SetRot(rot);
        // Read back from the module and not taken from rot, so the camera gets the rotation the
        // module holds.
        if (engine::Camera* camera = module->GetCamera()) camera->transform()->SetRotation(module->Rot());
        return;
    }
    if (engine::Camera* camera = LastMainCamera()) camera->transform()->SetRotation(rot);
}
