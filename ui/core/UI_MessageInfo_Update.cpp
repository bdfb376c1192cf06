/*
 * Shows a line of text with optional icons, plays an animation and reacts when it stops. A caller
 * sets the icons and the completion callback, then SetMessageInfoText activates the object and
 * starts the animation. Update polls the animation each frame and hands over to FinishEvent, which
 * hides, destroys or keeps the object according to m_CompleteType and then calls the script. The
 * component holds the script function until it is replaced or the component is destroyed.
 */
#include "ui/core/UI_MessageInfo_Update.h"

#include <exception>

#include "core/LuaValue.h"
#include "engine/animation/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/core/UITools.h"

// The strings are the names under which template data reaches the members, so renaming one breaks
// existing templates. The completion type goes through a property because it is exchanged as a
// plain int; the cast does no range check.
void UI_MessageInfo_Update::Register() {
    engine::ComponentRegistry::Register<UI_MessageInfo_Update>("UI_MessageInfo_Update")
        .Field("m_Image_BG", &UI_MessageInfo_Update::m_Image_BG)
        .Field("m_Text", &UI_MessageInfo_Update::m_Text)
        .Field("m_ani", &UI_MessageInfo_Update::m_ani)
        .Field("m_ImageIcon", &UI_MessageInfo_Update::m_ImageIcon)
        .Field("m_ImageTask", &UI_MessageInfo_Update::m_ImageTask)
        .Field("m_ImageHead", &UI_MessageInfo_Update::m_ImageHead)
        .Field("m_Button", &UI_MessageInfo_Update::m_Button)
        .Property(
            "m_CompleteType", [](const UI_MessageInfo_Update& v) { return static_cast<int>(v.m_CompleteType); },
            [](UI_MessageInfo_Update& v, int type) { v.m_CompleteType = static_cast<CompleteEventTypeEnum>(type); });
}

// The info icon stays hidden until SetMessageInfoIcon gets an id of 1 or more. The task and head
// images keep the state the template gives them.
void UI_MessageInfo_Update::Awake() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Image* icon = m_ImageIcon.get()) icon->gameObject()->SetActive(false);
}

// Rewinding makes a reused popup start from the beginning, and activating it brings back one that
// Hide had put away. Play comes last, when text and position are already in place.
void UI_MessageInfo_Update::SetMessageInfoText(const std::string& text) {
    engine::Animation* ani = m_ani.get();
    if (ani != nullptr) ani->Rewind();
    gameObject()->SetActive(true);
    if (engine::Text* t = m_Text.get()) t->SetText(text);
    if (engine::Image* bg = m_Image_BG.get()) bg->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (ani != nullptr) ani->Play();
}

// Ids below 1 mean "no icon" and hide the image, so 0 can be passed to clear a slot.
void UI_MessageInfo_Update::SetIcon(engine::Image* image, std::int32_t type, std::int32_t id) {
    if (image == nullptr) return;
    if (id < 1) {
        image->gameObject()->SetActive(false);
        return;
    }
    image->gameObject()->SetActive(true);
    UITools::SetImageSprite(image, type, id);
}

void UI_MessageInfo_Update::SetMessageInfoIcon(std::int32_t type, std::int32_t id) { SetIcon(m_ImageIcon.get(), type, id); }
void UI_MessageInfo_Update::SetMessageTaskIcon(std::int32_t type, std::int32_t id) { SetIcon(m_ImageTask.get(), type, id); }
void UI_MessageInfo_Update::SetMessageHeadIcon(std::int32_t id) { SetIcon(m_ImageHead.get(), 1, id); }

void UI_MessageInfo_Update::SetMessageButton(std::int32_t, lua::LuaFunction) {}

void UI_MessageInfo_Update::SetCompleteFunc(lua::LuaFunction fn) {
    // The old script reference is released before the new one takes its place.
    if (completeFunc_) completeFunc_.Release();
    completeFunc_ = std::move(fn);
}

// The activity test keeps a hidden popup from finishing again. Without an animation, nothing here
// triggers the finish.
void UI_MessageInfo_Update::Update() {
    engine::Animation* ani = m_ani.get();
    if (ani != nullptr && gameObject()->activeInHierarchy() && !ani->isPlaying()) FinishEvent();
}

void UI_MessageInfo_Update::FinishEvent() {
    switch (m_CompleteType) {
        case CompleteEventTypeEnum::Destory: engine::Object::Destroy(gameObject()); break;
        case CompleteEventTypeEnum::Hide: gameObject()->SetActive(false); break;
        case CompleteEventTypeEnum::None: break;
    }
    // The callback runs after the hide, so a script that shows the next message on this same popup
    // is not hidden again straight away.
    if (!completeFunc_) return;
    try {
        AppFramework::CallLuaFunction(completeFunc_, {});
    } catch (const std::exception& e) {
        // A failing script is logged here and does not break out of the frame update.
        engine::Debug::LogException(e);
    }
}

void UI_MessageInfo_Update::OnDestroy() { completeFunc_.Release(); }
