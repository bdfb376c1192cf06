/*
 * Counts down to an end time on the server clock and reports to scripts, and separately counts
 * down on frame time for UITimer. StartTimer fixes the end in server seconds; each Update derives
 * the remaining time from it afresh, so slow or skipped frames cause no drift. From there progress
 * goes out at short intervals, the text changes when the server second does, and the end is
 * announced once.
 */
#include "runtime/timers/CountDownTimer.h"

#include <cmath>

#include "base/Format.h"
#include "engine/core/Time.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/ScriptCall.h"

namespace {
std::uint64_t NowSeconds() { return RuntimeHooks::serverTimeMs() / 1000; }
}  // namespace

engine::Text* CountDownTimer::textComponent() {
    if (!text_) text_ = GetComponent<engine::Text>();
    return text_.get();
}

void CountDownTimer::SetText(std::int32_t seconds) {
    std::string s = FormatTime(seconds);
    if (engine::Text* t = textComponent()) t->SetText(std::move(s));
}

std::string CountDownTimer::TwoDigits(std::int32_t x) {
    digitBuilder_.clear();
    if (x <= 9) digitBuilder_ += '0';
    digitBuilder_ += std::to_string(x);
    // Returns a copy, so the buffer can be reused by the next call: 7 gives "07" and 12 gives
    // "12".
    return digitBuilder_;
}

std::string CountDownTimer::GetUnitText(TimeType type, bool isLast) const {
    // As a separator the colon is dropped after the last unit, whereas the label texts are kept
    // there too.
    const auto colon = [isLast] { return isLast ? std::string() : std::string(":"); };
    switch (type) {
        case TimeType::Second: return isChinese ? RuntimeHooks::interfaceText(16) : colon();
        case TimeType::Minute: return isChinese ? RuntimeHooks::interfaceText(17) : colon();
        case TimeType::Hour: return isChinese ? RuntimeHooks::interfaceText(18) : colon();
        case TimeType::Day: return isChinese ? RuntimeHooks::interfaceText(19) : colon();
        // Uses the label even when isChinese is off, so a day count can stand before
        // colon-separated hours.
        case TimeType::DayChinese: return RuntimeHooks::interfaceText(19);
    }
    return {};
}

std::string CountDownTimer::FormatTime(std::int32_t n) {
    textBuilder_.clear();
    if (n < 0) n = 0;
    // Lower-case values are the remainders within the next larger unit, upper-case ones are
    // running totals. For 93784: d = 1, h = 2, m = 3, s = 4, but H = 26 and M = 1563. A format
    // whose largest unit is hours must use H, or whole days would vanish from it.
    const std::int32_t d = n / 86400, h = n % 86400 / 3600, m = n % 3600 / 60, s = n % 60;
    const std::int32_t H = n / 3600, M = n / 60;
    std::string& b = textBuilder_;
    const auto num = [&](std::int32_t v) { b += std::to_string(v); };
    const auto two = [&](std::int32_t v) { b += TwoDigits(v); };
    const auto unit = [&](TimeType t, bool last = false) { b += GetUnitText(t, last); };
    switch (timeFormat) {
        case TimerFormat::Second: num(n); unit(TimeType::Second, true); break;
        case TimerFormat::SecondMinute: num(M); unit(TimeType::Minute); two(s); unit(TimeType::Second, true); break;
        case TimerFormat::SecondHour:
            num(H); unit(TimeType::Hour); two(m); unit(TimeType::Minute); two(s); unit(TimeType::Second, true);
            break;
        case TimerFormat::SecondDay:
            num(d); unit(TimeType::Day); two(h); unit(TimeType::Hour); two(m); unit(TimeType::Minute); two(s);
            unit(TimeType::Second, true);
            break;
        case TimerFormat::Minute: num(M); unit(TimeType::Minute, true); break;
        case TimerFormat::MinuteHour: num(H); unit(TimeType::Hour); two(m); unit(TimeType::Minute, true); break;
        case TimerFormat::MinuteDay:
            num(d); unit(TimeType::Day); two(h); unit(TimeType::Hour); two(m); unit(TimeType::Minute, true);
            break;
        case TimerFormat::Hour: num(H); unit(TimeType::Hour, true); break;
        case TimerFormat::HourDay: num(d); unit(TimeType::Day); two(h); unit(TimeType::Hour, true); break;
        case TimerFormat::Day: num(d); unit(TimeType::Day, true); break;
        case TimerFormat::SecondDayChinese:
            num(d); unit(TimeType::DayChinese); two(h); unit(TimeType::Hour); two(m); unit(TimeType::Minute); two(s);
            unit(TimeType::Second, true);
            break;
        case TimerFormat::SecondDayShort:
            // Shows just the two largest units that matter: 86400 gives days and hours, 3600 gives
            // "1:00" in hours and minutes, and 59 gives "0:59".
            if (n >= 86400) {
                num(d); unit(TimeType::DayChinese); two(h); unit(TimeType::Hour, true);
            } else if (n >= 3600) {
                num(h); unit(TimeType::Hour); two(m); unit(TimeType::Minute, true);
            } else {
                num(m); unit(TimeType::Minute); two(s); unit(TimeType::Second, true);
            }
            break;
    }
    return b;
}

