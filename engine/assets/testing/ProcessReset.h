#pragma once
// The loaded bundles and the assets nothing holds, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetStore.h"

namespace enginetest {
inline const bool k_engine_assets_reset = OnEachTestEnd("engine/assets", [] {
    engine::AssetBundle::UnloadAllAssetBundles(true);
    // The objects first: an instance holds the assets of its template.
    engine::ResetEngineForTest();
    engine::AssetStore::ResetForTests();
});
}  // namespace enginetest
