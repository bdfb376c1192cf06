#pragma once
// The first screen: one of four layouts of the package's start-up screen, by its logo type. It
// only displays; the logo manager makes it and the update screen or the login manager closes it.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Text;
}

class UI_Logo_Panel : public engine::Behaviour {
public:
    static constexpr const char* kPrefabPath = "UIPrefab/UI_Logo_Panel";

    // The started panel not yet destroyed, or none.
    static UI_Logo_Panel* GetInst() { return s_instance.get(); }

    engine::Ref<engine::GameObject> m_NodeType1;
    engine::Ref<engine::GameObject> m_NodeType2;
    engine::Ref<engine::Text> m_TextInfoB;

    void CloseUI();
    // Leaves only the panel's background.
    void ShowBlackBG();

    void Start() override;
    void OnDestroy() override;

    // ---- inspection
    std::int32_t LogoType() const { return m_LogoType; }
    engine::Text* Type1Info() const { return m_Type1Info.get(); }
    engine::Text* Type1Info1() const { return m_Type1Info1.get(); }
    engine::Text* Type2Info() const { return m_Type2Info.get(); }

    // A text counts as set when it is neither empty nor "0".
    static bool IsSet(const std::string& text) { return !text.empty() && text != "0"; }
    static void Register();

private:
    void InitLogoInfo();

    static inline engine::Ref<UI_Logo_Panel> s_instance;
    engine::Ref<engine::Text> m_Type1Info;
    engine::Ref<engine::Text> m_Type1Info1;
    engine::Ref<engine::Text> m_Type2Info;
    std::int32_t m_LogoType = 0;
    std::string m_LogoText;
    std::string m_HealthText1;
    std::string m_HealthText2;
};
