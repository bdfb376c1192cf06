/*
 * Sends log messages to an on-screen text buffer, the engine console and a log file. The settings
 * and the buffer live in one LoggerState guarded by a recursive lock. LogOut drops messages that
 * are disabled or hidden by level, then feeds the three outputs in turn. FileLogDebug opens a
 * channel's file on its first write, so the editor or build state must be set before that.
 * Separate helpers format bytes and text as hex or decimal.
 */
#include "core/DebugLog.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GUI.h"

namespace {

// Indexed by the numeric value of ColorEnum, so the order of names must match the enum. Values
// past the 22 entries fall back to "white" in ColorName.
constexpr std::string_view kColorNames[] = {
    "aqua", "black", "blue", "brown", "cyan", "darkblue", "fuchsia", "green", "grey", "lightblue", "lime",
    "magenta", "maroon", "navy", "olive", "orange", "purple", "red", "silver", "teal", "white", "yellow",
};

struct LoggerState {
    // Recursive because locked methods call each other: LogOut holds it while calling Init and
    // WriteLogFile, and ResetForTests while calling CloseAll.
    std::recursive_mutex lock;
    std::atomic<bool> enabled{false};
    bool useColorMode = false;
    bool isInit = false;
    // The three-element arrays are indexed by LogType, which is why the setters reject values
    // outside 0 to 2. All levels start hidden until Init shows them.
    bool show[3] = {false, false, false};
    ColorEnum colorOrigin[3] = {ColorEnum::silver, ColorEnum::yellow, ColorEnum::red};
    ColorEnum color[3] = {ColorEnum::silver, ColorEnum::yellow, ColorEnum::red};
    std::string outStr;
    int lineCount = 0;
    int maxLineCount = 10;
    // Taken when the state is first touched, so log times count from the first use of the logger
    // rather than from process start.
    double startSeconds = base::Clock::Current().MonotonicSeconds();
    bool editorLog = false, buildLog = false;
    std::int64_t maxFileBytes = 16 * 1024 * 1024;
};

LoggerState& S() {
    // Never deleted, so logging still works from destructors that run during exit.
    static LoggerState* state = new LoggerState();
    return *state;
}

std::string Hex2(std::uint8_t b) { return base::Format("{0:X2}", b); }

}  // namespace

std::string_view ColorName(ColorEnum color) {
    auto i = static_cast<std::size_t>(color);
    return i < std::size(kColorNames) ? kColorNames[i] : std::string_view("white");
}

std::string AddColorRichTextClass::AddColorRichText(std::string_view text, ColorEnum color) {
    return base::Format("<color={0}>{1}</color>", ColorName(color), text);
}

// ---- file channel

struct FileLogDebug::Stream {
    std::FILE* file = nullptr;
    std::int64_t written = 0;
    std::string path;
    ~Stream() {
        if (file) std::fclose(file);
    }
};

FileLogDebug& FileLogDebug::GetInstance() {
    static FileLogDebug* instance = new FileLogDebug();
    return *instance;
}

// Read only when a channel is opened. With both flags false no file is created, and that outcome
// is remembered too, so a later change takes effect only after CloseAll.
void FileLogDebug::SetIsEditorState(bool editor, bool build) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().editorLog = editor;
    S().buildLog = build;
}

void FileLogDebug::SetMaxFileBytes(std::int64_t bytes) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().maxFileBytes = bytes;
}

std::int64_t FileLogDebug::MaxFileBytes() { return S().maxFileBytes; }

// Destroying the streams closes their files. Clearing tried_ lets the next write open a channel
// again, which truncates its file.
void FileLogDebug::CloseAll() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    GetInstance().fsDic_.clear();
    GetInstance().tried_.clear();
}

