/*
 * Drives the launch screen from the first connection to the login panel, and switches its widgets,
 * texts, progress bar, pictures and link buttons along the way. StartSequenceRoutine is the spine:
 * it connects, picks the ios_sp or the normal layout, downloads, waits for the privacy answer and
 * then opens the login panel. Widget visibility and text routing both hang on m_CurState, which
 * ChangeState and the routines set. Awake hides the root objects and Start loads the pictures, so
 * the picture methods do nothing before Start. UseBlackBG and IsIOSSPMode are static and outlive a
 * single panel.
 */
#include "update/UI_ResUpdate_Panel_Update.h"

#include <charconv>
#include <cstdlib>

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/Facade.h"
#include "core/LuaBehaviour.h"
#include "core/ManagerName.h"
#include "data/StringConst.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TypedTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "launch/LaunchManager.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "resources/PanelManager.h"
#include "ui/core/UI_Logo_Panel.h"

namespace {

// The fallback covers an id that the text table does not have, so LauncherText(104,
// "Connecting...") still gives a readable line. It must not be null, because it becomes a
// std::string.
std::string LauncherText(int id, const char* fallback) { return StringConst::GetText(id).value_or(fallback); }

// Null is accepted because widget references come from the panel asset and may be unset; callers
// can pass Ref::get() unchecked.
void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) SetActive(c->gameObject(), on);
}
void SetLabel(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

// A tween of the slider's value, stopped with the slider.
std::shared_ptr<engine::FloatTween> SliderTween(engine::Slider* slider, float to, float seconds) {
    // The lambdas hold a Ref instead of the raw pointer, since the tween can outlive the code that
    // made it. With the slider gone, the getter gives 0 and the setter does nothing. The tween
    // comes back unstarted, so the caller sets its options and then calls Start.
    engine::Ref<engine::Slider> ref(slider);
    auto tween = engine::MakeTween<engine::FloatTween, float>(
        [ref] { return ref ? ref->value() : 0.0f; },
        [ref](const float& v) {
            if (engine::Slider* s = ref.get()) s->SetValue(v);
        },
        to, seconds);
    tween->SetTarget(slider);
    return tween;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* env = std::getenv(name);
    // A variable that is set but empty counts as unset, so it cannot blank out a default.
    return env != nullptr && *env != '\0' ? env : fallback;
}

}  // namespace

UpdateScreenSeams& UI_ResUpdate_Panel_Update::Seams() {
    // One instance for the whole program, built on the first call with the defaults from the
    // struct. It is returned by reference so that assigning a member replaces the function for
    // later callers.
    static UpdateScreenSeams seams;
    return seams;
}

std::vector<std::string> UI_ResUpdate_Panel_Update::DefaultJumpUrls() {
    // Keep exactly two entries: OnButtonClick and SetLoadingImageState ignore the links when the
    // list has any other size. The list initialises m_JumpUrls, so the environment is read again
    // for each panel built.
    return {EnvOr("ORBIT_UPDATE_JUMP_URL_1", "https://www.facebook.com/"), EnvOr("ORBIT_UPDATE_JUMP_URL_2", "https://bit.ly/")};
}

bool UI_ResUpdate_Panel_Update::IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

