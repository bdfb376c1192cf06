// The version check's frame of a first install (every bundle of the served list new, nothing
// shipped or verified): the update module's bundle difference over a served list of 1k, 10k and
// 60k bundles (`CheckLocalPathABFileList`: the server-name filter, where each bundle is read from,
// the download list; then `CheckPatchABFileDiff`: the patch list and its size), against a floor
// doing the same work with plain containers (the names filtered, two hash lookups and a queue per
// name, a size lookup per queued name). Prints each size's time and its ratio to the floor, and
// the cost per bundle at 60k / at 1k (linear work keeps it near 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Files.h"
#include "bench/RatioReporter.h"
#include "bench/ServedLists.h"
#include "core/MD5Job.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/AssetBundleManifest.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"
#include "update/ResourceUpdateModule.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 60000};

// A device whose cache holds the served list of `bundles` records (checked against its MD5 file
// and read, as the file-list round leaves it), in a server case, with the bundle module's manifest.
void FirstInstall(int bundles) {
    static const std::filesystem::path root = std::filesystem::temp_directory_path() / "orbit-patch-diff-bench";
    static int made = 0;
    if (made == bundles) return;
    made = bundles;
    engine::SetUpEngine();
    ResourceHooks::Reset();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    std::filesystem::remove_all(root);
    engine::Application::ConfigurePaths((root / "package").string(), (root / "user").string());
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant();
    base::CreateDirectories(dp);
    const std::string list = WriteFileListText(bench::ServedListTable(bundles));
    base::WriteAllText(dp + "FileList.json", list);
    base::WriteAllText(dp + "FileList.json.md5", MD5Job::Md5Sum(list));
    auto& m = ResourceUpdateModule::GetInst();
    m.SetClientVersionType(ClientVersionNewType::ServerNew_DPath);
    m.TryCheckFileTxt(false);
    m.ReadFileList();
    AssetBundleModule::Initialize();
    AssetBundleModule::GetInst()->AssetBundleManifestObject =
        std::make_shared<engine::AssetBundleManifest>(std::vector<engine::AssetBundleManifest::Entry>{});
}

void BM_CheckAndDiff(benchmark::State& st) {
    FirstInstall(static_cast<int>(st.range(0)));
    auto& m = ResourceUpdateModule::GetInst();
    for (auto _ : st) {
        m.CheckLocalPathABFileList();
        m.CheckPatchABFileDiff();
        benchmark::DoNotOptimize(m.NeedDownLoadAllSize);
    }
    if (m.PatchABFileDiffList.size() != static_cast<std::size_t>(st.range(0))) st.SkipWithError("not every bundle queued");
}

void BM_PlainDiffFloor(benchmark::State& st) {
    FirstInstall(static_cast<int>(st.range(0)));
    const auto& md5s = ResourceUpdateModule::ServerMd5Table();
    const auto& sizes = ResourceUpdateModule::GetInst().ABNameAndFileSizeList();
    const std::unordered_map<std::string, const AssetBundleMD5*> shipped, verified;
    for (auto _ : st) {
        std::vector<std::string> names;
        names.reserve(md5s.size());
        for (const auto& [name, md5] : md5s)
            if (name.ends_with(".orbit3d")) names.push_back(name);
        std::vector<std::string> queue, patch;
        std::unordered_set<std::string> queued;
        for (const auto& name : names) {
            if (shipped.count(name) != 0 || verified.count(name) != 0) continue;
            if (queued.insert(name).second) queue.push_back(name);
        }
        std::int64_t total = 0;
        for (const auto& name : queue) {
            patch.push_back(name);
            if (const auto it = sizes.find(name); it != sizes.end()) total += it->second;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(patch.data());
    }
}

BENCHMARK(BM_CheckAndDiff)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDiffFloor)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto times = reporter.times();
    for (int n : kSizes) {
        const std::string name = "BM_CheckAndDiff/" + std::to_string(n);
        if (const auto it = times.find(name); it != times.end()) std::printf("%-24s %8.2f ms of the frame\n", name.c_str(), it->second);
    }
    const std::string small = "BM_CheckAndDiff/" + std::to_string(kSizes[0]), large = "BM_CheckAndDiff/" + std::to_string(kSizes[2]);
    if (times.count(small) && times.count(large))
        std::printf("cost per bundle at %d / at %d: %.2f\n", kSizes[2], kSizes[0],
                    (times.at(large) / kSizes[2]) / (times.at(small) / kSizes[0]));
    for (int n : kSizes) reporter.PrintRatio("BM_CheckAndDiff/" + std::to_string(n), "BM_PlainDiffFloor/" + std::to_string(n));
    return 0;
}
