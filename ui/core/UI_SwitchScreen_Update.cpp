/*
 * Plays a screen transition: the current picture of the registered cameras is captured into a
 * texture, put on an animated mesh and shown by a separate camera while the real cameras draw
 * nothing. Instance creates the host, Start sets up the show camera and loads the two templates,
 * and DoCaptureAndPlay then captures, plays and schedules the end. Update drives the timers that
 * lead to Finish, which restores the cameras. Scene objects, templates and timers are static and
 * shared, whereas the camera list and animation data belong to the component. The effect template
 * must have arrived before a switch can be played.
 */
#include "ui/core/UI_SwitchScreen_Update.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "resources/ResourceManager.h"
#include "ui/core/UIManager.h"

// Scene objects are held as Refs, which read as null once the object is destroyed, so they are
// tested before use. Templates and the capture texture are held by shared_ptr and stay until
// reset.
engine::Ref<UI_SwitchScreen_Update> UI_SwitchScreen_Update::m_Instance;
std::shared_ptr<engine::GameObject> UI_SwitchScreen_Update::m_SwitchEffectTemplate;
std::shared_ptr<engine::GameObject> UI_SwitchScreen_Update::m_CoverTemplate;
engine::Ref<engine::GameObject> UI_SwitchScreen_Update::m_BlackBG;
engine::Ref<engine::GameObject> UI_SwitchScreen_Update::m_SwitchEffect;
engine::Ref<engine::GameObject> UI_SwitchScreen_Update::m_Cover;
engine::Ref<engine::GameObject> UI_SwitchScreen_Update::m_HostObj;
std::shared_ptr<engine::RenderTexture> UI_SwitchScreen_Update::m_CaptureTexture;
engine::Ref<engine::SkinnedMeshRenderer> UI_SwitchScreen_Update::m_EffectRenderer;
engine::Ref<engine::Camera> UI_SwitchScreen_Update::m_ShowCamera;
std::string UI_SwitchScreen_Update::m_SwitchEffectName = "Cut_Screen";
std::string UI_SwitchScreen_Update::m_CoverName = "Door_201";
GameBase::TimerMgr UI_SwitchScreen_Update::m_TimerMgr;

namespace {

constexpr const char* kHostName = "UI_SwitchScreen_Update";
// The effect's animation state, whatever the template is called.
constexpr const char* kCutState = "Cut_Screen";

int UiLayer() { return engine::LayerMask::NameToLayer("UI"); }

// What a template load delivered, when it is an object.
std::shared_ptr<engine::GameObject> AsObject(const AppFramework::LoadedObject& loaded) {
    // Anything other than a game object, including a load that delivered another alternative,
    // becomes null, which the callers treat as "no template".
    const auto* asset = std::get_if<Asset>(&loaded);
    return asset != nullptr ? std::dynamic_pointer_cast<engine::GameObject>(*asset) : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

}  // namespace

// The aspect ratio is taken once, here, and later sets the capture width. A height of zero falls
// back to 1.0 to avoid a division by zero.
UI_SwitchScreen_Update::UI_SwitchScreen_Update() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    m_Aspect = h != 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    m_TexWidth = w;
}

// Returns the live component, or finds a host by name, or builds one. Parenting, name, layer and
// position are applied only when the component had to be added, so a host that already carries it
// keeps its placement.
UI_SwitchScreen_Update* UI_SwitchScreen_Update::Instance() {
    if (m_Instance.get() != nullptr) return m_Instance.get();
    engine::GameObject* host = engine::GameObject::Find(kHostName);
    if (host == nullptr) host = engine::GameObject::Create();
    m_HostObj = host;
    m_Instance = host->GetComponent<UI_SwitchScreen_Update>();
    if (m_Instance.get() == nullptr) {
        m_Instance = host->AddComponent<UI_SwitchScreen_Update>();
        // Asking for the root builds it when nothing has yet, so the host still lands under it.
        UIManager::GetInst();
        engine::Camera* ui = UIManager::UICamera();
        if (ui != nullptr) host->transform()->SetParent(ui->transform()->parent(), false);
        host->SetName(kHostName);
        host->SetLayer(UiLayer());
        host->transform()->SetLocalPosition({0.0f, 0.0f, 60.0f});
    }
    return m_Instance.get();
}

