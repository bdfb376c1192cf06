/*
 * Types a line of text onto a label step by step, driven by a repeating timer. PlayDrama splits
 * the text and starts the timer, Update advances it, and each tick appends one entry until the
 * list runs out. Reaching the end and skipping with ShowAllText both clear the timer and start the
 * coroutine that calls the script after a delay. Both routes share wordIndex and timerMgr, and
 * isShowAll turns away a second skip while the first is pending.
 */
#include "world/dialogue/DramaWordPlay.h"

#include <exception>

#include "base/Utf.h"
#include "core/LuaValue.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/text/TextPic.h"

std::vector<std::string> DramaWordPlay::SplitWords(const std::string& text) {
    const std::u16string units = base::Utf8ToUtf16(text);
    std::vector<std::string> words;
    words.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        // U+1F600 arrives as D83D DE00: an empty entry, then the whole pair, so there are still
        // two entries for two units. A high unit at the very end fails the bounds test and goes
        // through the single-unit path below.
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            words.emplace_back();
            words.push_back(base::Utf16ToUtf8(units.substr(i, 2)));
            ++i;
            continue;
        }
        words.push_back(base::Utf16ToUtf8(std::u16string_view(&units[i], 1)));
    }
    return words;
}

void DramaWordPlay::PlayDrama(const std::string& text, int newSpeed) {
    if (text.empty()) return;
    content = text;
    speed = static_cast<float>(newSpeed);
    StartWordTimer(SplitWords(text));
}

void DramaWordPlay::StartWordTimer(std::vector<std::string> words) {
    words_content = std::move(words);
    timerMgr.Clear();
    wordIndex = 0;
    // Speed 0 gives an infinite interval: the timer runs but types nothing (the timer list would
    // still step an interval timer once when its delay ends). A negative speed types each frame.
    GameBase::Timer::EventHandler handler;
    if (speed != 0.0f) handler = GameBase::Timer::EventHandler::From([this] { TypeNextWord(); });
    // The first step comes after 0.1 s and the others 1 / speed apart: at speed 10 that is 0.1 s,
    // so ten letters end at about 1.0 s.
    timerMgr.Wait(0.1f, -1.0f, 1.0f / speed, std::move(handler));
}

void DramaWordPlay::AppendWord(const std::string& word) {
    if (auto* label = GetComponent<TextPic>()) label->SetText(label->text() + word);
}

void DramaWordPlay::TypeNextWord() {
    if (wordIndex >= static_cast<int>(words_content.size())) return;
    AppendWord(words_content[static_cast<std::size_t>(wordIndex)]);
    ++wordIndex;
    if (wordIndex >= static_cast<int>(words_content.size())) {
        wordIndex = 0;
        // Without this the next tick would start typing the line again, as wordIndex is back at 0.
        timerMgr.Clear();
        StartCoroutine(WaitAndCallFinished());
    }
}

void DramaWordPlay::ShowAllText() {
    if (isShowAll) return;
    // Replaces the whole label, so text that stood before the typed line goes too, whereas typing
    // only appends.
    if (auto* label = GetComponent<TextPic>()) label->SetText(content);
    isShowAll = true;
    wordIndex = 0;
    timerMgr.Clear();
    StartCoroutine(WaitAndCallFinished());
}

engine::Routine DramaWordPlay::WaitAndCallFinished() {
    co_await engine::WaitForSeconds(CallFinishedTime);
    if (onPlayFinishedLua) {
        try {
            AppFramework::CallLuaFunction(onPlayFinishedLua, {});
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
        isShowAll = false;
    }
}

void DramaWordPlay::Update() { timerMgr.OnUpdate(engine::Time::deltaTime()); }

void DramaWordPlay::OnDestroy() {
    timerMgr.Clear();
    if (onPlayFinishedLua) onPlayFinishedLua.Release();
}
