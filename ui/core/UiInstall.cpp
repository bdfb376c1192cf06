/*
 * Connects the UI classes to the rest of the program. InstallUi registers the component types,
 * places a UiSystem and a WaitingOverlay in the core services, and sets the hooks through which
 * lower layers reach the UI. The two seam classes hold no state; they forward to the managers, and
 * waiting requests go from UiSystem through the waiting service to the overlay's manager.
 */
#include "ui/core/UiInstall.h"

#include "data/DataHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "resources/ResourceHooks.h"
#include "runtime/RuntimeHooks.h"
#include "ui/core/UiHooks.h"
#include "ui/core/UIAdapters.h"
#include "ui/core/ScreenSwitchBase.h"
#include "ui/core/TutorialNav.h"
#include "ui/core/UI_MaskScreenSwitch_Update.h"
#include "ui/core/UI_SwitchScreen_Update.h"
#include "ui/core/UITutorial.h"
#include "ui/core/UIWidgets.h"
#include "ui/core/UIManager.h"
#include "ui/core/UITools.h"
#include "ui/core/UI_FadeInOut_Manager.h"
#include "ui/core/UI_Logo_Panel.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/core/UI_MessageInfo_Update.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"

namespace ui {

void UiSystem::ReleaseSwitchScreen() { UI_SwitchScreen_Update::ReleaseAll(); }

void UiSystem::SetFirstEnterHome(bool value) {
    if (UiHooks::setFirstEnterHome) UiHooks::setFirstEnterHome(value);
}

bool UiSystem::FadeExists() { return UI_FadeInOut_Manager::IsExist(); }

void UiSystem::CloseFade() {
    // GetInst() creates the manager on demand, so without the test a close would build a fade just
    // to take it down.
    if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
}

void UiSystem::FadeIn(float seconds, std::function<void()> onDone) {
    // The empty LuaFunction fills the script callback's place; callers of this seam give only a
    // native one.
    UI_FadeInOut_Manager::GetInst()->FadeIn(seconds, lua::LuaFunction(), std::move(onDone));
}

void UiSystem::FadeOut(float seconds, std::function<void()> onDone) {
    UI_FadeInOut_Manager::GetInst()->FadeOut(seconds, lua::LuaFunction(), std::move(onDone));
}

engine::Camera* UiSystem::UICamera() {
    // Called for its effect: it builds the root on first use, so that the static getter below has
    // a camera to return.
    UIManager::GetInst();
    return UIManager::UICamera();
}

engine::GameObject* UiSystem::UIRoot() {
    UIManager* root = UIManager::GetInst();
    return root ? root->gameObject() : nullptr;
}

void UiSystem::ResetUIRoot() {
    if (UIManager* root = UIManager::GetInst()) root->Reset();
}

void UiSystem::ShowMessageBoxOKCancel(const std::string& title, const std::string& content, std::function<void()> onOk,
                                      std::function<void()> onCancel) {
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OKCancel(title, content, std::move(onOk), std::move(onCancel),
                                                              nullptr, nullptr);
}

void UiSystem::CloseMessageBox() { UI_MessageBox_Manager::GetInst()->CloseUI(); }
void UiSystem::ClearAllMessageBoxes() { UI_MessageBox_Manager::GetInst()->ClearAll(); }

void UiSystem::ShowMessageBox_OK(const std::string& title, const std::string& content, AppFramework::UiAction onOk,
                                 const std::string& okLabel, const std::string& cancelLabel, bool showOkIcon,
                                 bool unique, bool keepPrevious) {
    MessageBoxAction ok;
    // Both the shared pointer and the function inside it may be empty; in either case `ok` stays
    // empty. The lambda copies the pointer, so the action lives as long as the box holds it.
    if (onOk && *onOk) ok = [onOk] { (*onOk)(); };
    UI_MessageBox_Manager::GetInst()->ShowMessageBox_OK(title, content, std::move(ok), okLabel, cancelLabel, showOkIcon,
                                                        unique, keepPrevious);
}

void UiSystem::CloseUI() { UI_MessageBox_Manager::GetInst()->CloseUI(); }

void UiSystem::ShowWaiting(int floatType) {
    // Goes through the service rather than straight to the manager, so whichever overlay is
    // installed gets the call. std::nullopt asks for that overlay's own default delay.
    if (auto& overlay = AppFramework::CoreServices::Get().waiting) overlay->ShowUI(floatType, std::nullopt);
}

void UiSystem::HideWaiting(int floatType) {
    if (auto& overlay = AppFramework::CoreServices::Get().waiting) overlay->HideUI(floatType);
}

void WaitingOverlay::Create() { UI_Waiting_Panel_Manager::GetInstance(); }

void WaitingOverlay::ShowUI(int kind, std::optional<float> delay) {
    // GetInstance() would create the overlay, so a request that comes too early has to stop here.
    if (!UI_Waiting_Panel_Manager::IsExist()) return;
    auto overlay = UI_Waiting_Panel_Manager::GetInstance();
    // Tests whether a delay was given, not its value: 0.0f takes this branch and reveals at the
    // next step, while nullopt leaves the delay to the manager's default.
    if (delay) {
        overlay->ShowUI(static_cast<FloatType>(kind), *delay);
    } else {
        overlay->ShowUI(static_cast<FloatType>(kind));
    }
}

void WaitingOverlay::HideUI(int kind) {
    if (UI_Waiting_Panel_Manager::IsExist()) UI_Waiting_Panel_Manager::GetInstance()->HideUI(static_cast<FloatType>(kind));
}

void WaitingOverlay::SetSilentMode(bool on) { UI_Waiting_Panel_Manager::GetInstance()->SetSilentMode(on); }
void WaitingOverlay::SetForceSilentMode(bool on) { UI_Waiting_Panel_Manager::GetInstance()->SetForceSilentMode(on); }

// Templates name their components by these strings, so this has to run before a template that uses
// them is instantiated. The test fixture calls it and then InstallUi calls it again, so
// registering twice must stay harmless.
void RegisterUiComponents() {
    // The grey material's shader ("Material/DefaultGray" ships in the built-in resources).
    engine::Shader::Register("UI/Grayscale", {{"_GrayAmount", engine::ShaderPropertyType::Float, 1.0f}});
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<UITools>("UITools");
    engine::ComponentRegistry::Register<UIButtonHelper>("UIButtonHelper")
        .Field("normal", &UIButtonHelper::normal)
        .Field("gray", &UIButtonHelper::gray);
    UI_MessageBox_Update::Register();
    UI_FadeInOut_Update::Register();
    UI_MessageInfo_Update::Register();
    UI_Logo_Panel::Register();
    ui::RegisterAdapterComponents();
    ui::RegisterWidgetComponents();
    ui::RegisterTutorialComponents();
    ui::RegisterTutorialNav();
    UI_MaskScreenSwitch_Update::Register();
    FloatDelayCtrl::Register();
    UI_SwitchScreen_Update::Register();
    engine::ComponentRegistry::Register<ScreenSwitchModule>("ScreenSwitchModule");
}

void InstallUi(AppFramework::CoreServices& services) {
    RegisterUiComponents();
    // The seam installed before is replaced here, so a pointer to it taken earlier must be fetched
    // again after InstallUi.
    services.ui = std::make_unique<UiSystem>();
    services.waiting = std::make_unique<WaitingOverlay>();

    ResourceHooks::getUIConfig = [](int type, int id) -> std::optional<ResourceHooks::UIConfigRow> {
        UIManager* root = UIManager::GetInst();
        auto row = root ? root->GetUIConfig(type, id) : nullptr;
        // A missing root and a missing row give the loader the same answer, nullopt.
        if (!row) return std::nullopt;
        return ResourceHooks::UIConfigRow{row->ABName(), row->AssetName()};
    };
    ResourceHooks::loadUIConfig = [] {
        if (UIManager* root = UIManager::GetInst()) root->LoadUIConfig();
    };
    ResourceHooks::showMessageBoxOK = [](const std::string& text, std::function<void()> onOk, bool unique) {
        // The loader supplies only text, action and uniqueness. Title and labels are empty, the OK
        // icon is on, and keepPrevious is left at its default.
        UI_MessageBox_Manager::GetInst()->ShowMessageBox_OK("", text, std::move(onOk), "", "", true, unique);
    };
    ResourceHooks::closeMessageBox = [] { UI_MessageBox_Manager::GetInst()->CloseUI(); };

    // These two read the static values at the time of the call and, unlike UiSystem::UICamera, do
    // not ask for the root first.
    RuntimeHooks::uiCamera = [] { return UIManager::UICamera(); };
    RuntimeHooks::screenWidthScale = [] { return UIManager::ScreenWidthScale(); };

    DataHooks::setImageSprite = [](engine::Image* image, UIConfigTypeEnum type, int id) {
        UITools::SetImageSprite(image, static_cast<std::int32_t>(type), id);
    };
}

}  // namespace ui
