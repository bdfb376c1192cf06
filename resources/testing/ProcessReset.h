#pragma once
// The bundle module's records, the self-test's loaded bundles, the resource manager's dictionaries and package version, the panels and the stand-ins, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "resources/TestLoadAllAssetBundle.h"
#include "resources/bundles/AssetBundleModule.h"

namespace enginetest {
inline const bool k_resources_reset = OnEachTestEnd("resources", [] {
    AppFramework::PanelManager::Clear();
    if (AssetBundleModule* bundles = AssetBundleModule::GetInst()) bundles->AssetBundleModuleReset();
    AssetBundleModule::LoadedBundles.clear();
    AssetBundleModule::UseContentBundles(nullptr);
    AppFramework::ResourceManager::Reset();
    // The package's version is read once per process; the next test may run on another package.
    AppFramework::ResourceManager::m_sSaveVersion.clear();
    ResourceHooks::Reset();
    TestLoadAllAssetBundle::loadedBundles.clear();
});
}  // namespace enginetest