void UI_ResUpdate_Panel_Update::Register() {
    // The strings are the names under which the panel asset stores its values, so renaming a
    // member must leave its string alone or the stored value no longer finds it. Run-time state
    // such as m_CurState, the picture order and the timers is left out on purpose of the list and
    // starts from the member defaults.
    engine::ComponentRegistry::Register<UI_ResUpdate_Panel_Update>("UI_ResUpdate_Panel_Update")
        .Field("m_RootObjs", &UI_ResUpdate_Panel_Update::m_RootObjs)
        .Field("m_BlackBG", &UI_ResUpdate_Panel_Update::m_BlackBG)
        .Field("Text_LoadingDescribe", &UI_ResUpdate_Panel_Update::Text_LoadingDescribe)
        .Field("Text_LoadingSpeed", &UI_ResUpdate_Panel_Update::Text_LoadingSpeed)
        .Field("Slider_ProcessBar", &UI_ResUpdate_Panel_Update::Slider_ProcessBar)
        .Field("m_ObjProcessBar", &UI_ResUpdate_Panel_Update::m_ObjProcessBar)
        .Field("m_ObjProcessBarBase", &UI_ResUpdate_Panel_Update::m_ObjProcessBarBase)
        .Field("m_ObjResetCache", &UI_ResUpdate_Panel_Update::m_ObjResetCache)
        .Field("m_ObjNodeLoadingRoot", &UI_ResUpdate_Panel_Update::m_ObjNodeLoadingRoot)
        .Field("Text_LoadingFileName", &UI_ResUpdate_Panel_Update::Text_LoadingFileName)
        .Field("Button_ResetCache", &UI_ResUpdate_Panel_Update::Button_ResetCache)
        .Field("Text_ResetCache", &UI_ResUpdate_Panel_Update::Text_ResetCache)
        .Field("Node_LoadingImg", &UI_ResUpdate_Panel_Update::Node_LoadingImg)
        .Field("Image_Loading", &UI_ResUpdate_Panel_Update::Image_Loading)
        .Field("m_ShowNextLoadingImgTime", &UI_ResUpdate_Panel_Update::m_ShowNextLoadingImgTime)
        .Field("Button_LoadingImg", &UI_ResUpdate_Panel_Update::Button_LoadingImg)
        .Field("Button_Jump", &UI_ResUpdate_Panel_Update::Button_Jump)
        .Field("Text_Jump", &UI_ResUpdate_Panel_Update::Text_Jump)
        .Field("m_JumpUrls", &UI_ResUpdate_Panel_Update::m_JumpUrls)
        .Field("m_IsShowReviewMode", &UI_ResUpdate_Panel_Update::m_IsShowReviewMode);
}

// ---- life

void UI_ResUpdate_Panel_Update::Awake() {
    SetLabel(Text_ResetCache.get(), LauncherText(109, "Clear Cache"));
    SetActive(Node_LoadingImg.get(), false);
    SetRootObjsActive(false);
    // Must come after the root objects are hidden: with m_IsShowReviewMode set it can enter
    // ReviewMode, which shows them again.
    ReviewCreationSetup();
}

void UI_ResUpdate_Panel_Update::Start() {
    m_Behaviour = gameObject()->GetComponent<AppFramework::LuaBehaviour>();
    // One handler serves all the buttons; OnButtonClick tells them apart by the clicked object.
    auto handler = [this](engine::GameObject* clicked) { OnButtonClick(clicked); };
    if (m_Behaviour != nullptr) {
        if (Button_LoadingImg) m_Behaviour->AddClick(Button_LoadingImg->gameObject(), handler);
        if (Button_ResetCache) m_Behaviour->AddClick(Button_ResetCache->gameObject(), handler);
    }
    for (const auto& button : Button_Jump) {
        if (!button) continue;
        // Link buttons start hidden even when there is no LuaBehaviour to take their clicks;
        // SetShowJumpButton brings them back.
        SetActive(button.get(), false);
        if (m_Behaviour != nullptr) m_Behaviour->AddClick(button->gameObject(), handler);
    }
    LoadLoadingImages();
}

void UI_ResUpdate_Panel_Update::LateUpdate() {
    // An interval of 0 or less turns automatic switching off, while clicks on the picture still
    // advance it. ShowNextLoadingImage restarts the timer, so with an interval of 2 a click at 1.5
    // s moves the next automatic change to about 3.5 s.
    if (m_IsPlayingLoadingImg && m_ShowNextLoadingImgTime > 0.0f &&
        engine::Time::realtimeSinceStartup() - m_LastLoadingImgTime > m_ShowNextLoadingImgTime)
        ShowNextLoadingImage();
    // While in ResUpdating the bar is overwritten every frame with the download fraction, so a
    // value given to SetProcessBar lasts only until the next LateUpdate.
    if (m_CurState == UIResUpdateStateEnum::ResUpdating && Slider_ProcessBar)
        Slider_ProcessBar->SetValue(Seams().loadedProcess());
}

