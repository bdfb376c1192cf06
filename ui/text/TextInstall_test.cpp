// Object templates name the text components: each is made by its registered name.
#include "ui/text/TextInstall.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "ui/text/testing/TestSupport.h"

namespace {

class TextInstallTest : public texttest::TextFixture {};

TEST_F(TextInstallTest, EveryComponentIsMadeByItsName) {
    ui::RegisterTextComponents();
    // The list repeats the names of RegisterTextComponents by hand, so a component added there
    // needs its name here to be covered.
    for (const char* name : {"TextPic", "testHref", "EmojiText", "ShrinkText", "UIImageText", "Gradient",
                             "UIImageMirror", "UIAutoScrollText", "TextAlphaAdapter", "ReInputField",
                             "CaretPosRecorder", "UICharLimit"}) {
        // A new object for each name keeps the several text components from meeting on one object.
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        EXPECT_NE(go->AddComponent(name), nullptr) << name;
    }
}

}  // namespace
