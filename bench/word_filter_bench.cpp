// The chat word filter against a plain Aho–Corasick automaton over the same words and text (the
// floor): detection and masking on 1 MiB of text and on 2,000 chat lines, with 10k and 100k
// words, and loading the word tables against reading and parsing the same two files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "base/Files.h"
#include "base/Utf.h"
#include "data/ConfigSource.h"
#include "data/WordFilterManager.h"
#include "bench/RatioReporter.h"

namespace {

constexpr size_t kTextUnits = 512 * 1024;  // 1 MiB of UTF-16
constexpr int kLines = 2000;

// Texts: 2,000 common ideographs and the Latin letters, the alphabet of the words too.
char16_t RandomLetter(std::mt19937& rng) {
    // One letter in four is Latin. The highest ideograph is 0x4E00 + 1999 * 7 = 0x84A9, below the
    // surrogates, so each letter is a single UTF-16 unit.
    if (rng() % 4 == 0) return static_cast<char16_t>(u'a' + rng() % 26);
    return static_cast<char16_t>(0x4E00 + (rng() % 2000) * 7);
}

// The seed is fixed and the count only ends the loop, so a shorter list is always the beginning of
// a longer one. `Get` relies on this: the first 1,000 words are in every list it builds, and the
// 100,000-word list contains the 10,000-word one.
std::vector<std::u16string> MakeWords(size_t count) {
    std::mt19937 rng(7);
    std::vector<std::u16string> words;
    for (size_t i = 0; i < count; ++i) {
        // Ideograph words of 2 to 4 units; one in four a Latin word of 3 to 8 letters.
        std::u16string w;
        if (rng() % 4 == 0) {
            for (size_t n = 3 + rng() % 6; n; --n) w.push_back(static_cast<char16_t>(u'a' + rng() % 26));
        } else {
            for (size_t n = 2 + rng() % 3; n; --n) w.push_back(static_cast<char16_t>(0x4E00 + (rng() % 2000) * 7));
        }
        // Words 0, 100, 200 and so on get a full stop after their first unit, as "abc" becomes
        // "a.bc". Every word has at least two units, so the position exists.
        if (i % 100 == 0) w.insert(w.begin() + 1, u'.');  // a few dotted words
        words.push_back(w);
    }
    return words;
}

// Letters broken by spaces and punctuation; `plant` words (every ~400 units) give masking work.
std::u16string MakeText(size_t units, const std::vector<std::u16string>* plant, uint32_t seed) {
    // Equal arguments give an equal text, so runs can be compared with each other.
    std::mt19937 rng(seed);
    // Clean texts hold no full stop, so no dotted word can match in them.
    const std::u16string_view punct = plant ? u" ,.!?，。" : u" ,!?，。";
    std::u16string t;
    t.reserve(units + 16);
    while (t.size() < units) {
        if (plant && rng() % 400 == 0) {
            t += (*plant)[rng() % plant->size()];
            continue;
        }
        const uint32_t r = rng() % 8;
        t.push_back(r == 0 ? punct[rng() % punct.size()] : RandomLetter(rng));
    }
    // A planted word may run past the end, and its tail is cut off here. The longest word is 9
    // units (8 letters and a dot), so the 16 spare units reserved above are enough.
    t.resize(units);
    return t;
}

// The floor: a textbook Aho–Corasick automaton over the raw text: a table for the root's moves,
// sorted edge lists below it, failure links.
class PlainAhoCorasick {
public:
    // Builds the trie in maps, flattens it into `nodes_` and `edges_`, then sets the failure links
    // breadth first. Node 0 is the root.
    explicit PlainAhoCorasick(const std::vector<std::u16string>& words) {
        std::vector<std::map<char16_t, int>> children(1);
        std::vector<int> out(1, 0);
        for (const auto& w : words) {
            int n = 0;
            for (char16_t c : w) {
                auto it = children[n].find(c);
                if (it == children[n].end()) {
                    // The new node's index is the size before it is appended; `children` and `out`
                    // grow together so that one index serves both.
                    children[n][c] = static_cast<int>(children.size());
                    n = static_cast<int>(children.size());
                    children.emplace_back();
                    out.push_back(0);
                } else {
                    n = it->second;
                }
            }
            // `out` is the length of the longest word ending at a node, 0 if none does.
            out[n] = std::max(out[n], static_cast<int>(w.size()));
        }
        nodes_.resize(children.size());
        for (size_t n = 0; n < children.size(); ++n) {
            nodes_[n].first = static_cast<int>(edges_.size());
            // A map iterates in key order, so each node's edges lie together and sorted by unit,
            // which the binary search in `Child` needs.
            for (auto [c, to] : children[n]) edges_.push_back({c, to});
            nodes_[n].count = static_cast<int>(children[n].size());
            nodes_[n].out = out[n];
        }
        // One entry for every possible `char16_t`, so any unit can index it directly; units that
        // start no word lead back to the root.
        root_.assign(65536, 0);
        for (auto [c, to] : children[0]) root_[c] = to;
        std::queue<int> q;
        // Nodes one step below the root keep their default failure link, 0.
        for (int e = nodes_[0].first; e < nodes_[0].first + nodes_[0].count; ++e) q.push(edges_[e].to);
        while (!q.empty()) {
            const int n = q.front();
            q.pop();
            for (int e = nodes_[n].first; e < nodes_[n].first + nodes_[n].count; ++e) {
                const int to = edges_[e].to;
                // The link is the longest proper suffix that is also in the trie: with "abc" and
                // "bc", the node for "abc" links to the one for "bc". The links used to find it
                // belong to shallower nodes, which the queue has already finished.
                nodes_[to].fail = n ? Step(nodes_[n].fail, edges_[e].c) : 0;
                // Inheriting the link's length finds words that end inside a longer one: with
                // "abcd" and "bc", the node for "abc" gets 2. A node's own word is longer than any
                // suffix, so the maximum keeps it.
                nodes_[to].out = std::max(nodes_[to].out, nodes_[nodes_[to].fail].out);
                q.push(to);
            }
        }
    }

