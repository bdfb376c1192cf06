/*
 * Keeps the process arguments in one locked list and reads custom key=value pairs from the
 * argument that carries the marker. SetCommandLineArgs has to come first; until then the list is
 * empty and the look-ups log errors. Nothing parsed is cached: each look-up copies the list and
 * parses it again, so problems in the arguments are logged every time.
 */
#include "core/CommandLineReader.h"

#include <mutex>

#include "engine/core/Debug.h"

namespace {
constexpr std::string_view kMarker = "-CustomArgs:";

std::mutex& argsLock() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& args() {
    static std::vector<std::string> a;
    return a;
}

// Keeps empty pieces, which is how stray separators are noticed: "x=1+" split at '+' gives "x=1"
// and "", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}
}  // namespace

std::vector<std::string> CommandLineReader::GetCommandLineArgs() {
    std::lock_guard<std::mutex> guard(argsLock());
    // Returns a copy made under the lock, so callers can walk it while another thread sets new
    // arguments.
    return args();
}

void CommandLineReader::SetCommandLineArgs(std::vector<std::string> a) {
    std::lock_guard<std::mutex> guard(argsLock());
    args() = std::move(a);
}

std::string CommandLineReader::GetCommandLine() {
    auto a = GetCommandLineArgs();
    if (a.empty()) {
        engine::Debug::LogError("CommandLineReader - GetCommandLine() - Can't find any command line arguments!");
        return {};
    }
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ' ';
        out += a[i];
    }
    return out;
}

std::map<std::string, std::string> CommandLineReader::GetCustomArguments() {
    std::map<std::string, std::string> result;
    std::vector<std::string> selected;
    auto all = GetCommandLineArgs();
    for (const auto& a : all) {
        if (a.find(kMarker) != std::string::npos) selected.push_back(a);
    }
    // Exactly one argument may carry the marker. With none or several, an error is logged and the
    // map stays empty, rather than one being picked.
    if (selected.size() != 1) {
        std::string joined;
        for (std::size_t i = 0; i < all.size(); ++i) joined += (i ? " " : "") + all[i];
        std::string why = selected.empty() ? "no argument contains -CustomArgs:"
                                           : "more than one argument contains -CustomArgs:";
        engine::Debug::LogError("CommandLineReader - GetCustomArguments() - Can't retrieve any custom arguments in the command line [" +
                                joined + "]. Exception: " + why);
        return result;
    }
    std::string arg = selected.front();
    // Strips double quotes from both ends only, since a quoted argument may arrive with them;
    // quotes inside stay.
    std::size_t b = arg.find_first_not_of('"');
    arg = b == std::string::npos ? std::string() : arg.substr(b);
    std::size_t e = arg.find_last_not_of('"');
    arg = e == std::string::npos ? std::string() : arg.substr(0, e + 1);
    // Removes the marker wherever it stands and keeps the text before it, which joins the first
    // key: "pre-CustomArgs:a=1" becomes "prea=1".
    for (std::size_t at; (at = arg.find(kMarker)) != std::string::npos;) arg.erase(at, kMarker.size());

    for (const auto& piece : Split(arg, '+')) {
        auto parts = Split(piece, '=');
        // Needs exactly one '='. "b=" gives b an empty value, while "a=1=2" splits into three
        // parts and is skipped with a warning; the remaining pieces are still read.
        if (parts.size() == 2) {
            // The first of a repeated key wins.
            result.emplace(parts[0], parts[1]);
        } else {
            engine::Debug::LogWarning("CommandLineReader - GetCustomArguments() - The custom argument [" + piece +
                                      "] seem to be malformed.");
        }
    }
    return result;
}

std::string CommandLineReader::GetCustomArgument(const std::string& key, const std::string& defaultValue) {
    auto map = GetCustomArguments();
    // A key present with an empty value returns that empty value, not the default.
    if (auto it = map.find(key); it != map.end()) return it->second;
    // Fetched only for the warning text. With no arguments it logs an error of its own, on top of
    // the one from GetCustomArguments.
    std::string line = GetCommandLine();
    if (line.empty()) {
        engine::Debug::LogWarning("CommandLineReader - GetCustomArgument() - Can't retrieve any custom argument named [" + key +
                                  "] , use defaultVal:[" + defaultValue + "]");
    } else {
        engine::Debug::LogWarning("CommandLineReader - GetCustomArgument() - Can't retrieve any custom argument named [" + key +
                                  "] in the command line [" + line + "], use defaultVal:[" + defaultValue + "]");
    }
    return defaultValue;
}