void UI_ResUpdate_Panel_Update::OnDestroy() {
    UnloadLoadingImages();
    ResourceUpdateModule::GetInst().ForgetScreen(this);
}

// ---- layout

void UI_ResUpdate_Panel_Update::SetRootObjsActive(bool show) {
    for (const auto& go : m_RootObjs) SetActive(go.get(), show);
}

void UI_ResUpdate_Panel_Update::HideStateWidgets() {
    // Covers just the widgets that vary by state. The reset-cache object and the bar's base are
    // not among them, so once ReviewMode hides those two, later state changes leave them hidden.
    SetActive(Text_LoadingDescribe.get(), false);
    SetActive(Text_LoadingSpeed.get(), false);
    SetActive(Text_LoadingFileName.get(), false);
    SetActive(m_ObjProcessBar.get(), false);
}

void UI_ResUpdate_Panel_Update::ShowStateWidget(engine::Component* widget) { SetActive(widget, true); }

void UI_ResUpdate_Panel_Update::ChangeState(UIResUpdateStateEnum state) {
    using S = UIResUpdateStateEnum;
    // Everything is hidden first and each case shows only what it needs, so no widget lingers from
    // the previous state. A state without a case ends with all four hidden.
    HideStateWidgets();
    switch (state) {
        case S::ConnectServer:
        case S::ResTryUpdate:
            ShowStateWidget(Text_LoadingDescribe.get());
            SetActive(m_ObjProcessBar.get(), true);
            break;
        case S::FirstRunUnzip:
        case S::VerifyFiles:
            ShowStateWidget(Text_LoadingDescribe.get());
            ShowStateWidget(Text_LoadingFileName.get());
            SetActive(m_ObjProcessBar.get(), true);
            break;
        case S::ResUpdating:
            ShowStateWidget(Text_LoadingDescribe.get());
            SetActive(m_ObjProcessBar.get(), true);
            ShowStateWidget(Text_LoadingSpeed.get());
            break;
        case S::LoadResource: ShowStateWidget(Text_LoadingDescribe.get()); break;
        case S::ReviewMode:
            ShowStateWidget(Text_LoadingDescribe.get());
            SetRootObjsActive(true);
            // Routed by the state before the change, as the step order has it.
            SetText(LauncherText(104, "Connecting..."), "");
            SetActive(m_ObjResetCache.get(), false);
            SetActive(m_ObjProcessBarBase.get(), false);
            break;
        default: break;
    }
    m_CurState = state;
}

// Sends the detail to a different label depending on the state: the speed label in ResUpdating,
// the file name label in the default case, and nowhere in ConnectServer. In ForceUpdate both texts
// are dropped, so later progress messages cannot replace what is shown. Labels are written even
// while hidden.
void UI_ResUpdate_Panel_Update::SetText(const std::string& description, const std::string& detail) {
    using S = UIResUpdateStateEnum;
    switch (m_CurState) {
        case S::ForceUpdate: return;
        case S::ConnectServer: SetLabel(Text_LoadingDescribe.get(), description); return;
        case S::ResUpdating:
            SetLabel(Text_LoadingDescribe.get(), description);
            SetLabel(Text_LoadingSpeed.get(), detail);
            return;
        default:
            SetLabel(Text_LoadingDescribe.get(), description);
            SetLabel(Text_LoadingFileName.get(), detail);
            return;
    }
}