// Call this before the templates load: Start loads by these names and ReleaseAll releases by
// whatever names are set at that time, so the names must not change in between.
void UI_SwitchScreen_Update::SetPrefabName(const std::string& effectName, const std::string& coverName) {
    m_SwitchEffectName = effectName;
    m_CoverName = coverName;
}

// Read at the next capture; a texture that already exists keeps its size.
void UI_SwitchScreen_Update::SetSwitchScreenParam(int depthBits, int texHeight) {
    m_DepthBits = depthBits;
    m_TexHeight = texHeight;
}

// The camera list and the mask list run in parallel, index for index, so they must grow and shrink
// together. A camera already listed is ignored, because a second entry would save the mask after
// the first had set it to 0.
void UI_SwitchScreen_Update::AddCamera(engine::Camera* camera) {
    const auto same = [camera](const engine::Ref<engine::Camera>& c) { return c.get() == camera; };
    if (std::any_of(m_CamToRenderList.begin(), m_CamToRenderList.end(), same)) return;
    m_CamToRenderList.emplace_back(camera);
    // Zero marks "no mask saved yet", which ResetCamera skips.
    m_CamCullingMaskList.push_back(0);
}

// The saved masks go as well, so clearing in the middle of a switch leaves ResetCamera nothing to
// restore.
void UI_SwitchScreen_Update::ClearCamera() {
    m_CamToRenderList.clear();
    m_CamCullingMaskList.clear();
}

// ARGB1555 takes 16 bits a pixel against 32 for ARGB32, at the price of coarser colours and one
// bit of alpha.
engine::RenderTextureFormat UI_SwitchScreen_Update::m_RenderTextureFormat() const {
    return engine::GL::deviceType() == engine::GraphicsDeviceType::OpenGLES3 ? engine::RenderTextureFormat::ARGB1555
                                                                              : engine::RenderTextureFormat::ARGB32;
}

