/*
 * Start arms a timer that only moves on when Update feeds it unscaled frame time, and each tick
 * has ShowNextText pick a string. AddText clones the template line under content and hands it to
 * MoveLines, which tweens the line in currentItem_ out and the new one in. currentItem_ changes
 * when the incoming tween ends: that takes 1 s of the 3 s between ticks, so the next tick finds
 * the line that is on display.
 */
#include "ui/text/UIAutoScrollText.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "runtime/tweens/ValueTweens.h"

void UIAutoScrollText::Start() {
    timers.Wait(3.0f, -1.0f, 3.0f, GameBase::Timer::EventHandler::From([this] { ShowNextText(); }));
}

void UIAutoScrollText::Update() { timers.OnUpdate(engine::Time::unscaledDeltaTime()); }

void UIAutoScrollText::ShowNextText() {
    if (tempText.empty()) return;
    // tempText is public and may have shrunk since the last tick: index 2 with two texts left
    // starts again at 0.
    if (textIndex >= static_cast<int>(tempText.size())) textIndex = 0;
    AddText(tempText[static_cast<std::size_t>(textIndex)]);
    if (++textIndex >= static_cast<int>(tempText.size())) textIndex = 0;
}

void UIAutoScrollText::AddText(const std::string& text) {
    engine::GameObject* templ = chatText.get();
    if (templ == nullptr || !content || !bornPoint) return;
    engine::GameObject* line = engine::Object::Instantiate(templ);
    line->transform()->SetPosition(bornPoint->transform()->position());
    line->transform()->SetParent(content->transform(), true);
    line->transform()->SetAsLastSibling();
    line->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* label = line->GetComponent<engine::Text>()) label->SetText(text);
    MoveLines(line);
}

void UIAutoScrollText::MoveLines(engine::GameObject* line) {
    if (engine::GameObject* old = currentItem_.get(); old != nullptr && gonePoint) {
        auto* out = uTools::uTweenWorldPosition::Begin(old, old->transform()->position(),
                                                       gonePoint->transform()->position(), 1.0f, 0.0f);
        // The callback runs a second later, so it holds a Ref and checks it again instead of
        // keeping the raw pointer.
        engine::Ref<engine::GameObject> leaving(old);
        // Replaced, not added: the line's tween still holds the action of its own coming in.
        out->SetActionOnFinished(uTools::uTweener::Callback::From([leaving] {
            if (auto* go = leaving.get()) engine::Object::Destroy(go);
        }));
    }
    auto* in = uTools::uTweenWorldPosition::Begin(line, line->transform()->position(),
                                                  chatText->transform()->position(), 1.0f, 0.0f);
    engine::Ref<engine::GameObject> arriving(line);
    in->SetActionOnFinished(uTools::uTweener::Callback::From([this, arriving] {
        if (auto* go = arriving.get()) currentItem_ = go;
    }));
}