// The third text is accepted for the interface and ignored.
void UI_ResUpdate_Panel_Update::SetUIText(const std::string& a, const std::string& b, const std::string&) { SetText(a, b); }

void UI_ResUpdate_Panel_Update::SetProcessBar(float value) {
    if (Slider_ProcessBar) Slider_ProcessBar->SetValue(value);
}

void UI_ResUpdate_Panel_Update::SetProcessBarShow(bool show) { SetActive(m_ObjProcessBar.get(), show); }

void UI_ResUpdate_Panel_Update::SetShowJumpButton(bool show) {
    // With type 0 the call has no effect in either direction, so the buttons stay as Start left
    // them, hidden. SetLoadingImageState supplies the type and has to run before this for the
    // buttons to appear.
    if (m_JumpButtonType == 0) return;
    for (const auto& button : Button_Jump) SetActive(button.get(), show);
}

void UI_ResUpdate_Panel_Update::RefreshJumpButtonTexts() {
    // The shortest list sets the limit, so an incomplete asset is not read past its end: two
    // buttons, one label and two ids update one label. An id without a text gives an empty label.
    const std::size_t n = std::min({Button_Jump.size(), Text_Jump.size(), m_JumpTextIds.size()});
    for (std::size_t i = 0; i < n; ++i) SetLabel(Text_Jump[i].get(), StringConst::GetText(m_JumpTextIds[i]).value_or(""));
}

void UI_ResUpdate_Panel_Update::CloseUI() { AppFramework::PanelManager::ClosePanelUI(gameObject(), true); }

void UI_ResUpdate_Panel_Update::StartConnectServer() { StartCoroutine(StartSequenceRoutine()); }
void UI_ResUpdate_Panel_Update::StartReDownload() { StartCoroutine(ReDownloadRoutine()); }

// ---- buttons

void UI_ResUpdate_Panel_Update::OnButtonClick(engine::GameObject* clicked) {
    if (clicked == nullptr) return;
    const auto id = clicked->GetInstanceID();
    // Compares instance ids of the game objects, and treats an unset button as no match.
    auto is = [id](const engine::Ref<engine::Button>& button) {
        return button && button->gameObject() != nullptr && button->gameObject()->GetInstanceID() == id;
    };
    if (is(Button_ResetCache)) {
        ResourceUpdateModule::GetInst().DeleteLocalCacheDialog(false);
        return;
    }
    if (is(Button_LoadingImg)) {
        ShowNextLoadingImage();
        return;
    }
    // Button i opens address i, so both lists must have exactly two entries; otherwise link clicks
    // are ignored. This is also what keeps the index valid in OpenJumpUrl, which does not check
    // it.
    if (Button_Jump.size() != 2 || m_JumpUrls.size() != 2) return;
    for (std::size_t i = 0; i < 2; ++i) {
        if (is(Button_Jump[i])) {
            OpenJumpUrl(i);
            return;
        }
    }
}

void UI_ResUpdate_Panel_Update::OpenJumpUrl(std::size_t index) {
    const std::string& url = m_JumpUrls[index];
    if (url.empty()) return;
    // The addresses come from the server's debug configuration: nothing but a web page opens.
    if (!IsWebAddress(url)) {
        engine::Debug::LogWarning("[ResUpdate]link refused, not a web address: " + url);
        return;
    }
    engine::Application::OpenURL(url);
}

// ---- loading pictures

