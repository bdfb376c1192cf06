// Reading a file list of 1k and 100k records (`ReadFileListText`, the update's start-up step
// that runs inside one frame), against the JSON library checking the same text without building
// anything. Prints records per second at each size, the cost per record at 100k / 1k (constant
// cost keeps it near 1) and each size's ratio to the floor.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "bench/ServedLists.h"
#include "update/ResourceUpdateModule.h"

namespace {

constexpr int kSmall = 1000, kLarge = 100000;

// A list in the shipped form: names in folders, sizes, 32-digit MD5s.
const std::string& ListText(int records) {
    static std::string texts[2];
    std::string& text = texts[records == kLarge];
    if (!text.empty()) return text;
    text = WriteFileListText(bench::ServedListTable(records));
    return text;
}

void BM_ReadFileList(benchmark::State& st) {
    const std::string& text = ListText(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(ReadFileListText(text));
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

void BM_JsonAcceptFloor(benchmark::State& st) {
    const std::string& text = ListText(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(nlohmann::json::accept(text));
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

BENCHMARK(BM_ReadFileList)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonAcceptFloor)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto times = reporter.times();
    const std::string small = "BM_ReadFileList/" + std::to_string(kSmall), large = "BM_ReadFileList/" + std::to_string(kLarge);
    for (const auto& [name, n] : {std::pair{small, kSmall}, std::pair{large, kLarge}}) {
        if (const auto it = times.find(name); it != times.end())
            std::printf("%-24s %10.0f records per second (%.1f ms)\n", name.c_str(), n / (it->second / 1e3), it->second);
    }
    if (times.count(small) && times.count(large)) {
        std::printf("cost per record at %d / at %d: %.2f\n", kLarge, kSmall,
                    (times.at(large) / kLarge) / (times.at(small) / kSmall));
    }
    for (int n : {kSmall, kLarge})
        reporter.PrintRatio("BM_ReadFileList/" + std::to_string(n), "BM_JsonAcceptFloor/" + std::to_string(n));
    return 0;
}