void UI_SwitchScreen_Update::Start() {
    engine::Camera* show = GetComponent<engine::Camera>();
    if (show == nullptr) show = gameObject()->AddComponent<engine::Camera>();
    show->SetOrthographic(true);
    if (engine::Camera* ui = UIManager::UICamera()) show->SetOrthographicSize(ui->orthographicSize());
    show->SetNearClipPlane(-1.0f);
    show->SetFarClipPlane(50.0f);
    // The highest possible depth makes this camera draw after the others, and clearing only depth
    // keeps what they have drawn beneath it.
    show->SetDepth(std::numeric_limits<float>::max());
    // The mask is one bit per layer: a layer number of 5 would give 32.
    show->SetCullingMask(1 << UiLayer());
    show->SetClearFlags(engine::CameraClearFlags::Depth);
    show->SetAllowHDR(false);
    show->SetAllowMSAA(false);
    // The camera stays off until a switch starts.
    show->SetEnabled(false);
    m_ShowCamera = show;

    if (m_CoverTemplate.get() == nullptr) {
        // The load may finish after the host is gone, so the callback captures nothing and reads
        // the static Refs again. An existing cover is kept, which prevents a second one.
        AppFramework::ResourceManager::LoadPrefabAsync(m_CoverName, [](const AppFramework::LoadedObject& loaded) {
            m_CoverTemplate = AsObject(loaded);
            engine::GameObject* host = m_HostObj.get();
            if (m_CoverTemplate.get() == nullptr || m_Cover.get() != nullptr || host == nullptr) return;
            engine::GameObject* cover = engine::Object::Instantiate(m_CoverTemplate.get(), host->transform());
            cover->SetLayer(UiLayer());
            cover->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
            cover->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
            cover->SetActive(false);
            m_Cover = cover;
        });
    }
    if (m_SwitchEffectTemplate.get() == nullptr) {
        AppFramework::ResourceManager::LoadPrefabAsync(m_SwitchEffectName, [](const AppFramework::LoadedObject& loaded) {
            m_SwitchEffectTemplate = AsObject(loaded);
            // Goes through m_Instance and not a captured this, since the component may have been
            // destroyed while the load was running.
            if (UI_SwitchScreen_Update* self = m_Instance.get()) self->BuildSwitchEffect();
        });
    }
    gameObject()->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Turns the loaded template into a hidden child of the host and caches its renderer, animation and
// clip length. An earlier effect is destroyed first, so at most one is in use.
void UI_SwitchScreen_Update::BuildSwitchEffect() {
    engine::GameObject* host = m_HostObj.get();
    if (m_SwitchEffectTemplate.get() == nullptr || host == nullptr) return;
    if (engine::GameObject* old = m_SwitchEffect.get()) engine::Object::Destroy(old);
    m_SwitchEffect = nullptr;
    engine::GameObject* effect = engine::Object::Instantiate(m_SwitchEffectTemplate.get());
    effect->SetLayer(UiLayer());
    effect->SetActive(false);
    effect->transform()->SetParent(host->transform(), false);
    effect->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    effect->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    m_SwitchEffect = effect;
    // The argument true includes inactive objects; it is needed because the effect was deactivated
    // just above.
    m_EffectRenderer = effect->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    m_Animation = effect->GetComponentInChildren<engine::Animation>(true);
    if (engine::Animation* anim = m_Animation.get()) {
        // If the state is missing, m_AnimLength keeps its previous value, and the end of the
        // switch is timed by that.
        if (engine::AnimationState* state = anim->GetState(kCutState)) m_AnimLength = state->length();
    }
    if (engine::GameObject* canvas = engine::GameObject::Find("UICanvas")) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform())) {
            const engine::Rect r = rect->rect();
            // Replaces the unit scale set above once the canvas size is known. With a 1280 by 720
            // canvas and a pad of 20, the scale is 13 by 7.4.
            effect->transform()->SetLocalScale({(r.width + m_ScalePad) / 100.0f, (r.height + m_ScalePad) / 100.0f, 1.0f});
        }
    }
}

void UI_SwitchScreen_Update::Update() { m_TimerMgr.OnUpdate(engine::Time::deltaTime()); }

// Starts a switch: capture, show the frozen picture, wait for the delay, play, hold, then Finish.
// The callback runs in Finish, not here.
void UI_SwitchScreen_Update::DoCaptureAndPlay(float delay, float hold, bool autoCloseBlackBG,
                                              std::function<void()> callback) {
    engine::Camera* show = m_ShowCamera.get();
    engine::Camera* ui = UIManager::UICamera();
    if (show != nullptr && ui != nullptr && show->orthographicSize() != ui->orthographicSize()) {
        show->SetOrthographicSize(ui->orthographicSize());
    }
    engine::GameObject* effect = m_SwitchEffect.get();
    // Thrown before any camera mask is touched, so a call that comes too early leaves the cameras
    // drawing normally.
    if (effect == nullptr) throw std::runtime_error("UI_SwitchScreen_Update: the switch effect is not loaded yet");
    // A leftover effect is hidden before the capture; otherwise a camera that draws the UI layer
    // would photograph it.
    effect->SetActive(false);
    m_CaptureTexture.reset();
    if (m_EffectRenderer.get() != nullptr) Capture();
    engine::Animation* anim = m_Animation.get();
    if (anim != nullptr) anim->Stop();
    if (show != nullptr) show->SetEnabled(true);
    SetBlackBGShow(true);
    Show(m_Cover, true);
    m_Running = true;
    if (anim == nullptr) return;
    effect->SetActive(true);
    // A delay of exactly zero becomes 0.01. With a clip length of 1.5 and a hold of 0.5, the
    // animation starts at 0.01 and Finish is due at 2.01.
    const float d = delay == 0.0f ? 0.01f : delay;
    // The timer list outlives a host destroyed with its parent; the steps must not outlive it.
    engine::Ref<UI_SwitchScreen_Update> self(this);
    DelayCallLuaFunction(d + m_AnimLength + hold, [self, autoCloseBlackBG, callback = std::move(callback)] {
        if (UI_SwitchScreen_Update* s = self.get()) s->Finish(autoCloseBlackBG, callback);
    });
    DelayCallLuaFunction(d, [self] {
        UI_SwitchScreen_Update* s = self.get();
        if (engine::Animation* a = s != nullptr ? s->m_Animation.get() : nullptr) a->Play();
    });
}