std::optional<std::int32_t> UI_ResUpdate_Panel_Update::LoadingImageNumber(const std::string& name) {
    const auto cut = name.find('_');
    // Cuts at the first underscore only: "Loading_3" leaves "3", while "a_b_3" leaves "b_3", which
    // is no number.
    std::string_view part = cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
    // std::from_chars does not accept a leading plus, so it is removed by hand; a minus is handled
    // by the parser.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole rest must be consumed, so "3x" gives none, and so does a value too large for 32
    // bits.
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// Sorts the pictures into roles by the number in their name: 0 or below is the first picture and
// stays out of the rotation, 1 goes to the front, higher numbers follow in load order, not numeric
// order. Sprites loaded as _2, _0, _1, _3 give first index 1 and order [2, 0, 3]. With several
// names at 0 or below the last one wins. Null sprites and names without a number are skipped.
void UI_ResUpdate_Panel_Update::LoadLoadingImages() {
    m_LoadingImgSprites = engine::Resources::LoadAll<engine::Sprite>("LoadingImg");
    const auto& sprites = *m_LoadingImgSprites;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (!sprites[i]) continue;
        const auto number = LoadingImageNumber(sprites[i]->name());
        if (!number) continue;
        const auto index = static_cast<std::int32_t>(i);
        if (*number <= 0) m_FirstLoadingImgIndex = index;
        else if (*number == 1) m_LoadingImgOrder.insert(m_LoadingImgOrder.begin(), index);
        else m_LoadingImgOrder.push_back(index);
    }
}

void UI_ResUpdate_Panel_Update::UnloadLoadingImages() {
    m_FirstLoadingImgIndex = -1;
    if (!m_LoadingImgSprites) return;
    m_LoadingImgOrder.clear();
    for (const auto& sprite : *m_LoadingImgSprites) {
        // Unloading needs the sprite pointers, so it runs before the list that holds them is
        // reset.
        if (sprite) engine::Resources::UnloadAsset(sprite.get());
    }
    m_LoadingImgSprites.reset();
    // Back to the start, so the cursor cannot point past the end of a shorter order after another
    // load.
    m_LoadingImgCursor = 0;
}

void UI_ResUpdate_Panel_Update::ShowFirstLoadingImage() {
    // The index is -1 until a picture numbered 0 or below is found, so the cast below never sees a
    // negative value.
    if (m_FirstLoadingImgIndex < 0 || !m_LoadingImgSprites || !Image_Loading) return;
    Image_Loading->SetColor(engine::Color(1, 1, 1, 1));
    Image_Loading->SetSprite((*m_LoadingImgSprites)[static_cast<std::size_t>(m_FirstLoadingImgIndex)].get());
}

void UI_ResUpdate_Panel_Update::ShowNextLoadingImage() {
    // Does nothing while paused, which also holds for clicks on the picture.
    if (m_LoadingImgOrder.empty() || !m_IsPlayingLoadingImg || !m_LoadingImgSprites) return;
    if (Image_Loading) {
        Image_Loading->SetColor(engine::Color(1, 1, 1, 1));
        // Two steps of lookup: the cursor is a position in m_LoadingImgOrder, and the value there
        // is the position in the sprite list. With order [2, 0, 3] and cursor 1, sprite 0 is
        // shown.
        const auto index = static_cast<std::size_t>(m_LoadingImgOrder[static_cast<std::size_t>(m_LoadingImgCursor)]);
        Image_Loading->SetSprite((*m_LoadingImgSprites)[index].get());
    }
    // The cursor wraps and the timer restarts even without an image widget, so LateUpdate waits a
    // full interval before trying again.
    if (++m_LoadingImgCursor >= static_cast<std::int32_t>(m_LoadingImgOrder.size())) m_LoadingImgCursor = 0;
    m_LastLoadingImgTime = engine::Time::realtimeSinceStartup();
}

void UI_ResUpdate_Panel_Update::StartPlayLoadingImage(bool keepTimer) {
    m_IsPlayingLoadingImg = true;
    // With keepTimer the old timestamp stays, so resuming after a pause longer than the interval
    // switches the picture at the next LateUpdate. Without it a full interval passes first.
    if (!keepTimer) m_LastLoadingImgTime = engine::Time::realtimeSinceStartup();
}

void UI_ResUpdate_Panel_Update::PausePlayLoadingImage() { m_IsPlayingLoadingImg = false; }