std::unique_ptr<FileLogDebug::Stream> FileLogDebug::OpenLogFile(FLTEnum channel) {
    namespace fs = std::filesystem;
    std::string member = channel == FLTEnum::NetLog ? "NetLog" : "SysLog";
    fs::path dir;
    // The build flag wins when both are set.
    if (S().buildLog) {
        dir = fs::path(engine::Application::persistentDataPath()) / "log";
    } else if (S().editorLog) {
        dir = fs::path(engine::Application::dataPath() + "/../log");
    } else {
        return nullptr;
    }
    fs::path file = dir / (member + ".log");
    std::error_code ec;
    // The backup has to be made here because opening with "wb" below empties the file. Its name
    // carries the old file's last write time in local time, for example
    // SysLog_20240131-093000.log. Build logs are overwritten without a copy.
    if (!S().buildLog && fs::exists(file, ec)) {
        // One backup per earlier run on a development machine.
        auto written = fs::last_write_time(file, ec);
        auto sys = std::chrono::file_clock::to_sys(written);
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
        base::DateTime local = base::DateTime::FromUnixSeconds(secs).ToLocalTime();
        fs::copy_file(file, dir / (member + "_" + local.ToString("yyyyMMdd-HHmmss") + ".log"),
                      fs::copy_options::overwrite_existing, ec);
    }
    fs::create_directories(dir, ec);
    auto stream = std::make_unique<Stream>();
    stream->path = file.string();
    stream->file = std::fopen(stream->path.c_str(), "wb");
    if (stream->file == nullptr) {
        // Reported straight to the engine, since going through LogOut would lead back into the
        // file channel that is just being opened.
        engine::Debug::LogError("DebugLog: cannot open the log file " + stream->path);
        return nullptr;
    }
    return stream;
}

void FileLogDebug::WriteLogFile(FLTEnum channel, std::string text) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    if (!tried_[channel]) {
        // Marked before the attempt, so a failed open is not retried on each message; the null
        // stream then makes later writes return early.
        tried_[channel] = true;
        fsDic_[channel] = OpenLogFile(channel);
    }
    Stream* stream = fsDic_[channel].get();
    if (stream == nullptr) return;
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    auto size = static_cast<std::int64_t>(text.size());
    // Starts the file over when the next message would pass the limit. With a limit of 100 and 90
    // bytes written, a message of 20 empties the file first. The second condition lets a message
    // larger than the limit go whole into an empty file.
    if (stream->written + size > S().maxFileBytes && stream->written > 0) {
        std::FILE* fresh = std::freopen(stream->path.c_str(), "wb", stream->file);
        stream->file = fresh;
        stream->written = 0;
        if (fresh == nullptr) return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stream->file) == text.size()) stream->written += size;
    // Flushing after each message hands it to the operating system, so it is not lost in the
    // buffer if the process crashes.
    std::fflush(stream->file);
}

// ---- logger

bool DebugLog::IsEnabled() { return S().enabled.load(std::memory_order_relaxed); }

void DebugLog::SetEnableState(bool enable, bool useColorMode) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().enabled = enable;
    S().useColorMode = useColorMode;
}

void DebugLog::SetLogTypeColor(LogType level, ColorEnum color) {
    auto i = static_cast<int>(level);
    if (i < 0 || i >= 3) return;
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().color[i] = color;
}

void DebugLog::SetShowType(LogType level, bool show) {
    auto i = static_cast<int>(level);
    if (i < 0 || i >= 3) return;
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().show[i] = show;
}

// Only the first call has an effect. It shows all three levels, which overrides any SetShowType
// made earlier; LogOut calls it too, so levels should be hidden after initialization.
void DebugLog::Init() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    if (S().isInit) return;
    S().isInit = true;
    for (bool& b : S().show) b = true;
}

double DebugLog::GetNowTimeFromStart() {
    // Seconds become milliseconds: 1.5 s after the start gives 1500.
    return (base::Clock::Current().MonotonicSeconds() - S().startSeconds) * 1000.0;
}

std::string_view DebugLog::LogTypeName(LogType level) {
    switch (level) {
        case LogType::Normal: return "Normal";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        default: return "Num";
    }
}

// Empties the whole buffer rather than dropping its oldest entry. As the check is "greater than"
// and runs before appending, a limit of 10 allows entries 0 to 10, and the twelfth message starts
// again at 0.
void DebugLog::ClearStr() {
    if (S().lineCount > S().maxLineCount) {
        S().outStr.clear();
        S().lineCount = 0;
    }
}

