/*
 * CountDownTimer keeps its state in public fields: StartTimer fills them, Update advances them
 * while isRunning is set, and the two script functions receive the results. FormatTime depends
 * only on timeFormat, isChinese and its argument, so it can be called without a running timer.
 */
#pragma once
// UI texts that count down: CountDownTimer against the server clock, driven by the scripts, in
// one of twelve formats; UITimer a self-contained minutes-and-seconds countdown on game time.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "lua/LuaRef.h"

// Two-part names give the smallest unit shown, then the largest: MinuteDay runs from days down to
// minutes.
enum class TimerFormat : std::int32_t {
    Second = 0, SecondMinute = 1, SecondHour = 2, SecondDay = 3, Minute = 4, MinuteHour = 5, MinuteDay = 6,
    Hour = 7, HourDay = 8, Day = 9, SecondDayChinese = 10, SecondDayShort = 11,
};

enum class TimeType : std::int32_t { Second = 0, Minute = 1, Hour = 2, Day = 3, DayChinese = 4 };

class CountDownTimer : public engine::Behaviour {
public:
    void Update() override;

    void StartTimer(std::int32_t seconds, std::int32_t id = 0);
    void SetTime(std::int32_t seconds);
    // The end time stays fixed, so server time that passes during a pause still counts if
    // isRunning is set again.
    void PauseTimer() { isRunning = false; }
    std::int32_t GetSavedTime() const { return savedTime; }
    void SetSelf(lua::LuaTable table) { selfTable = std::move(table); }

    std::string FormatTime(std::int32_t seconds);
    std::string GetUnitText(TimeType type, bool isLast) const;
    std::string TwoDigits(std::int32_t x);

    bool isChinese = false;
    lua::LuaFunction OnTimerFinished;
    lua::LuaFunction OnTimerProgressUpdated;
    TimerFormat timeFormat = TimerFormat::SecondHour;
    std::int32_t timerId = 0;
    std::int32_t totalSeconds = 3600;
    // In server seconds, like lastShownTime, while lastProgressTick is in milliseconds.
    std::uint64_t endTime = 0;
    std::int32_t savedTime = 0;
    bool isRunning = false;
    lua::LuaTable selfTable;
    float progress = 0.0f;
    std::uint64_t lastShownTime = 0;
    std::uint64_t lastProgressTick = 0;

private:
    engine::Text* textComponent();
    void SetText(std::int32_t seconds);
    void ReportProgress(float value);

    engine::Ref<engine::Text> text_;
    std::string textBuilder_;
    // Kept apart from textBuilder_ because TwoDigits clears it while FormatTime is still filling
    // the other.
    std::string digitBuilder_;
};

class UITimer : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override { isRunning = AutoStart; }
    void Update() override;

    float LeftTime = 0.0f;
    bool AutoStart = false;
    bool isRunning = false;

private:
    engine::Ref<engine::Text> text_;
};