void UI_ResUpdate_Panel_Update::SetLoadingImageState(std::int32_t buttonType, const std::string& url1, const std::string& url2,
                                                     std::int32_t interval) {
    m_ShowNextLoadingImgTime = static_cast<float>(interval);
    m_JumpButtonType = buttonType;
    // Interval and button type are already stored at this point; only the addresses depend on the
    // list having two entries. An empty address keeps the current one.
    if (m_JumpUrls.size() != 2) return;
    if (!url1.empty()) m_JumpUrls[0] = url1;
    if (!url2.empty()) m_JumpUrls[1] = url2;
}

// ---- variants

void UI_ResUpdate_Panel_Update::ReviewCreationSetup() {
    // IsIOSSPMode is static and set by ReviewSetup, so a panel created after that has its black
    // background from Awake on, before any connection is made.
    if (ResourceUpdateModule::IsIOSSPMode) UseBlackBG = true;
    if (!UseBlackBG) return;
    SetActive(m_BlackBG.get(), true);
    // The fixed review screen, when the panel asset asks for it.
    if (m_IsShowReviewMode) ChangeState(UIResUpdateStateEnum::ReviewMode);
}

void UI_ResUpdate_Panel_Update::ReviewSetup() {
    auto flag = [](bool b) { return b ? "True" : "False"; };
    engine::Debug::Log(base::Format("IsIOSSPMode:{0},UseBlackBG:{1},m_IsShowReviewMode:{2}", flag(ResourceUpdateModule::IsIOSSPMode),
                                    flag(UseBlackBG), flag(m_IsShowReviewMode)));
    // Remembered beyond this panel: ReviewCreationSetup reads it when the next one is created.
    ResourceUpdateModule::IsIOSSPMode = true;
    if (Image_Loading && PackageCustomSystem::PackageCustomCfgMgr::GetInst().SetReviewSetupLoadingImage(Image_Loading.get())) {
        Image_Loading->SetPreserveAspect(false);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(Image_Loading->transform())) {
            // Zero inset and zero size from the left and top edges, then anchors at opposite
            // corners, make the picture fill its parent without margins. Aspect preservation is
            // switched off above so that the image itself stretches too.
            rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 0);
            rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 0);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
        }
        SetActive(m_ObjNodeLoadingRoot.get(), true);
        SetActive(Node_LoadingImg.get(), true);
        if (UI_Logo_Panel* logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
    } else {
        engine::Debug::Log("未设置过审loading图,ChannelConfigInfo == null");
        SetActive(m_ObjNodeLoadingRoot.get(), false);
        SetActive(Node_LoadingImg.get(), false);
    }
    if (UseBlackBG) SetActive(m_BlackBG.get(), true);
    if (m_IsShowReviewMode) {
        if (UI_Logo_Panel* logo = UI_Logo_Panel::GetInst()) logo->ShowBlackBG();
        ChangeState(UIResUpdateStateEnum::ReviewMode);
    }
}

void UI_ResUpdate_Panel_Update::NormalSetup() {
    if (UI_Logo_Panel* logo = UI_Logo_Panel::GetInst()) logo->CloseUI();
    // Undoes the hiding done in Awake; until the connection step has succeeded and the variant is
    // known, the root objects stay hidden.
    SetRootObjsActive(true);
    if (UseBlackBG) SetActive(m_BlackBG.get(), false);
}

// ---- routines

