// The whole hot update over loopback against curl: 1,000 bundles (4 KiB to 1 MiB, mixed) served
// by the in-process HTTP server; ours is the bundle-load manager's start-up in a server-new case
// with unpaced frames (file-list check, difference, ten downloads at a time, MD5 checks of each
// bundle, verification records, promotion), the floor `curl --parallel --parallel-max 10`
// fetching the same 1,000 files from the same server. Prints the wall-time ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Files.h"
#include "bench/BundleSizes.h"
#include "bench/RatioReporter.h"
#include "core/DebugLog.h"
#include "core/MD5Job.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "resources/ResourceHooks.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/BundleLoadManager.h"
#include "update/HttpDownloader.h"
#include "update/ResourceUpdateModule.h"
#include "update/UpdateInstall.h"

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

// 1,000 bundles of one asset each, sizes spread evenly on a log scale from 4 KiB to 1 MiB, with
// their manifest and the server's file list.
void BuildServer() {
    Setup& s = S();
    std::string folder = "orbit-hot-update-bench-";
    folder += std::to_string(::getpid());
    s.root = std::filesystem::temp_directory_path() / folder;
    s.served = s.root / "served";
    std::filesystem::create_directories(s.served / "Android");
    bench::BundleBytes random;
    std::vector<engine::BuiltBundle> built;
    FileListTable list;
    for (int i = 0; i < kBundles; ++i) {
        std::vector<std::uint8_t> payload(random.NextSize());
        for (auto& b : payload) b = static_cast<std::uint8_t>(random.Next());
        std::string name = std::to_string(1000 + i);
        name.insert(0, 1, 'b');
        name += ".orbit3d";
        built.push_back(engine::BundleBuilder::BuildFromFiles({{"f.bytes", std::move(payload), ""}}, {name, "", {}}));
        engine::BundleBuilder::Write(built.back(), s.served / "Android");
        const std::string file = (s.served / "Android" / name).string();
        AssetBundleMD5 record;
        record.name = name;
        record.size = static_cast<std::int64_t>(std::filesystem::file_size(file));
        record.MD5 = MD5Job::Md5Sum(base::ReadAllText(file));
        s.bytes += static_cast<std::uint64_t>(record.size);
        list.emplace_back(name, record);
        s.names.push_back(name);
    }
    engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), s.served / "Android");
    const std::string text = WriteFileListText(list);
    base::WriteAllText(s.served / "Android/FileList.json", text);
    base::WriteAllText(s.served / "Android/FileList.json.md5", MD5Job::Md5Sum(text) + "\n");
    s.server = std::make_unique<devserver::HttpTestServer>(s.served, "/res");
}

// A fresh device: an empty cache, nothing loaded, the update module on its object with the
// server's address and a server-new case (the list is checked and every bundle is new).
void FreshDevice() {
    Setup& s = S();
    engine::SetUpEngine();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    std::filesystem::remove_all(s.root / "user");
    std::filesystem::create_directories(s.root / "package" / "Android");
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
}

// Steps unpaced frames (short ones, so the downloader's no-progress limit of scaled time stays
// far away) until the bundle system is up.
bool RunHotUpdate() {
    bool done = false;
    BundleLoadManager::GetInst()->ABLoadMgrInit([&done] { done = true; });
    for (long frame = 0; frame < 50'000'000 && !done; ++frame) engine::Runtime::Instance().Step(0.001f);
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
