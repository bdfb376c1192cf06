#pragma once
// The system's logger: one call writes to the engine console (optionally in colour markup), an
// on-screen buffer of the last entries and the "SysLog" file under the persistent data path.
// Safe to call from any thread: one lock serialises the buffer, the counters and the files.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "base/Format.h"
#include "engine/core/Behaviour.h"

enum class FLTEnum : std::int32_t { NetLog = 0, SysLog = 1, Num = 2 };

enum class ColorEnum : std::int32_t {
    aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime, magenta,
    maroon, navy, olive, orange, purple, red, silver, teal, white, yellow,
};
std::string_view ColorName(ColorEnum color);

class AddColorRichTextClass {
public:
    static std::string AddColorRichText(std::string_view text, ColorEnum color);
};

// Formats a log text; a text that is not a valid format (or does not match its arguments) is
// taken as it stands, so a stray brace never loses the message.
template <class... Args>
std::string FormatLogText(std::string_view format, const Args&... args) {
    try {
        return base::Format(format, args...);
    } catch (const base::FormatError&) {
        return std::string(format);
    }
}

class FileLogDebug {
public:
    static FileLogDebug& GetInstance();
    static void SetIsEditorState(bool editor, bool build);
    template <class... Args>
    static void WriteLog(FLTEnum channel, std::string_view format, const Args&... args) {
        GetInstance().WriteLogFile(channel, FormatLogText(format, args...));
    }
    void WriteLogFile(FLTEnum channel, std::string text);

    // A file that reaches the cap starts afresh, so a long session cannot fill the disk.
    static void SetMaxFileBytes(std::int64_t bytes);
    static std::int64_t MaxFileBytes();
    // Closes every open file; the next write opens (and truncates) it again. Used when the data
    // path changes and by tests.
    static void CloseAll();

private:
    struct Stream;
    std::unique_ptr<Stream> OpenLogFile(FLTEnum channel);

    std::map<FLTEnum, std::unique_ptr<Stream>> fsDic_;
    std::map<FLTEnum, bool> tried_;
};

class DebugLog : public engine::Behaviour {
public:
    enum class LogType : std::int32_t { Normal = 0, Warning = 1, Error = 2, Num = 3 };

    static void SetEnableState(bool enable, bool useColorMode = false);
    static void SetLogTypeColor(LogType level, ColorEnum color);
    static void SetShowType(LogType level, bool show);
    static void Init();
    static double GetNowTimeFromStart();

    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        if (!IsEnabled()) return;
        LogOut(FormatLogText(format, args...), LogType::Normal);
    }
    template <class... Args>
    static void LogW(std::string_view format, const Args&... args) {
        if (!IsEnabled()) return;
        LogOut(FormatLogText(format, args...), LogType::Warning);
    }
    template <class... Args>
    static void LogE(std::string_view format, const Args&... args) {
        if (!IsEnabled()) return;
        LogOut(FormatLogText(format, args...), LogType::Error);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) { Log(format, args...); }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) { LogW(format, args...); }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) { LogE(format, args...); }
    // One message in a one-off colour; the level's default colour is restored afterwards.
    template <class... Args>
    static void LogFormat(ColorEnum color, std::string_view format, const Args&... args) {
        OneOff(LogType::Normal, color, [&] { Log(format, args...); });
    }
    template <class... Args>
    static void LogWarningFormat(ColorEnum color, std::string_view format, const Args&... args) {
        OneOff(LogType::Warning, color, [&] { LogW(format, args...); });
    }
    template <class... Args>
    static void LogErrorFormat(ColorEnum color, std::string_view format, const Args&... args) {
        OneOff(LogType::Error, color, [&] { LogE(format, args...); });
    }
    template <class... Args>
    static void FileLog(FLTEnum channel, std::string_view format, const Args&... args) {
        FileLogDebug::WriteLog(channel, format, args...);
    }

    // Raises a general error when the condition is false.
    static void Assert(bool condition);

    static std::string OutStr();
    static int MaxLineCount();
    static void SetMaxLineCount(int count);
    static std::string_view LogTypeName(LogType level);

    static std::string Bytes2Hex(std::span<const std::uint8_t> bytes);
    static std::string Bytes2HexStr(std::span<const std::uint8_t> bytes);
    static std::string Bytes2DecStr(std::span<const std::uint8_t> bytes);
    static std::string String2HexStr(std::string_view text);

    void SetShowMsgOnScreen(bool show) { isShowMessageOnScreen_ = show; }
    void Awake() override;
    void OnGUI() override;

    static void LogOut(const std::string& text, LogType level);
    static bool IsEnabled();
    // Back to the state of a new process (tests).
    static void ResetForTests();

private:
    static void ClearStr();
    static void OneOff(LogType level, ColorEnum color, const std::function<void()>& write);

    bool isShowMessageOnScreen_ = false;
};