engine::Routine UI_ResUpdate_Panel_Update::StartSequenceRoutine() {
    co_await ConnectStepRoutine();
    LaunchManager& launch = LaunchManager::Instance();
    // Without a group result the sequence ends here: no layout is chosen, nothing is downloaded
    // and the screen stays as the connection step left it.
    if (!launch.IsGetGroupOk) co_return;
    const std::string variant = DebugConfig::Instance().GetConfigType();
    engine::Debug::LogWarning("variantStr:" + variant);
    // Matches anywhere in the name, so a longer variant that merely contains "ios_sp" also takes
    // this branch.
    if (variant.find("ios_sp") != std::string::npos) ReviewSetup();
    else NormalSetup();
    RefreshJumpButtonTexts();
    ResourceUpdateModule& module = ResourceUpdateModule::GetInst();
    if (ResourceUpdateModule::IsMiniClient()) SetShowJumpButton(true);
    if (module.ClientVersionType() == ClientVersionNewType::DPathNew) module.LoadDPathABManifestFile();
    module.ReadFileListJsonVerify();
    co_await ReDownloadRoutine();
    // While the closed-server notice is up the sequence stops, after the download but before
    // login.
    if (launch.IsShowCloseServerNotice()) co_return;
    co_await engine::WaitUntil([] { return Seams().isPrivacyOk(); });
    const engine::Coroutine login = StartCoroutine(ShowLoginPanelRoutine());
    // Capturing login by reference is sound because it lives in this routine's frame, which stays
    // alive while suspended on the wait.
    co_await engine::WaitUntil([&login] { return !login.running(); });
}

engine::Routine UI_ResUpdate_Panel_Update::ConnectStepRoutine() {
    // Shared ownership, because both the tween's callback and the wait condition use the flag and
    // neither should depend on the other's lifetime.
    auto processDown = std::make_shared<bool>(false);
    HideStateWidgets();
    ShowStateWidget(Text_LoadingDescribe.get());
    SetActive(m_ObjProcessBar.get(), true);
    // Set before SetText, which routes by this state; the ConnectServer case writes the
    // description and leaves the file name label alone.
    m_CurState = UIResUpdateStateEnum::ConnectServer;
    SetText(LauncherText(104, "Connecting..."), "");
    std::shared_ptr<engine::FloatTween> rise;
    if (engine::Slider* slider = Slider_ProcessBar.get()) {
        slider->SetValue(0.0f);
        // The bar climbs to 0.9 in one second, whatever the connection does, and the last tenth is
        // kept for when both are finished. A connection taking 0.3 s still waits for the full
        // second; one taking 3 s leaves the bar resting at 0.9 for two.
        rise = SliderTween(slider, 0.9f, 1.0f);
        rise->From(0.0f);
        rise->SetEase(engine::TweenEase::Linear);
        rise->OnComplete([processDown] { *processDown = true; });
        rise->Start();
    } else {
        *processDown = true;
    }
    co_await LaunchManager::Instance().Connect();
    engine::WaitUntil risen([processDown] { return *processDown; });
    co_await risen;
    // Not awaited: the sequence goes on while the bar covers its last 0.1 s.
    if (engine::Slider* slider = Slider_ProcessBar.get()) SliderTween(slider, 1.0f, 0.1f)->Start();
}

// Serves both as a step of the start sequence and on its own through StartReDownload, so it sets
// up its widgets and state itself instead of relying on the connection step.
engine::Routine UI_ResUpdate_Panel_Update::ReDownloadRoutine() {
    HideStateWidgets();
    ShowStateWidget(Text_LoadingDescribe.get());
    SetActive(m_ObjProcessBar.get(), true);
    m_CurState = UIResUpdateStateEnum::ResTryUpdate;
    co_await LaunchManager::Instance().Download();
    // Comes after the download has finished. The object it creates leads to the managers being
    // registered, and ShowLoginPanelRoutine waits for one of them.
    Seams().createGameManagerObj();
}

engine::Routine UI_ResUpdate_Panel_Update::ShowLoginPanelRoutine() {
    // Manager registration may finish some frames after the object is created, so the login
    // service is not used until LoginManager is present.
    co_await engine::WaitUntil([] { return AppFacade::Instance().HasManager(ManagerName::LoginManager); });
    AppFramework::CoreServices::Get().login->ShowLoginPanel();
    SetText(LauncherText(205, "Loading..."), "");
}
