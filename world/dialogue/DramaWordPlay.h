#pragma once
// Typewriter text for dialogue lines: appends the line to the rich-text label on the same object
// one UTF-16 unit per step at a number of units per second, and calls the scripts back a set time
// after the line is complete.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "lua/LuaRef.h"
#include "runtime/timers/Timer.h"

class DramaWordPlay : public engine::Behaviour {
public:
    void PlayDrama(const std::string& text, int speed);
    void ShowAllText();

    void Update() override;
    void OnDestroy() override;

    float speed = 1.0f;
    lua::LuaFunction onPlayFinishedLua;
    float CallFinishedTime = 0.5f;

    // One entry per UTF-16 unit. A character outside the 16-bit range keeps its two steps, but
    // its first entry is empty and its second holds the whole character: half a pair cannot be
    // held in UTF-8 text.
    static std::vector<std::string> SplitWords(const std::string& text);

    int wordIndex = 0;
    std::string content;
    bool isShowAll = false;
    GameBase::TimerMgr timerMgr;

private:
    void StartWordTimer(std::vector<std::string> words);
    void AppendWord(const std::string& word);
    void TypeNextWord();
    engine::Routine WaitAndCallFinished();

    std::vector<std::string> words_content;
};