void CountDownTimer::StartTimer(std::int32_t seconds, std::int32_t id) {
    savedTime = seconds;
    timerId = id;
    totalSeconds = seconds;
    SetText(seconds);
    // The text for this second is already set, so Update first rewrites it when the server second
    // changes.
    lastShownTime = NowSeconds();
    lastProgressTick = RuntimeHooks::serverTimeMs();
    // The sum is unsigned; a negative count wraps here and the signed cast in Update turns the
    // difference back into a negative number.
    endTime = lastShownTime + static_cast<std::uint64_t>(static_cast<std::int64_t>(seconds));
    isRunning = true;
}

void CountDownTimer::SetTime(std::int32_t seconds) {
    savedTime = seconds;
    SetText(seconds);
    // Stops the countdown, since a running Update would overwrite the value with the time left
    // until endTime.
    isRunning = false;
}

void CountDownTimer::ReportProgress(float value) { runtime::CallScript(OnTimerProgressUpdated, selfTable, value); }

void CountDownTimer::Update() {
    if (!isRunning) return;
    const std::uint64_t now = NowSeconds();
    // Goes negative when a frame arrives after the end; FormatTime shows that as 0.
    savedTime = static_cast<std::int32_t>(static_cast<std::int64_t>(endTime - now));
    const std::uint64_t nowMs = RuntimeHooks::serverTimeMs();
    // At most one report per frame, and only once more than 100 ms have passed since the last one.
    if (static_cast<float>(nowMs - lastProgressTick) / 1000.0f > 0.1f) {
        lastProgressTick = nowMs;
        // Signed, because a late frame may lie past the end. Progress then exceeds 1: with a total
        // of 2 s and 59.05 s overshoot it is 30.525.
        const auto leftMs = static_cast<std::int64_t>(endTime * 1000 - nowMs);
        // A zero-length countdown is complete, not a division by zero.
        progress = totalSeconds != 0
                       ? 1.0f - static_cast<float>(leftMs) / 1000.0f / static_cast<float>(totalSeconds)
                       : 1.0f;
        ReportProgress(progress);
    }
    if (now != lastShownTime) {
        lastShownTime = now;
        SetText(savedTime);
    }
    if (savedTime > 0) return;
    savedTime = 0;
    SetText(0);
    // Must be cleared before the finish callback: if the script starts the timer again from there,
    // clearing it later would stop the new countdown.
    isRunning = false;
    runtime::CallScript(OnTimerFinished, selfTable, timerId);
    ReportProgress(1.0f);
}

void UITimer::Awake() { text_ = GetComponent<engine::Text>(); }

void UITimer::Update() {
    // At 0 the update stops working though isRunning stays true, so giving LeftTime a new value
    // resumes the countdown.
    if (!isRunning || LeftTime <= 0.0f) return;
    LeftTime -= engine::Time::deltaTime();
    // Clamped before formatting, as floor would turn a small negative rest into -1.
    if (LeftTime < 0.0f) LeftTime = 0.0f;
    if (engine::Text* t = text_.get()) {
        t->SetText(base::Format("{0:00} : {1:00}", static_cast<int>(std::floor(LeftTime / 60.0f)),
                                static_cast<int>(std::floor(std::fmod(LeftTime, 60.0f)))));
    }
}
