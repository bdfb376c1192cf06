#pragma once
// A small kit that renders a list of cameras into a readable texture and shows it as a sprite in
// front of a watch camera, and the component that prepares one for the UI and main cameras.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class ScreenSwitchBase {
public:
    ScreenSwitchBase();
    virtual ~ScreenSwitchBase() = default;

    void Setup();
    void SetWatchCamera(engine::Camera* camera);
    void AddCamera(engine::Camera* camera);
    // Renders the listed cameras in list order (the last added on top) and reads the region.
    virtual std::shared_ptr<engine::Texture2D> CaptureScreenshot(const engine::Rect& region, int width, int height);
    virtual void CreateSprite(const engine::Rect& region, int width, int height);

    engine::Ref<engine::Camera> m_WatchCamera;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_SpriteList;
    std::vector<engine::Ref<engine::Camera>> m_CamToRenderList;
    float m_fSpriteScale = 0.0f;

private:
    // The sprites' pictures live as long as the kit.
    std::vector<std::shared_ptr<engine::Texture2D>> m_Textures;
    std::vector<std::shared_ptr<engine::Sprite>> m_Sprites;
};

class ScreenSwitchModule : public engine::Behaviour {
public:
    std::unique_ptr<ScreenSwitchBase> m_ScreenSwitchBase;

    void Awake() override;
    void Start() override;
};
