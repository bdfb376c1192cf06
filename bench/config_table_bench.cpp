// Configuration tables against nlohmann-json (the floor): loading a table from the bytes of a
// ~450 KB column file, and walking its rows reading every id.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonManager.h"
#include "bench/RatioReporter.h"

namespace {

// A table shaped like the game's: ids, whole numbers, fractions, names, lists and empty cells.
const std::vector<uint8_t>& File() {
    // Built on the first call and then shared. The benchmarks call File() before their loops,
    // which keeps this work out of the timings.
    static const std::vector<uint8_t> bytes = [] {
        // The fixed seed gives the same draws in each run, so the bytes stay the same. Adding or
        // moving a draw below changes the values after it.
        std::mt19937 rng(5);
        nlohmann::ordered_json t = nlohmann::ordered_json::object();
        const int rows = 2600;
        const char* names[] = {"id", "type", "level", "name", "desc", "icon", "price", "weight", "rate",
                               "flags", "drops", "next", "quality", "sort", "extra"};
        // An ordered object keeps insertion order, so creating the columns here fixes their order
        // in the text as that of names.
        for (const char* n : names) t[n] = nlohmann::ordered_json::array();
        for (int i = 0; i < rows; ++i) {
            t["id"].push_back(100000 + i);
            t["type"].push_back(static_cast<int>(rng() % 12));
            // The cast comes before the subtraction because rng() is unsigned: a draw of 2 gives
            // -3, and the range is -5 to 94.
            t["level"].push_back(static_cast<int>(rng() % 100) - 5);
            t["name"].push_back("物品名称" + std::to_string(i));
            t["desc"].push_back("这是一段描述文字，用于说明物品的用途 item " + std::to_string(rng()));
            t["icon"].push_back("ui/icons/item_" + std::to_string(i % 300) + ".png");
            t["price"].push_back(static_cast<int>(rng() % 100000));
            t["weight"].push_back(static_cast<double>(rng() % 1000) / 8.0);
            // The added 0.0001 keeps the rate above zero: a draw of 0 gives 0.0001, one of 9999
            // about 1.
            t["rate"].push_back(static_cast<double>(rng() % 10000) / 10000.0 + 0.0001);
            t["flags"].push_back(rng() % 2 == 0);
            t["drops"].push_back(nlohmann::ordered_json::array({rng() % 500, rng() % 500, rng() % 500}));
            // About one row in three gets null. The others hold the following row's id, so row 0
            // may hold 100001; the last row may hold 102600, which no row has.
            t["next"].push_back(rng() % 3 == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(100000 + i + 1));
            t["quality"].push_back(static_cast<int>(rng() % 6));
            t["sort"].push_back(static_cast<int>(rng() % 1000));
            t["extra"].push_back(rng() % 4 == 0 ? "" : "k=" + std::to_string(rng() % 100));
        }
        const std::string text = t.dump();
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    return bytes;
}

void BM_FloorParse(benchmark::State& st) {
    const auto& bytes = File();
    // The parsed document is a temporary, so freeing it is timed along with building it.
    for (auto _ : st) benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end()));
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_TableLoad(benchmark::State& st) {
    const auto& bytes = File();
    for (auto _ : st) benchmark::DoNotOptimize(JsonManager::Parse2Table(std::span<const uint8_t>(bytes)));
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_FloorWalk(benchmark::State& st) {
    const auto& bytes = File();
    for (auto _ : st) {
        // Parsing stays inside the timed loop because BM_RowsWalk also parses on each pass. As j
        // is const, j["id"] needs the key to exist, which File() ensures.
        const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end());
        int64_t sum = 0;
        for (const auto& id : j["id"]) sum += id.get<int>();
        benchmark::DoNotOptimize(sum);
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_RowsWalk(benchmark::State& st) {
    const auto& bytes = File();
    for (auto _ : st) {
        int64_t sum = 0;
        // ParseConfigRows runs once per pass, before the first row, so the time covers both
        // loading and walking.
        for (ConfigRow& row : JsonManager::ParseConfigRows(bytes)) sum += row.GetInt("id");
        benchmark::DoNotOptimize(sum);
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_FloorParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("file: %zu bytes\n", File().size());
    // Each pair names our benchmark first and its floor second; a pair without a ratio prints
    // nothing.
    for (auto [ours, floor] : {std::pair{"BM_TableLoad", "BM_FloorParse"}, {"BM_RowsWalk", "BM_FloorWalk"}})
        if (auto r = reporter.Ratio(ours, floor)) std::printf("%-14s %6.2f x the floor\n", ours, *r);
    return 0;
}
