// Cost of the bundle loader against the obvious baselines: an asynchronous asset load answered
// from the bundle's cache against a plain hash-map lookup, and one asset read through a bundle
// against libzip alone.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Runtime.h"
#include "resources/bundles/AssetBundleModule.h"
#include "bench/RatioReporter.h"

namespace {

std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Each of the 32 files is 2048 copies of one letter, chosen by i modulo 26: Item7 is all h, and
// Item26 starts again at a. The content is the same on every run, so the loader and libzip read
// identical data.
engine::BuiltBundle Sample(const std::string& name = "sample.orbit3d") {
    std::vector<engine::BundleBuilder::File> files;
    for (int i = 0; i < 32; ++i) files.push_back({"Item" + std::to_string(i) + ".json", Text(std::string(2048, 'a' + i % 26)), ""});
    return engine::BundleBuilder::BuildFromFiles(files, {name, "", {}});
}

// A loaded, registered bundle whose asset "Item7" is already in its cache.
struct LoaderFixture {
    base::testing::TempDir dir;
    // The platform and paths are set before anything is written or initialised, and both bundles
    // go into the package's Android folder to match that platform. The manifest is built from the
    // same sample, so it describes the bundle that is really there.
    LoaderFixture() {
        engine::SetUpEngine();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::ConfigurePaths((dir.path() / "package").string(), (dir.path() / "user").string());
        const auto sample = Sample();
        engine::BundleBuilder::Write(sample, dir.path() / "package/Android");
        engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest({sample}, "Android"), dir.path() / "package/Android");
        AssetBundleModule::Initialize();
        auto* m = AssetBundleModule::GetInst();
        m->LoadBundleAssetAsync("sample.orbit3d", "Item7", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
        // Loads are asynchronous, so each request gets four frames to finish before the next step.
        // The timed loop steps no frames and relies on this work being done.
        for (int i = 0; i < 4; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
        m->LoadBundleAssetAsync("sample.orbit3d", "Item7", LoadedABType::RESIDENT, [](const Asset&) {}, "", nullptr, true);
        for (int i = 0; i < 4; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    }
};

void BM_CachedLoadBundleAssetAsync(benchmark::State& st) {
    // Static, because the library may call this function several times while it settles on an
    // iteration count; the bundle is then set up once and stays outside the timed loop.
    static LoaderFixture fixture;
    auto* m = AssetBundleModule::GetInst();
    Asset got;
    AssetLoadCallBack cb = [&got](const Asset& a) { got = a; };
    for (auto _ : st) {
        m->LoadBundleAssetAsync("sample.orbit3d", "Item7", LoadedABType::RESIDENT, cb, "bench", nullptr, true);
        benchmark::DoNotOptimize(got);
    }
    st.SetItemsProcessed(st.iterations());
}

void BM_HashMapLookup(benchmark::State& st) {
    std::unordered_map<std::string, std::shared_ptr<engine::Object>> cache;
    for (int i = 0; i < 32; ++i) cache["item" + std::to_string(i)] = std::make_shared<engine::TextAsset>("x", Text("y"));
    const std::string wanted = "Item7";
    // The copy and the lowering to "item7" are timed on purpose with the lookup, so the baseline
    // also pays for a name that ignores case. The key is among item0 to item31, so the iterator is
    // valid to read through.
    for (auto _ : st) {
        std::string key = wanted;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = cache.find(key);
        benchmark::DoNotOptimize(it->second);
    }
    st.SetItemsProcessed(st.iterations());
}

void BM_BundleAssetRead(benchmark::State& st) {
    engine::SetUpEngine();
    // Named apart from the fixture's bundle, which may still be loaded in this process.
    const auto built = Sample("read.orbit3d");
    for (auto _ : st) {
        // Opening, reading and unloading all fall within the iteration, so no asset cached by an
        // earlier one can answer the read. The bytes are in memory, which keeps the disk out of
        // the figure.
        auto bundle = engine::AssetBundle::LoadFromMemory(built.bytes);
        auto text = bundle->LoadAsset<engine::TextAsset>("Item7");
        benchmark::DoNotOptimize(text->bytes().data());
        // Comes after the last use of the text, as unloading with true takes the loaded assets
        // along.
        bundle->Unload(true);
    }
    st.SetItemsProcessed(st.iterations());
}

// The same work by hand: a built bundle is itself a zip archive, so libzip can open its bytes
// directly. The entry needs its full name here, Item7.json, where the bundle is asked for Item7.
void BM_LibzipRead(benchmark::State& st) {
    const auto built = Sample("read.orbit3d");
    for (auto _ : st) {
        zip_error_t ze;
        zip_error_init(&ze);
        // The 0 tells libzip not to free the buffer, which built still owns and the next iteration
        // reads again.
        zip_source_t* src = zip_source_buffer_create(built.bytes.data(), built.bytes.size(), 0, &ze);
        zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &ze);
        zip_stat_t stat;
        zip_stat(za, "Item7.json", 0, &stat);
        // The size in the stat is the uncompressed one, 2048 here, so one read fills the buffer.
        std::vector<std::uint8_t> out(stat.size);
        zip_file_t* f = zip_fopen(za, "Item7.json", 0);
        zip_fread(f, out.data(), out.size());
        zip_fclose(f);
        // Closes the archive without writing anything and frees the source that the open took
        // over.
        zip_discard(za);
        benchmark::DoNotOptimize(out.data());
    }
    st.SetItemsProcessed(st.iterations());
}

BENCHMARK(BM_CachedLoadBundleAssetAsync);
BENCHMARK(BM_HashMapLookup);
BENCHMARK(BM_BundleAssetRead);
BENCHMARK(BM_LibzipRead);

}  // namespace

// Written out rather than taken from the library's macro, so that the reporter which remembers the
// times can be passed in.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions exactly, and a pair prints nothing if a filter
    // left one of them out. A ratio of 1.50 means the first took half as long again as its
    // baseline.
    reporter.PrintRatio("BM_CachedLoadBundleAssetAsync", "BM_HashMapLookup");
    reporter.PrintRatio("BM_BundleAssetRead", "BM_LibzipRead");
    benchmark::Shutdown();
    return 0;
}
