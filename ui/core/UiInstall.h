#pragma once
// Plugs the UI core in: registers its components, fills the core's UI seam (IUiSystem) with the
// real root, message box and fade, and points the lower folders' UI hooks (bundle loader's
// configuration and box, runtime's camera and scale, data's sprite setter) at the real classes.
#include <memory>
#include <optional>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"

namespace ui {

// The waiting overlay behind the core's seam. Requests before the overlay exists are dropped, as
// the overlay drops those before its panel is loaded; the switches create it.
class WaitingOverlay : public AppFramework::IWaitingOverlay {
public:
    void Create() override;
    void ShowUI(int kind, std::optional<float> delay) override;
    void HideUI(int kind) override;
    void SetSilentMode(bool on) override;
    void SetForceSilentMode(bool on) override;
};

// The UI seam over the real classes. The home first-entry flag goes to the home scene through
// UiHooks::setFirstEnterHome once the world installs it, the waiting calls to the core's waiting
// overlay; before those exist there is nobody to tell.
class UiSystem : public AppFramework::IUiSystem {
public:
    void ReleaseSwitchScreen() override;
    void SetFirstEnterHome(bool value) override;
    void ShowWaiting(int floatType) override;
    void HideWaiting(int floatType) override;

    bool FadeExists() override;
    void CloseFade() override;
    void FadeIn(float seconds, std::function<void()> onDone) override;
    void FadeOut(float seconds, std::function<void()> onDone) override;

    engine::Camera* UICamera() override;
    engine::GameObject* UIRoot() override;
    void ResetUIRoot() override;

    void ShowMessageBoxOKCancel(const std::string& title, const std::string& content, std::function<void()> onOk,
                                std::function<void()> onCancel) override;
    void CloseMessageBox() override;
    void ClearAllMessageBoxes() override;
    void ShowMessageBox_OK(const std::string& title, const std::string& content, AppFramework::UiAction onOk,
                           const std::string& okLabel, const std::string& cancelLabel, bool showOkIcon, bool unique,
                           bool keepPrevious) override;
    void CloseUI() override;
};

// Registers the UI core's component types (templates name them).
void RegisterUiComponents();
// RegisterUiComponents, the UI seam, the waiting overlay's seam and the lower folders' hooks.
void InstallUi(AppFramework::CoreServices& services);

}  // namespace ui
