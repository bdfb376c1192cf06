#include "ui/text/TextInstall.h"

#include "engine/core/ComponentRegistry.h"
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
    ComponentRegistry::Register<TextPic>("TextPic");
    ComponentRegistry::Register<testHref>("testHref");
    ComponentRegistry::Register<EmojiText>("EmojiText").Field("IsHandleHref", &EmojiText::IsHandleHref);
    ComponentRegistry::Register<ShrinkText>("ShrinkText");
    ComponentRegistry::Register<UIImageText>("UIImageText")
        .Field("RawImg", &UIImageText::RawImg)
        .Field("_zeroSpriteId", &UIImageText::_zeroSpriteId)
        .Field("_atlasType", &UIImageText::_atlasType)
        .Field("_spacing", &UIImageText::_spacing);
    ComponentRegistry::Register<uitext::Gradient>("Gradient")
        .Field("gradientMode", &uitext::Gradient::gradientMode)
        .Field("gradientDir", &uitext::Gradient::gradientDir)
        .Field("overwriteAllColor", &uitext::Gradient::overwriteAllColor);
    ComponentRegistry::Register<UIImageMirror>("UIImageMirror").Field("_direction", &UIImageMirror::_direction);
    ComponentRegistry::Register<UIAutoScrollText>("UIAutoScrollText")
        .Field("chatText", &UIAutoScrollText::chatText)
        .Field("content", &UIAutoScrollText::content)
        .Field("bornPoint", &UIAutoScrollText::bornPoint)
        .Field("gonePoint", &UIAutoScrollText::gonePoint)
        .Field("tempText", &UIAutoScrollText::tempText);
    ComponentRegistry::Register<TextAlphaAdapter>("TextAlphaAdapter");
    ComponentRegistry::Register<ReInputField>("ReInputField");
    ComponentRegistry::Register<CaretPosRecorder>("CaretPosRecorder");
    UICharLimit::Register();
}

}  // namespace ui