    // Breaks every match in the letters of `text` (punctuation skipped) with a unit no word
    // holds, so the text is clean for the filter as well as for the floor.
    void Clean(std::u16string& text) const {
        // Passes repeat until one changes nothing. Each change writes a unit that no word
        // contains, which can never end a match again, so the loop must finish.
        for (bool dirty = true; dirty;) {
            dirty = false;
            int n = 0;
            for (char16_t& c : text) {
                // These are exactly the marks `MakeText` puts into texts without planted words.
                // Skipping them also catches words split by punctuation, such as "a, b" for "ab".
                if (std::u16string_view(u" ,!?，。").find(c) != std::u16string_view::npos) continue;
                if (nodes_[n = Step(n, c)].out) {
                    // Only the last unit of the match is replaced, by one from 0xAC00 to 0xAFE7,
                    // above the highest ideograph the words use. The length stays the same, and
                    // matching restarts at the root.
                    c = static_cast<char16_t>(0xAC00 + (&c - text.data()) % 1000);
                    n = 0;
                    dirty = true;
                }
            }
        }
    }

    // Stops at the first match, so only a text without matches is read to its end.
    bool Has(std::u16string_view text) const {
        int n = 0;
        for (char16_t c : text)
            if (nodes_[n = Step(n, c)].out) return true;
        return false;
    }

