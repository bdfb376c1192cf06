#pragma once
// The adventure levels' scene-switch transition: the listed cameras' picture frozen once into a
// small texture and shown on an animated effect that a dedicated camera draws over everything,
// with a cover shown for the whole switch. One host per process, under the UI canvas.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "runtime/timers/Timer.h"

class UI_SwitchScreen_Update : public engine::Behaviour {
public:
    UI_SwitchScreen_Update();

    // Finds or builds the host and returns its component.
    static UI_SwitchScreen_Update* Instance();
    static void SetPrefabName(const std::string& effectName, const std::string& coverName);
    void SetSwitchScreenParam(int depthBits, int texHeight);
    void AddCamera(engine::Camera* camera);
    void ClearCamera();
    // Throws, changing nothing but the show camera's size, before the switch effect is built.
    void DoCaptureAndPlay(float delay, float hold, bool autoCloseBlackBG, std::function<void()> callback);
    void SetBlackBGShow(bool show);
    void DelayCallLuaFunction(float delay, std::function<void()> action);
    void ResetCamera();
    static void ReleaseUI();
    static void ReleaseAll();
    engine::RenderTextureFormat m_RenderTextureFormat() const;

    void Start() override;
    void Update() override;

    static void Register();
    // Forgets every static, for tests that start from nothing.
    static void ResetForTests();

    std::vector<engine::Ref<engine::Camera>> m_CamToRenderList;
    std::vector<int> m_CamCullingMaskList;
    // Held here: a loaded template lives as long as someone keeps it.
    static std::shared_ptr<engine::GameObject> m_SwitchEffectTemplate;
    static std::shared_ptr<engine::GameObject> m_CoverTemplate;
    static engine::Ref<engine::GameObject> m_BlackBG;
    static engine::Ref<engine::GameObject> m_SwitchEffect;
    static engine::Ref<engine::GameObject> m_Cover;
    static engine::Ref<engine::GameObject> m_HostObj;
    static std::shared_ptr<engine::RenderTexture> m_CaptureTexture;
    static engine::Ref<engine::SkinnedMeshRenderer> m_EffectRenderer;
    engine::Ref<engine::Animation> m_Animation;
    float m_Aspect = 1.0f;
    int m_TexHeight = 320;
    int m_TexWidth = 0;
    int m_DepthBits = 24;
    float m_ScalePad = 1.0f;
    float m_AnimLength = 0.0f;
    static engine::Ref<engine::Camera> m_ShowCamera;
    static std::string m_SwitchEffectName;
    static std::string m_CoverName;
    static GameBase::TimerMgr m_TimerMgr;

private:
    static engine::Ref<UI_SwitchScreen_Update> m_Instance;
    bool m_Running = false;
    void Capture();
    void Finish(bool autoCloseBlackBG, const std::function<void()>& callback);
    void BuildSwitchEffect();
};
