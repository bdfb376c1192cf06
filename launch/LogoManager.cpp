/*
 * Applies the saved settings when the first scene starts, then brings up the logo and finally
 * switches on the resource-update object. On a first start this runs through callbacks: creating
 * the panel calls back, the callback starts a timed wait, and the end of the wait switches the
 * object on. Later starts in the same process switch it on within Start. The static s_IsFirstStart
 * picks the branch, so Start clears it only after ShowLogoPanel has read it.
 */
#include "launch/LogoManager.h"

#include <string>

#include "core/CoreServices.h"
#include "data/ConfigTable.h"
#include "data/JsonManager.h"
#include "data/LanguageMgr.h"
#include "data/PlayerPrefsX.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "launch/config/PackageCustomCfgMgr.h"
#include "platform/DeviceTool.h"
#include "resources/PanelManager.h"

bool LogoManager::s_IsFirstStart = true;

void LogoManager::RegisterComponent() {
    // Scene documents refer to the component and its field by these strings, so they must match
    // the documents.
    engine::ComponentRegistry::Register<LogoManager>("LogoManager").Field("m_ResourceUpdate", &LogoManager::m_ResourceUpdate);
}

void LogoManager::Start() {
    PackageCustomSystem::PackageCustomCfgMgr::GetInst();
    AppFramework::CoreServices::Get().ui->UIRoot();
    ApplyGameSetting();
    ShowLogoPanel();
    s_IsFirstStart = false;
}

void LogoManager::ApplyGameSetting() {
    const bool has = PlayerPrefsX::HasKey("GameSetting");
    engine::Debug::Log(std::string("===> LogoManager start PlayerPrefsX GameSetting ") + (has ? "True" : "False"));
    if (!has) return;
    std::optional<JsonValue> settings;
    try {
        std::optional<JsonValue> stored = PlayerPrefsX::Get("GameSetting");
        // The setting may be stored as a string holding JSON text, which is parsed here, or
        // directly as a JSON value.
        if (stored && stored->is_string()) {
            const std::string text = stored->get<std::string>();
            engine::Debug::Log("===> LogoManager start GameSetting: " + text);
            settings = JsonManager::Deserialize<JsonValue>(std::string_view(text));
        } else if (stored) {
            settings = stored;
        }
    } catch (const std::exception& e) {
        settings.reset();
        engine::Debug::LogWarning(std::string("===> LogoManager start GameSetting cannot be read: ") + e.what());
    }
    // Settings that are not an object apply nothing.
    if (!settings || !settings->is_object()) return;
    // Level 2 stands when the key is absent, not a number or out of range: 2.6 gives 3, 0.5 gives
    // 0, and 1e20 gives 2.
    int level = 2;
    if (auto it = settings->find("GraphicLevel"); it != settings->end() && it->is_number()) {
        // The system's number-to-integer conversion: halves to the even neighbour; a level past
        // the 32-bit range counts as none saved.
        try {
            level = ConfigCellToInt(*it);
        } catch (const std::exception&) {
            level = 2;
        }
    }
    engine::Debug::Log("===> LogoManager start lv: " + std::to_string(level));
    DeviceTool::ApplyGraphicLevel(level);
    // A missing key leaves the language alone, while a value that is not a string is passed on as
    // an empty one.
    if (auto it = settings->find("LanguageType"); it != settings->end()) {
        LanguageMgr::Instance().SetSavedLanguage(it->is_string() ? it->get<std::string>() : std::string());
    }
}

void LogoManager::ShowLogoPanel() {
    if (s_IsFirstStart) {
        // The callback may run after this component is destroyed; the Ref then reads null and
        // nothing happens.
        engine::Ref<LogoManager> self(this);
        AppFramework::PanelManager::CreatePanel(
            "UIPrefab/UI_Logo_Panel",
            [self](engine::GameObject* panel) {
                if (LogoManager* logo = self.get()) logo->OnLogoPanelCreated(panel);
            },
            true);
    } else {
        SwitchOnResourceUpdate();
    }
}

void LogoManager::OnLogoPanelCreated(engine::GameObject* panel) {
    m_LogoPanel = panel != nullptr ? panel->GetComponent("UI_Logo_Panel") : nullptr;
    // Started even when the panel is null, so a logo that could not be created does not hold up
    // the launch.
    StartCoroutine(SplashWait());
}

void LogoManager::SwitchOnResourceUpdate() {
    engine::GameObject* update = m_ResourceUpdate.get();
    if (update != nullptr && !update->activeSelf()) update->SetActive(true);
}

engine::Routine LogoManager::SplashWait() {
    const float seconds = PackageCustomSystem::PackageCustomCfgMgr::GetInst().SplashShowTime();
    // A zero or negative time still goes through the wait, so the switch comes on a later frame.
    co_await engine::WaitForSeconds(seconds > 0.0f ? seconds : 0.0f);
    SwitchOnResourceUpdate();
}

void LogoManager::OnDestroy() {
    m_ResourceUpdate = engine::Ref<engine::GameObject>();
    m_LogoPanel = nullptr;
    // Ends a pending splash wait, which would otherwise resume on a destroyed component.
    StopAllCoroutines();
}
