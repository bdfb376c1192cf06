/*
 * Renders a list of cameras into one off-screen target, copies the pixels into a texture and hangs
 * that texture as a sprite in front of a watch camera. The constructor records the screen size,
 * SetWatchCamera turns it into a sprite scale, AddCamera fills the list, and CreateSprite uses all
 * of it, so those calls come first. The component builds a kit in Awake and fills it in Start.
 */
#include "ui/core/ScreenSwitchBase.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "ui/core/UIManager.h"

ScreenSwitchBase::ScreenSwitchBase() { Setup(); }

void ScreenSwitchBase::Setup() {
    m_ScreenWidth = engine::Screen::width();
    m_ScreenHeight = engine::Screen::height();
}

void ScreenSwitchBase::SetWatchCamera(engine::Camera* camera) {
    m_WatchCamera = camera;
    // The camera is stored even when this returns; the scale then keeps its earlier value.
    if (camera == nullptr || m_ScreenWidth == 0) return;
    const float depth = camera->nearClipPlane() + 1.0f;
    const engine::Vector3 right = camera->ViewportToWorldPoint({1.0f, 0.0f, depth});
    const engine::Vector3 left = camera->ViewportToWorldPoint({0.0f, 0.0f, depth});
    // World width seen at that depth per screen pixel: 13.34 units over 1334 pixels gives 0.01,
    // and the two factors make it 100.
    m_fSpriteScale = (right.x - left.x) / static_cast<float>(m_ScreenWidth) * 100.0f * 100.0f;
}

void ScreenSwitchBase::AddCamera(engine::Camera* camera) {
    const auto same = [camera](const engine::Ref<engine::Camera>& c) { return c.get() == camera; };
    if (std::none_of(m_CamToRenderList.begin(), m_CamToRenderList.end(), same)) m_CamToRenderList.emplace_back(camera);
}

std::shared_ptr<engine::Texture2D> ScreenSwitchBase::CaptureScreenshot(const engine::Rect& region, int width, int height) {
    auto target = engine::RenderTexture::Create(width, height, 0);
    auto picture = engine::Texture2D::Create(width, height, engine::TextureFormat::ARGB32, false);
    for (const auto& ref : m_CamToRenderList) {
        if (engine::Camera* cam = ref.get()) {
            cam->SetTargetTexture(target.get());
            cam->Render();
        }
    }
    // ReadPixels is given no source, so the target has to be made active first.
    engine::RenderTexture::SetActive(target.get());
    picture->ReadPixels(region, 0, 0);
    picture->Apply();
    // The target is local to this call, so no camera may keep the raw pointer to it.
    for (const auto& ref : m_CamToRenderList) {
        if (engine::Camera* cam = ref.get()) cam->SetTargetTexture(nullptr);
    }
    engine::RenderTexture::SetActive(nullptr);
    return picture;
}

void ScreenSwitchBase::CreateSprite(const engine::Rect& region, int width, int height) {
    std::shared_ptr<engine::Texture2D> texture = CaptureScreenshot(region, width, height);
    engine::GameObject* go = engine::GameObject::Create("Sprite_");
    // Parented before the local position is set, so the offset of 100 counts from the watch
    // camera.
    if (engine::Camera* watch = m_WatchCamera.get()) go->transform()->SetParent(watch->transform(), false);
    go->transform()->SetLocalPosition({0.0f, 0.0f, 100.0f});
    go->transform()->SetLocalScale({m_fSpriteScale, m_fSpriteScale, 1.0f});
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(100);
    auto sprite = engine::Sprite::Create(texture.get(), {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                                         {0.5f, 0.5f});
    renderer->SetSprite(sprite.get());
    // The renderer was given a raw pointer, so the kit keeps both owners; moving a shared_ptr
    // leaves the object where it is.
    m_Textures.push_back(std::move(texture));
    m_Sprites.push_back(std::move(sprite));
    m_SpriteList.emplace_back(renderer);
}

void ScreenSwitchModule::Awake() { m_ScreenSwitchBase = std::make_unique<ScreenSwitchBase>(); }

void ScreenSwitchModule::Start() {
    engine::Camera* ui = UIManager::UICamera();
    if (m_ScreenSwitchBase == nullptr || ui == nullptr) return;
    m_ScreenSwitchBase->SetWatchCamera(ui);
    m_ScreenSwitchBase->AddCamera(ui);
    if (engine::Camera* main = engine::Camera::main()) m_ScreenSwitchBase->AddCamera(main);
}
