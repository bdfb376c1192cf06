// The whole hot update over loopback against curl: 1,000 bundles (4 KiB to 1 MiB, mixed) served
// by the in-process HTTP server; ours is the bundle-load manager's start-up in a server-new case,
// on a device with a complete package (the bundle tool's), with unpaced frames (file-list check,
// difference, ten downloads at a time, MD5 checks of each bundle, verification records,
// promotion, preloads), the floor `curl --parallel --parallel-max 10` fetching the same 1,000
// files from the same server. Prints the wall-time ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"
#include "bench/BundleSizes.h"
#include "bench/RatioReporter.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "resources/ResourceHooks.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/BundleLoadManager.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"
#include "update/VerifyListWriter.h"

namespace {

constexpr int kBundles = 1000;

struct Setup {
    std::filesystem::path root;
    std::filesystem::path served;
    std::unique_ptr<devserver::HttpTestServer> server;
    std::vector<std::string> names;
    std::uint64_t bytes = 0;
};

Setup& S() {
    static Setup s;
    return s;
}

class Host : public engine::Behaviour {};

// The package a device ships and the server's newer build, both made by the bundle tool: the
// package holds what the loader's start-up preloads (the resident bundles, the template
// dictionary) with its manifest and lists; the server's build holds the same bundles and 1,000
// more of one asset each, sizes spread evenly on a log scale from 4 KiB to 1 MiB.
void BuildServer() {
    Setup& s = S();
    std::string folder = "orbit-hot-update-bench-";
    folder += std::to_string(::getpid());
    s.root = std::filesystem::temp_directory_path() / folder;
    s.served = s.root / "served";
    const auto shipped = s.root / "content-shipped";
    const auto newer = s.root / "content-newer";
    std::filesystem::create_directories(shipped);
    orbit_bundle::PackageOptions package;
    package.content = shipped;
    package.out = s.root / "built-shipped";
    package.package = s.root / "package";
    orbit_bundle::BuildPackage(package);

    bench::BundleBytes random;
    nlohmann::json listed = nlohmann::json::array();
    for (int i = 0; i < kBundles; ++i) {
        std::string name = std::to_string(1000 + i);
        name.insert(0, 1, 'b');
        const auto dir = newer / "Bundles" / name;
        std::filesystem::create_directories(dir);
        std::vector<std::uint8_t> payload(random.NextSize());
        for (auto& b : payload) b = static_cast<std::uint8_t>(random.Next());
        base::WriteAllBytes(dir / "f.bytes", payload);
        std::string source = "Bundles/";
        source += name;
        name += ".orbit3d";
        listed.push_back({{"name", name}, {"folder", source}});
        s.names.push_back(name);
    }
    base::WriteAllText(newer / "bundles.json", nlohmann::json{{"bundles", listed}}.dump());
    orbit_bundle::PackageOptions server;
    server.content = newer;
    server.out = s.served;
    orbit_bundle::BuildPackage(server);
    for (const auto& name : s.names) s.bytes += std::filesystem::file_size(s.served / "Android" / name);
    s.server = std::make_unique<devserver::HttpTestServer>(s.served, "/res");
}

// A fresh device: an empty cache, nothing loaded, the update module on its object with the
// server's address and a server-new case (the list is checked and every bundle is new).
void FreshDevice() {
    Setup& s = S();
    engine::SetUpEngine();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    std::filesystem::remove_all(s.root / "user");
    engine::Application::ConfigurePaths((s.root / "package").string(), (s.root / "user").string());
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::PlayerPrefs::DeleteAll();
    ResourceUpdateModule::ResetForTests();
    BundleLoadManager::ResetForTests();
    CacheStream::Clear();
    ResourceUpdateModule::SetPlatformFolder("Android");
    InstallUpdate();
    WrenGame::Network::InstallBundleDownloader();
    ResourceHooks::saveBytesToFile = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ResourceUpdateModule::SaveBytesToFile(name, bytes);
    };
    auto& m = ResourceUpdateModule::GetInst();
    m.Host = engine::GameObject::Create("ResourceUpdate")->AddComponent<Host>();
    std::string url = s.server->BaseUrl();
    if (url.ends_with("/")) url.pop_back();
    m.Url = url;
    m.SetClientVersionType(ClientVersionNewType::ServerNew_SPath);
    // What the update screen's start reads: the shipped list (and no verification list yet).
    m.ReadFileListJsonVerify();
}

// Steps unpaced frames, each as long as it really took (the downloader's no-progress limit counts
// game time, and a frame far shorter than itself would let a reply that waits for a busy server
// thread run out of it), until the bundle system is up.
bool RunHotUpdate() {
    bool done = false;
    BundleLoadManager::GetInst()->ABLoadMgrInit([&done] { done = true; });
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; frame < 50'000'000 && !done; ++frame) {
        const auto now = std::chrono::steady_clock::now();
        engine::Runtime::Instance().Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    // Until the last records are on the disk, with the bundles they stand for.
    VerifyListWriter::Instance().Drain();
    return done;
}

void BM_HotUpdate(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        FreshDevice();
        S().server->ClearLog();
        st.ResumeTiming();
        if (!RunHotUpdate()) {
            st.SkipWithError("the hot update did not finish");
            break;
        }
        st.PauseTiming();
        int fetched = 0;
        for (const auto& r : S().server->Log()) fetched += r.path.ends_with(".orbit3d") && r.path != "/res/Android/Android";
        if (fetched != kBundles) {
            st.SkipWithError("not every bundle was fetched once");
            break;
        }
        st.ResumeTiming();
    }
}

void BM_CurlParallel(benchmark::State& st) {
    const Setup& s = S();
    const auto out = s.root / "curl";
    const auto config = s.root / "curl.cfg";
    {
        std::ofstream cfg(config);
        for (const auto& name : s.names) cfg << "url = \"" << s.server->Url("Android/" + name) << "\"\noutput = \"" << (out / name).string() << "\"\n";
    }
    const std::string command = "curl --silent --show-error --no-progress-meter --fail --parallel --parallel-max 10 -K '" + config.string() + "'";
    for (auto _ : st) {
        st.PauseTiming();
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        st.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            st.SkipWithError("curl failed");
            break;
        }
    }
}

BENCHMARK(BM_HotUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::SetUpEngine();
    DebugLog::SetEnableState(false, false);
    BuildServer();
    std::printf("%d bundles, %.1f MiB over loopback\n", kBundles, static_cast<double>(S().bytes) / 1048576.0);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto r = reporter.RealRatio("BM_HotUpdate", "BM_CurlParallel"))
        std::printf("hot update / curl --parallel-max 10 = %.2f (wall time)\n", *r);
    S().server->Release();
    S().server.reset();
    std::error_code ec;
    std::filesystem::remove_all(S().root, ec);
    return 0;
}