// Renders the listed cameras into a temporary target, copies the result into m_CaptureTexture and
// hands that to the effect's material. The width follows from the aspect ratio: 2.0 at a height of
// 512 gives 1024.
void UI_SwitchScreen_Update::Capture() {
    m_TexWidth = static_cast<int>(m_Aspect * static_cast<float>(m_TexHeight));
    const engine::RenderTextureFormat format = m_RenderTextureFormat();
    m_CaptureTexture = engine::RenderTexture::Create(m_TexWidth, m_TexHeight, m_DepthBits, format);
    engine::RenderTexture* temp = engine::RenderTexture::GetTemporary(m_TexWidth, m_TexHeight, m_DepthBits, format);
    engine::RenderTexture::SetActive(temp);
    // Backwards, so the camera added first (the UI camera) is drawn last, on top.
    for (std::size_t i = m_CamToRenderList.size(); i-- > 0;) {
        engine::Camera* cam = m_CamToRenderList[i].get();
        if (cam == nullptr) continue;
        // The target is set only for this one render and then cleared, so the camera draws to the
        // screen again afterwards.
        cam->SetTargetTexture(temp);
        cam->Render();
        cam->SetTargetTexture(nullptr);
        // The mask is saved and zeroed only after rendering; zeroing it earlier would capture an
        // empty picture. From here until ResetCamera the camera draws no objects.
        m_CamCullingMaskList[i] = cam->cullingMask();
        cam->SetCullingMask(0);
    }
    engine::RenderTexture::SetActive(nullptr);
    // The picture must be copied before the temporary texture goes back to the pool, where it can
    // be reused. The copy lives as long as m_CaptureTexture holds it.
    engine::Graphics::Blit(temp, m_CaptureTexture.get());
    engine::RenderTexture::ReleaseTemporary(temp);
    if (engine::SkinnedMeshRenderer* renderer = m_EffectRenderer.get()) {
        if (engine::Material* material = renderer->material()) material->SetTexture("_MainTex", m_CaptureTexture.get());
    }
}

// The callback runs with the effect already hidden but the show camera still on and the real
// cameras still masked. Restoring them comes after it, so an exception from the callback would
// skip that.
void UI_SwitchScreen_Update::Finish(bool autoCloseBlackBG, const std::function<void()>& callback) {
    Show(m_SwitchEffect, false);
    if (autoCloseBlackBG) SetBlackBGShow(false);
    Show(m_Cover, false);
    if (callback) callback();
    if (engine::Camera* show = m_ShowCamera.get()) show->SetEnabled(false);
    ResetCamera();
    m_Running = false;
}

void UI_SwitchScreen_Update::SetBlackBGShow(bool show) { Show(m_BlackBG, show); }

