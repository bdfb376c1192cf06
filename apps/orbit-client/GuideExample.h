#pragma once
// The example games of docs/game-guide.md as their marked code blocks give them: every block after
// a line `<!-- file: PATH... [base64] -->` is the whole of the file at each PATH, and every
// `<!-- copy: PATH -->` is the file at the same PATH under demo/. A marker that names an example
// first (`<!-- harbour file: PATH -->`) belongs to that example; the others to the page's first
// one, the card quest. The tests that run an example, or one module of it, read the guide through
// this, so the page is what runs.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Crypto.h"
#include "base/Files.h"

namespace runner::testing {

struct GuideExample {
    std::map<std::filesystem::path, std::string> files;  // relative path: the file's bytes
    std::vector<std::filesystem::path> copies;           // relative paths copied from demo/
    // What was wrong with the markers (a marker without its block, a path outside the example or
    // marked twice, a block that is not base64), empty if nothing.
    std::string problems;
};

namespace guide_detail {

inline std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

inline std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace guide_detail

// The markers of one example: `name` as its markers give it, empty for the card quest's.
inline GuideExample ReadGuideExample(const std::filesystem::path& guide, const std::string& name = {}) {
    using guide_detail::Trim;
    std::istringstream lines(base::ReadAllText(guide));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    GuideExample example;
    std::set<std::filesystem::path> marked;
    const auto place = [&](const std::string& rel) -> std::optional<std::filesystem::path> {
        const std::filesystem::path p = std::filesystem::path(rel).lexically_normal();
        if (p.empty() || p.is_absolute() || *p.begin() == "..") {
            example.problems += "a path outside the example: " + rel + "\n";
            return std::nullopt;
        }
        if (!marked.insert(p).second) example.problems += "a path of two files: " + rel + "\n";
        return p;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string line = Trim(all[i]);
        if (line.rfind("<!-- ", 0) != 0 || !line.ends_with(" -->")) continue;
        std::vector<std::string> words = guide_detail::Words(line.substr(5, line.size() - 9));
        // An example's name comes before the kind: "harbour file: PATH".
        std::string owner;
        if (words.size() > 2 && !words.front().ends_with(":")) {
            owner = words.front();
            words.erase(words.begin());
        }
        if (words.size() < 2) continue;
        const std::string kind = words.front();
        words.erase(words.begin());
        if (kind == "copy:") {
            if (owner != name) continue;
            for (const auto& rel : words) {
                if (auto p = place(rel)) example.copies.push_back(*p);
            }
            continue;
        }
        if (kind != "file:") continue;
        const bool base64 = words.back() == "base64";
        if (base64) words.pop_back();
        if (i + 1 >= all.size() || Trim(all[i + 1]).rfind("```", 0) != 0) {
            if (owner == name) example.problems += "no code block after: " + line + "\n";
            continue;
        }
        std::string text;
        std::size_t end = i + 2;
        for (; end < all.size() && Trim(all[end]) != "```"; ++end) text += all[end] + "\n";
        // Another example's block is passed over whole, as this one's are.
        i = end;
        if (owner != name) continue;
        if (end == all.size()) example.problems += "an unclosed code block after: " + line + "\n";
        std::string bytes = text;
        if (base64) {
            const auto decoded = base::Base64Decode(Trim(text.substr(0, text.find('\n'))));
            if (!decoded) {
                example.problems += "not base64: " + line + "\n";
                continue;
            }
            bytes.assign(decoded->begin(), decoded->end());
        }
        for (const auto& rel : words) {
            if (auto p = place(rel)) example.files[*p] = bytes;
        }
    }
    return example;
}

// The lines of a run's log that hold `tag` (an example's "[Cards] "), from the tag on, in order.
inline std::vector<std::string> TaggedLines(const std::string& log, const std::string& tag) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find(tag); at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
}

// Writes the example under `root`, the copies from `demo`; returns the markers' problems and
// each copy of a file `demo` lacks, empty if none.
inline std::string WriteGuideExample(const GuideExample& example, const std::filesystem::path& demo,
                                     const std::filesystem::path& root) {
    std::string problems = example.problems;
    for (const auto& rel : example.copies) {
        const std::filesystem::path from = demo / rel;
        if (!std::filesystem::is_regular_file(from)) {
            problems += "nothing to copy at demo/" + rel.string() + "\n";
            continue;
        }
        base::CreateDirectories((root / rel).parent_path());
        std::filesystem::copy_file(from, root / rel, std::filesystem::copy_options::overwrite_existing);
    }
    for (const auto& [rel, bytes] : example.files) {
        base::CreateDirectories((root / rel).parent_path());
        base::WriteAllText(root / rel, bytes);
    }
    return problems;
}

}  // namespace runner::testing
