#pragma once
// The information popup's view: a line of text with up to three icons that plays its animation
// and, once the animation has stopped, hides or destroys itself and calls the scripts back.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "engine/animation/Animation.h"
#include "lua/LuaRef.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
}

// What happens to the popup when its animation has ended (the script contract spells "Destory").
enum class CompleteEventTypeEnum : std::int32_t { None = 0, Hide = 1, Destory = 2 };

class UI_MessageInfo_Update : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_Image_BG;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Animation> m_ani;
    engine::Ref<engine::Image> m_ImageIcon;
    engine::Ref<engine::Image> m_ImageTask;
    engine::Ref<engine::Image> m_ImageHead;
    engine::Ref<engine::Button> m_Button;
    CompleteEventTypeEnum m_CompleteType = CompleteEventTypeEnum::None;

    void SetMessageInfoText(const std::string& text);
    void SetMessageInfoIcon(std::int32_t type, std::int32_t id);
    void SetMessageTaskIcon(std::int32_t type, std::int32_t id);
    void SetMessageHeadIcon(std::int32_t id);
    // Changes nothing: the button keeps what its template gives it.
    void SetMessageButton(std::int32_t number, lua::LuaFunction fn);
    void SetCompleteFunc(lua::LuaFunction fn);
    void FinishEvent();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Register();

private:
    static void SetIcon(engine::Image* image, std::int32_t type, std::int32_t id);

    lua::LuaFunction completeFunc_;
};