// Empty actions are dropped. The wait advances only through Update, so it needs a live component
// that is being updated.
void UI_SwitchScreen_Update::DelayCallLuaFunction(float delay, std::function<void()> action) {
    if (!action) return;
    m_TimerMgr.Wait(delay, GameBase::Timer::EventHandler::From(std::move(action)));
}

void UI_SwitchScreen_Update::ResetCamera() {
    for (std::size_t i = m_CamToRenderList.size(); i-- > 0;) {
        engine::Camera* cam = m_CamToRenderList[i].get();
        // A saved mask of 0 means the camera was not captured, for example because it was added
        // during the switch, so its own mask is left alone. The saved values are kept, and a
        // repeated call writes the same masks again.
        if (cam != nullptr && m_CamCullingMaskList[i] != 0) cam->SetCullingMask(m_CamCullingMaskList[i]);
    }
}

// Removes the effect, background, timers and captured picture but keeps the host and the loaded
// templates.
void UI_SwitchScreen_Update::ReleaseUI() {
    // A switch cut short gives the cameras their pictures back; only its callback is dropped.
    if (UI_SwitchScreen_Update* self = m_Instance.get(); self != nullptr && self->m_Running) {
        // The cameras must be restored here because clearing the timers below also removes the
        // pending Finish that would have done it.
        self->ResetCamera();
        if (engine::Camera* show = m_ShowCamera.get()) show->SetEnabled(false);
        self->m_Running = false;
    }
    if (engine::GameObject* effect = m_SwitchEffect.get()) engine::Object::Destroy(effect);
    m_SwitchEffect = nullptr;
    if (engine::GameObject* bg = m_BlackBG.get()) engine::Object::Destroy(bg);
    m_BlackBG = nullptr;
    // The timer list is shared, so this also drops delayed actions queued through
    // DelayCallLuaFunction that have nothing to do with a switch.
    m_TimerMgr.Clear();
    m_CaptureTexture.reset();
}

// Goes on from ReleaseUI to give the templates back. Each is released only if it had loaded, and
// the host is destroyed only together with the effect template.
void UI_SwitchScreen_Update::ReleaseAll() {
    ReleaseUI();
    if (m_CoverTemplate.get() != nullptr) {
        AppFramework::ResourceManager::ReleaseResource(m_CoverName);
        m_CoverTemplate.reset();
    }
    if (m_SwitchEffectTemplate.get() != nullptr) {
        // Destroyed at once, so that nothing under the host still uses the effect template when
        // its resource is released.
        if (engine::GameObject* host = m_HostObj.get()) engine::Object::DestroyImmediate(host);
        m_HostObj = nullptr;
        m_Instance = nullptr;
        AppFramework::ResourceManager::ReleaseResource(m_SwitchEffectName);
        m_SwitchEffectTemplate.reset();
    }
}

// These three values can be set from template data: capture height, depth bits and the padding
// used when scaling the effect.
void UI_SwitchScreen_Update::Register() {
    engine::ComponentRegistry::Register<UI_SwitchScreen_Update>("UI_SwitchScreen_Update")
        .Field("m_TexHeight", &UI_SwitchScreen_Update::m_TexHeight)
        .Field("m_DepthBits", &UI_SwitchScreen_Update::m_DepthBits)
        .Field("m_ScalePad", &UI_SwitchScreen_Update::m_ScalePad);
}

// Forgets the shared state without destroying scene objects or releasing resources, and restores
// the default template names so that one test's SetPrefabName does not reach the next.
void UI_SwitchScreen_Update::ResetForTests() {
    m_TimerMgr.Clear();
    m_Instance = nullptr;
    m_SwitchEffectTemplate.reset();
    m_CoverTemplate.reset();
    m_BlackBG = m_SwitchEffect = m_Cover = m_HostObj = nullptr;
    m_CaptureTexture.reset();
    m_EffectRenderer = nullptr;
    m_ShowCamera = nullptr;
    m_SwitchEffectName = "Cut_Screen";
    m_CoverName = "Door_201";
}