void DebugLog::LogOut(const std::string& text, LogType level) {
    // Tested before taking the lock, so disabled logging costs just one atomic read.
    if (!IsEnabled()) return;
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    Init();
    int i = static_cast<int>(level);
    if (i < 0 || i >= 3 || !S().show[i]) return;
    ClearStr();
    S().outStr += "<=========" + std::to_string(S().lineCount) + "=========>\n" + text + "\n";
    ++S().lineCount;

    // Colour tags go to the console only; the screen buffer and the file receive the plain text.
    std::string console = S().useColorMode ? AddColorRichTextClass::AddColorRichText(text, S().color[i]) : text;
    switch (level) {
        case LogType::Warning: engine::Debug::LogWarning(console); break;
        case LogType::Error: engine::Debug::LogError(console); break;
        default: engine::Debug::Log(console); break;
    }
    FileLogDebug::GetInstance().WriteLogFile(
        FLTEnum::SysLog, "[" + std::string(LogTypeName(level)) + ":" + base::FormatValue(GetNowTimeFromStart()) + "]" + text);
}

// Holds the lock throughout, so another thread's message cannot pick up the temporary colour.
// Afterwards the level returns to its built-in default, not to a colour chosen earlier through
// SetLogTypeColor.
void DebugLog::OneOff(LogType level, ColorEnum color, const std::function<void()>& write) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    SetLogTypeColor(level, color);
    write();
    SetLogTypeColor(level, S().colorOrigin[static_cast<int>(level)]);
}

void DebugLog::Assert(bool condition) {
    if (!condition) throw std::runtime_error("");
}

std::string DebugLog::OutStr() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    return S().outStr;
}

int DebugLog::MaxLineCount() { return S().maxLineCount; }

void DebugLog::SetMaxLineCount(int count) {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    S().maxLineCount = count;
}

// Writes 16 bytes per row, each row led by an arrow: the bytes 10 and 255 give "==> 0A FF". A
// length that is a multiple of 16 ends with an empty row, and empty input gives the arrow alone.
std::string DebugLog::Bytes2Hex(std::span<const std::uint8_t> bytes) {
    std::string out = "==>";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += " " + Hex2(bytes[i]);
        if (i % 16 == 15) out += "\n==>";
    }
    return out;
}

// Gives a comma-separated list in the style of array initializers: 10 and 255 become " 0x0A,
// 0xFF,", with the last comma kept.
std::string DebugLog::Bytes2HexStr(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += " 0x" + Hex2(bytes[i]) + ",";
        if (i % 16 == 15) out += "\n";
    }
    return out;
}

std::string DebugLog::Bytes2DecStr(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += " " + std::to_string(bytes[i]) + ",";
        if (i % 16 == 15) out += "\n";
    }
    return out;
}

std::string DebugLog::String2HexStr(std::string_view text) {
    // ASCII encoding: every byte outside ASCII stands for one '?'; a multi-byte UTF-8 sequence is
    // one character.
    std::vector<std::uint8_t> ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are skipped, so only the
            // lead byte adds a '?'. The text "é" is C3 A9: C3 yields '?', A9 nothing, and the
            // result is " 0x3F,".
            ascii.push_back(c);
        } else if ((c & 0xC0) != 0x80) {
            ascii.push_back('?');
        }
    }
    return Bytes2HexStr(ascii);
}

void DebugLog::Awake() { Init(); }

void DebugLog::OnGUI() {
    if (!IsEnabled() || !isShowMessageOnScreen_) return;
    engine::GUI::SetColor(engine::Color::green());
    // OutStr returns a copy made under the lock, so drawing does not hold up threads that are
    // logging.
    engine::GUI::Label(engine::Rect(0, 30, 400, 700), OutStr());
}

// Restores the LoggerState defaults and closes the files, so the next write opens them anew. The
// start time is kept, so elapsed times carry on across a reset.
void DebugLog::ResetForTests() {
    std::lock_guard<std::recursive_mutex> guard(S().lock);
    FileLogDebug::CloseAll();
    auto& s = S();
    s.enabled = false;
    s.useColorMode = false;
    s.isInit = false;
    for (bool& b : s.show) b = false;
    s.color[0] = ColorEnum::silver;
    s.color[1] = ColorEnum::yellow;
    s.color[2] = ColorEnum::red;
    s.outStr.clear();
    s.lineCount = 0;
    s.maxLineCount = 10;
    s.editorLog = s.buildLog = false;
    s.maxFileBytes = 16 * 1024 * 1024;
}
