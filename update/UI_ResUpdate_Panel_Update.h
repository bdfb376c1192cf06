#pragma once
// The update screen: the panel the player sees from the logo until the login screen. A view with
// one of ten states, two text lines, a progress bar that follows the bundle download, a rotating
// loading picture, a clear-cache button and two link buttons; it also owns the routines that drive
// the launch from the screen (the start sequence and its three steps).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "launch/LaunchServices.h"
#include "update/BundleLoadManager.h"
#include "update/ResourceUpdateModule.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}
namespace AppFramework {
class LuaBehaviour;
}

// What the screen's routines call above the update folder; the composition root fills them.
struct UpdateScreenSeams {
    // Main.CreateGameManagerObj: the "GameManager" object whose start registers the managers.
    std::function<void()> createGameManagerObj = [] {};
    // GameManager.IsPrivacyOk: the player has accepted the privacy terms.
    std::function<bool()> isPrivacyOk = [] { return true; };
    // The download fraction the bar follows while updating (tests hold it).
    std::function<float()> loadedProcess = [] { return BundleLoadManager::LoadedProcess(); };
};

class UI_ResUpdate_Panel_Update : public engine::Behaviour, public IUpdateScreen {
public:
    static constexpr const char* kPrefabPath = "UIPrefab/UI_ResUpdate_Panel";

    // ---- settings of the panel asset
    std::vector<engine::Ref<engine::GameObject>> m_RootObjs;
    engine::Ref<engine::GameObject> m_BlackBG;
    engine::Ref<engine::Text> Text_LoadingDescribe;
    engine::Ref<engine::Text> Text_LoadingSpeed;
    engine::Ref<engine::Slider> Slider_ProcessBar;
    engine::Ref<engine::GameObject> m_ObjProcessBar;
    engine::Ref<engine::GameObject> m_ObjProcessBarBase;
    engine::Ref<engine::GameObject> m_ObjResetCache;
    engine::Ref<engine::GameObject> m_ObjNodeLoadingRoot;
    engine::Ref<engine::Text> Text_LoadingFileName;
    engine::Ref<engine::Button> Button_ResetCache;
    engine::Ref<engine::Text> Text_ResetCache;
    UIResUpdateStateEnum m_CurState = UIResUpdateStateEnum::None;
    engine::Ref<engine::GameObject> Node_LoadingImg;
    engine::Ref<engine::Image> Image_Loading;
    std::vector<std::int32_t> m_LoadingImgOrder;
    std::int32_t m_FirstLoadingImgIndex = -1;
    // None (empty, not loaded) until the panel starts.
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> m_LoadingImgSprites;
    std::int32_t m_LoadingImgCursor = 0;
    float m_ShowNextLoadingImgTime = 2.0f;
    float m_LastLoadingImgTime = 0.0f;
    bool m_IsPlayingLoadingImg = false;
    engine::Ref<engine::Button> Button_LoadingImg;
    std::vector<engine::Ref<engine::Button>> Button_Jump;
    std::vector<engine::Ref<engine::Text>> Text_Jump;
    std::vector<std::string> m_JumpUrls = DefaultJumpUrls();
    std::array<std::int32_t, 2> m_JumpTextIds{209, 210};
    std::int32_t m_JumpButtonType = 0;
    // The fixed review screen of the review variant; a setting of the panel asset (false there).
    bool m_IsShowReviewMode = false;

    // The screen uses its black background (set once the review variant was recognised).
    static inline bool UseBlackBG = false;

    // ---- operations
    void ChangeState(UIResUpdateStateEnum state) override;
    void SetText(const std::string& description, const std::string& detail);
    void SetProcessBar(float value);
    void SetProcessBarShow(bool show) override;
    void SetShowJumpButton(bool show);
    void StartConnectServer() override;
    void StartReDownload();
    void CloseUI();

    // ---- loading pictures
    void ShowFirstLoadingImage();
    void ShowNextLoadingImage();
    void StartPlayLoadingImage(bool keepTimer) override;
    void PausePlayLoadingImage() override;
    void SetLoadingImageState(std::int32_t buttonType, const std::string& url1, const std::string& url2, std::int32_t interval);
    // The number a picture's name gives it: the text after the first "_" (all of it without one),
    // a decimal integer with an optional sign; none when it is not one.
    static std::optional<std::int32_t> LoadingImageNumber(const std::string& name);

    void SetUIText(const std::string& a, const std::string& b, const std::string& c) override;

    void OnButtonClick(engine::GameObject* clicked);
    void RefreshJumpButtonTexts();

    // ---- routine factories: a fresh routine bound to the panel, not started
    engine::Routine StartSequenceRoutine();
    engine::Routine ConnectStepRoutine();
    engine::Routine ReDownloadRoutine();
    engine::Routine ShowLoginPanelRoutine();

    static UpdateScreenSeams& Seams();
    // The default link addresses (the fan page, the other downloads); ORBIT_UPDATE_JUMP_URL_1 and
    // ORBIT_UPDATE_JUMP_URL_2 replace them.
    static std::vector<std::string> DefaultJumpUrls();
    // Only web addresses leave the client: the debug configuration supplies them.
    static bool IsWebAddress(const std::string& url);
    // Registers the component and its asset fields for templates.
    static void Register();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetRootObjsActive(bool show);
    void HideStateWidgets();
    void ShowStateWidget(engine::Component* widget);
    void LoadLoadingImages();
    void UnloadLoadingImages();
    void ReviewSetup();
    void NormalSetup();
    void ReviewCreationSetup();
    void OpenJumpUrl(std::size_t index);

    AppFramework::LuaBehaviour* m_Behaviour = nullptr;
};
