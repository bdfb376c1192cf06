/*
 * Binds the string names used by object templates to the C++ text components and to the members a
 * template may fill. One call to RegisterTextComponents does it all, and it has to come before any
 * of these components is made by name. The strings are the contract with the templates, so
 * renaming a class or a member must leave its string unchanged for existing templates to keep
 * working.
 */
#include "ui/text/TextInstall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIRegistration.h"
#include "ui/text/CaretPosRecorder.h"
#include "ui/text/EmojiText.h"
#include "ui/text/Gradient.h"
#include "ui/text/ReInputField.h"
#include "ui/text/ShrinkText.h"
#include "ui/text/TextAlphaAdapter.h"
#include "ui/text/TextPic.h"
#include "ui/text/UIAutoScrollText.h"
#include "ui/text/UICharLimit.h"
#include "ui/text/UIImageMirror.h"
#include "ui/text/UIImageText.h"

namespace ui {

void RegisterTextComponents() {
    using engine::ComponentRegistry;
    // The texts and the input field carry their engine base's settings.
    engine::RegisterUIComponents();
    ComponentRegistry::Register<TextPic, engine::Text>("TextPic");
    ComponentRegistry::Register<testHref>("testHref");
    // Field takes a pointer to member, so a member bound here must be accessible from this free
    // function.
    ComponentRegistry::Register<EmojiText, engine::Text>("EmojiText").Field("IsHandleHref", &EmojiText::IsHandleHref);
    ComponentRegistry::Register<ShrinkText, engine::Text>("ShrinkText");
    ComponentRegistry::Register<UIImageText>("UIImageText")
        .Field("RawImg", &UIImageText::RawImg)
        .Field("_zeroSpriteId", &UIImageText::_zeroSpriteId)
        .Field("_atlasType", &UIImageText::_atlasType)
        .Field("_spacing", &UIImageText::_spacing);
    // Qualified because Gradient lives in uitext, unlike the other components here; the registered
    // name carries no namespace.
    ComponentRegistry::Register<uitext::Gradient>("Gradient")
        .Field("gradientMode", &uitext::Gradient::gradientMode)
        .Field("gradientDir", &uitext::Gradient::gradientDir)
        .Field("overwriteAllColor", &uitext::Gradient::overwriteAllColor)
        .Field("vertex1", &uitext::Gradient::vertex1)
        .Field("vertex2", &uitext::Gradient::vertex2);
    ComponentRegistry::Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
    ComponentRegistry::Register<UIAutoScrollText>("UIAutoScrollText")
        .Field("chatText", &UIAutoScrollText::chatText)
        .Field("content", &UIAutoScrollText::content)
        .Field("bornPoint", &UIAutoScrollText::bornPoint)
        .Field("gonePoint", &UIAutoScrollText::gonePoint)
        .Field("tempText", &UIAutoScrollText::tempText);
    ComponentRegistry::Register<TextAlphaAdapter>("TextAlphaAdapter");
    ComponentRegistry::Register<ReInputField, engine::InputField>("ReInputField");
    ComponentRegistry::Register<CaretPosRecorder>("CaretPosRecorder").Field("caretPosition", &CaretPosRecorder::caretPosition);
    // UICharLimit makes its own registration, so a change to its registered name belongs in that
    // class.
    UICharLimit::Register();
}

}  // namespace ui
