/*
 * Gives each test a temporary package and user folder and drives the engine against them. SetUp
 * starts the engine and fixes platform and paths; a test then writes bundles with Package, gets
 * the module from Init and steps Frames to let work progress. The realtime source and the frame
 * steps share now_, so realtime stands still until the test moves it.
 */
#pragma once
// A package folder of built bundles for the loader's tests: bundles and their manifest under
// <package>/Android/, the device paths pointed at it, and frames stepped on a virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"

namespace resources::testing {

struct BundleSpec {
    std::string name;
    std::string variant;
    std::vector<std::string> dependencies;
    std::vector<engine::BundleBuilder::File> files;
};

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class BundleFixture : public engine::EngineTest {
protected:
    void SetUp() override {
        engine::SetUpEngine();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::ConfigurePaths(package().string(), (dir_.path() / "user").string());
        // The lambda reads now_ through the fixture at every query, so it is valid only while the
        // fixture lives.
        engine::Time::SetRealtimeSource([this] { return now_; });
    }

    std::filesystem::path package() const { return dir_.path() / "package"; }
    std::filesystem::path platformFolder() const { return package() / "Android"; }

    // Builds the bundles into the package (scrambled with `xorKey` when not 0) with their manifest.
    std::vector<engine::BuiltBundle> Package(const std::vector<BundleSpec>& specs, bool withManifest = true) {
        std::vector<engine::BuiltBundle> built;
        for (const auto& s : specs) {
            built.push_back(engine::BundleBuilder::BuildFromFiles(s.files, {s.name, s.variant, s.dependencies}));
        }
        // Writing waits until the whole set is built; the manifest is made from that same set, so
        // it covers exactly these bundles.
        for (const auto& b : built) engine::BundleBuilder::Write(b, platformFolder());
        if (withManifest) engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest(built, "Android"), platformFolder());
        return built;
    }

    AssetBundleModule& Init() {
        AssetBundleModule::Initialize();
        return *AssetBundleModule::GetInst();
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the step, so code run in the frame reads that frame's time.
            // Frames(60) advances it by about one second.
            now_ += dt;
            engine::Runtime::Instance().Step(dt);
        }
    }
    // Moves realtime without running a frame; nothing reacts until the next Frames call.
    void AdvanceRealTime(double seconds) { now_ += seconds; }

    base::testing::TempDir dir_;
    double now_ = 0.0;
};

}  // namespace resources::testing