    // A word of length 3 ending at index 5 masks indices 3 to 5. Matching reads `text`, not the
    // masked copy, so overlapping words are all covered, and the longest word at an index covers
    // any shorter one ending there.
    std::u16string Mask(std::u16string_view text, char16_t mask) const {
        std::u16string result(text);
        int n = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (const int len = nodes_[n = Step(n, text[i])].out)
                std::fill(result.begin() + static_cast<std::ptrdiff_t>(i + 1 - len),
                          result.begin() + static_cast<std::ptrdiff_t>(i + 1), mask);
        return result;
    }

private:
    struct Node {
        // `first` and `count` mark the node's slice of `edges_`.
        int first = 0, count = 0, fail = 0, out = 0;
    };
    struct Edge {
        char16_t c;
        int to;
    };
    // Returns -1 when the node has no edge for the unit; 0 would mean the root.
    int Child(int n, char16_t c) const {
        const Edge* b = edges_.data() + nodes_[n].first;
        const Edge* e = b + nodes_[n].count;
        const Edge* it = std::lower_bound(b, e, c, [](const Edge& x, char16_t v) { return x.c < v; });
        return it != e && it->c == c ? it->to : -1;
    }
    int Step(int n, char16_t c) const {
        // Falls back along the failure links to the first node that can take the unit. Each link
        // leads to a shallower node, so the walk ends at the root, whose table has an answer for
        // every unit.
        for (; n; n = nodes_[n].fail) {
            const int g = Child(n, c);
            if (g >= 0) return g;
        }
        return root_[c];
    }
    std::vector<int> root_;  // the root's moves, one per unit
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
};

struct Fixture {
    std::vector<std::u16string> words;
    std::u16string cleanText, dirtyText;
    std::vector<std::u16string> lines;
    std::unique_ptr<WordFilterManager> filter;
    std::unique_ptr<PlainAhoCorasick> floor;
};

Fixture& Get(size_t wordCount) {
    static std::map<size_t, Fixture> fixtures;
    // The map creates an empty entry on first use and never moves it, so the returned reference
    // stays valid. A set `filter` marks the entry as built.
    Fixture& f = fixtures[wordCount];
    if (f.filter) return f;
    f.words = MakeWords(wordCount);
    // The texts are the same for every word count; planted words come from the first 1,000.
    const std::vector<std::u16string> common = MakeWords(1000);
    // Built once from the largest list, so the cleaned texts hold no match for either word count,
    // and both counts are measured on the same text.
    static const PlainAhoCorasick cleaner(MakeWords(100000));
    f.cleanText = MakeText(kTextUnits, nullptr, 11);
    cleaner.Clean(f.cleanText);
    f.dirtyText = MakeText(kTextUnits, &common, 12);
    std::mt19937 rng(13);
    for (int i = 0; i < kLines; ++i) {
        // One line in twenty holds a listed word.
        f.lines.push_back(MakeText(20 + rng() % 40, i % 20 == 0 ? &common : nullptr, 100 + i));
        if (i % 20) cleaner.Clean(f.lines.back());
    }
    f.filter = std::make_unique<WordFilterManager>();
    for (const auto& w : f.words) f.filter->AddKey(w);
    f.filter->SortKey();
    // A first query made here keeps any work the filter leaves until first use out of the timed
    // loops.
    f.filter->HasFilterWord(u"warm");
    f.floor = std::make_unique<PlainAhoCorasick>(f.words);
    return f;
}

void BM_FloorHas1MiB(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    // The text holds no match, so every iteration scans all of it.
    for (auto _ : st) benchmark::DoNotOptimize(f.floor->Has(f.cleanText));
}
void BM_HasFilterWord1MiB(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(f.filter->HasFilterWord(std::u16string_view(f.cleanText)));
}
void BM_FloorMask1MiB(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    // Each call returns a new string, so copying the text is part of the measured time.
    for (auto _ : st) benchmark::DoNotOptimize(f.floor->Mask(f.dirtyText, u'*'));
}
void BM_Filter1MiB(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(f.filter->Filter(std::u16string_view(f.dirtyText), u'*'));
}
void BM_FloorHasLines(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    // One iteration covers all 2,000 short lines, so the cost of starting a call weighs more here
    // than in the 1 MiB runs.
    for (auto _ : st)
        for (const auto& l : f.lines) benchmark::DoNotOptimize(f.floor->Has(l));
}
void BM_HasFilterWordLines(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    for (auto _ : st)
        for (const auto& l : f.lines) benchmark::DoNotOptimize(f.filter->HasFilterWord(std::u16string_view(l)));
}
void BM_FloorMaskLines(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    for (auto _ : st)
        for (const auto& l : f.lines) benchmark::DoNotOptimize(f.floor->Mask(l, u'*'));
}
void BM_FilterLines(benchmark::State& st) {
    Fixture& f = Get(static_cast<size_t>(st.range(0)));
    for (auto _ : st)
        for (const auto& l : f.lines) benchmark::DoNotOptimize(f.filter->Filter(std::u16string_view(l), u'*'));
}

// Two tables in a folder, as the bundles hold them.
struct Tables {
    std::filesystem::path root;
    Tables() {
        // The path depends only on the process id, so the static tables of the two benchmarks
        // below share one folder. The second to be built rewrites the same contents, and both
        // remove the folder at exit.
        root = std::filesystem::temp_directory_path() / ("wfbench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Config/normal");
        nlohmann::json ids = nlohmann::json::array(), strings = nlohmann::json::array();
        int id = 0;
        for (const auto& w : MakeWords(10000)) {
            // The two arrays are parallel columns: entry k of "id" belongs to entry k of "string".
            ids.push_back(++id);
            strings.push_back(base::Utf16ToUtf8(w));
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(root / "Config/normal/BadWords.json") << nlohmann::json{{"id", ids}, {"string", strings}}.dump();
        std::ofstream(root / "Config/normal/CodeRanges.json")
            << R"({"id":[1,2,3],"from":["0020","4E00","AC00"],"to":["007E","9FA5","D7AF"]})";
    }
    ~Tables() { std::filesystem::remove_all(root); }
};

void BM_FloorReadParse(benchmark::State& st) {
    static Tables tables;
    for (auto _ : st) {
        for (const char* name : {"BadWords.json", "CodeRanges.json"}) {
            // Both files are read and parsed again in every iteration.
            const std::vector<uint8_t> bytes = base::ReadAllBytes(tables.root / "Config/normal" / name);
            benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end()));
        }
    }
}
void BM_Initialize(benchmark::State& st) {
    static Tables tables;
    // The source is global, so it is set for this benchmark only and reset to null after the loop.
    // One filter is reused, so later iterations load into an object that already went through
    // `Initialize`.
    ConfigSource::Set(std::make_shared<FolderConfigSource>(tables.root.string()));
    WordFilterManager f;
    for (auto _ : st) benchmark::DoNotOptimize(f.Initialize());
    ConfigSource::Set(nullptr);
}

