#include "sdk/store/BASDKConector.h"

#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace BrightArcade {

void BASDKConector::Awake() {
    loginResultEvent.Subscribe([](std::string userId, std::string token) { OnLoginResult(userId, token); });
    enterGameEvent.Subscribe([] { OnEnterGame(); });
    if (gameObject() != nullptr) {
        transform()->SetPosition({0.0f, 0.0f, 0.0f});
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    _instance = engine::Ref<BASDKConector>(this);
}

void BASDKConector::OnLoginResult(const std::string& userId, const std::string& token) {
    UserId = userId;
    Token = token;
    // The token stays out of the log.
    DebugLog::Log("LoginResultSuccess");
    DebugLog::Log("userID={0}", userId);
}

void BASDKConector::OnEnterGame() { DebugLog::Log("进入游戏！"); }

engine::GameObject* BASDKConector::CreatePrefab(const engine::GameObject* objectTemplate, engine::GameObject* parent) {
    if (objectTemplate == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* made = engine::Object::Instantiate(objectTemplate, parent->transform(), true);
    if (made == nullptr) return nullptr;
    engine::Transform* t = made->transform();
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        if (auto* parentRect = dynamic_cast<engine::RectTransform*>(parent->transform())) rect->SetSizeDelta(parentRect->sizeDelta());
    }
    return made;
}

void BASDKConector::ResetClassState() {
    loginResultEvent.Clear();
    secondLoginEvent.Clear();
    enterGameEvent.Clear();
    _instance = engine::Ref<BASDKConector>();
    UserId.clear();
    Token.clear();
    UIMasking = false;
}

}  // namespace BrightArcade