BENCHMARK(BM_FloorHas1MiB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HasFilterWord1MiB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorMask1MiB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter1MiB)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorHasLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HasFilterWordLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMaskLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorReadParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const std::string& ours, const std::string& floor) {
        // Prints nothing if the reporter has no ratio for the pair.
        if (auto r = reporter.Ratio(ours, floor)) std::printf("%-28s %8.2f x the floor\n", ours.c_str(), *r);
    };
    for (const char* n : {"10000", "100000"}) {
        ratio(std::string("BM_HasFilterWord1MiB/") + n, std::string("BM_FloorHas1MiB/") + n);
        ratio(std::string("BM_Filter1MiB/") + n, std::string("BM_FloorMask1MiB/") + n);
        ratio(std::string("BM_HasFilterWordLines/") + n, std::string("BM_FloorHasLines/") + n);
        ratio(std::string("BM_FilterLines/") + n, std::string("BM_FloorMaskLines/") + n);
    }
    ratio("BM_Initialize", "BM_FloorReadParse");
    // Growth with the word count: a value near 1 means that ten times the words cost hardly more
    // per pass.
    for (const char* b : {"BM_HasFilterWord1MiB", "BM_Filter1MiB", "BM_HasFilterWordLines", "BM_FilterLines"}) {
        const std::string a = std::string(b) + "/10000", c = std::string(b) + "/100000";
        if (auto r = reporter.Ratio(c, a)) std::printf("%-28s %8.2f x from 10k to 100k words\n", b, *r);
    }
    return 0;
}
