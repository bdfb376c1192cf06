#pragma once
// The neighbours the bundle loader and the resource facade call but that later subsystems build:
// the launch configuration, the update module and its bundle-load manager, the UI core (UI
// configuration, message box), the battle presentation (its roots and timelines' preload), the device
// tool, the scene scheduler and the panel manager, and the game manager's module lookup. Each is
// a settable stand-in with the behaviour the callers here rely on; the composition root, tests
// and the owning subsystems replace them. resources/README.md lists them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/OrbitActorCtrl.h"
#include "resources/DeviceLevel.h"
#include "runtime/pools/PoolCtrl.h"

namespace engine {
class AssetBundleManifest;
class GameObject;
}
class GameModule;


namespace ResourceHooks {

// ---- launch flow: the client configuration record and the debug configuration
struct ClientConfigValues {
    std::string ReviewUI;
    std::string ReviewArtContent;
    std::int32_t XORKey = 0;  // 0: package bundles are plain files; else its low byte scrambles them
    std::string DESKey;       // empty: package bundle files carry their bundle names
};
extern ClientConfigValues clientConfig;
extern std::function<std::string()> debugConfigType;  // stand-in: ""

// ---- the update module
extern std::function<bool()> updateModuleExists;  // stand-in: true
// The manifest of the location chosen at start-up; stand-in: the cache's, else the package's, else none.
extern std::function<std::shared_ptr<engine::AssetBundleManifest>()> getMainBundleManifest;
// The base folder (ending in "/") a bundle is read from; stand-in: the cache when only the cache
// has the file, else the package.
extern std::function<std::string(const std::string& bundle)> getDataReadPath;
extern std::function<std::string()> spathUrl;  // the package folder + "/"
extern std::function<std::string()> dpathUrl;  // the data path + "assets/"
// Writes a downloaded bundle under the cache's platform folder; stand-in: atomic, names checked.
extern std::function<void(const std::string& bundle, const std::vector<std::uint8_t>& bytes)> saveBytesToFile;
// Stores a downloaded manifest and yields the name it was stored under; stand-in: stores
// nothing and yields "" (the loader then loads the downloaded bytes).
extern std::function<std::string(const std::vector<std::uint8_t>& bytes)> saveNetAssetBundleManifestToCache;
// Checks a downloaded bundle against the verified server list before it is written: an empty
// text accepts it, otherwise the text says why not (the download then counts as failed).
// Stand-in: accepts every bundle.
extern std::function<std::string(const std::string& bundle, const std::vector<std::uint8_t>& bytes)> verifyDownloadedBundle;
// Where a downloaded bundle streams to instead of memory: a file beside its place in the cache,
// and its declared size, past which the download stops with an error. None (the stand-in) keeps
// the bundle in memory for verifyDownloadedBundle and saveBytesToFile.
struct BundleStream {
    std::string file;
    std::uint64_t maxBytes = 0;
};
extern std::function<std::optional<BundleStream>(const std::string& bundle)> bundleStream;
// Takes a bundle streamed into `file`: checks it as verifyDownloadedBundle checks bytes and moves
// it to its place in the cache; "" when taken, else why not (the file is then removed).
// Stand-in: removes the file and refuses.
extern std::function<std::string(const std::string& bundle, const std::string& file)> acceptStreamedBundle;
// A bundle whose file did not read (it did not open, or an entry failed its checksum), already
// taken out of the loader: the update module removes the cached copy and its verification record
// so the bundle is fetched again. True when it is fetched again in this run (the damage heals, so
// the loader logs it as a warning, and the loads that met it wait until the repair answers through
// AssetBundleModule::BundleRepaired). Stand-in: false (the development road has no cache to mend).
extern std::function<bool(const std::string& bundle)> bundleDamaged;
extern std::function<void()> pausePlayLoadingImage;
extern std::function<void(bool)> startPlayLoadingImage;
// The bundle-load manager's start-up: stand-in routine = source URL, Initialize, wait for the
// manifest, PreloadOnStart, callback. Without a manifest in the package and without a resource
// URL there are no bundles and it calls back at once (the development road).
extern std::function<void(std::function<void()>)> abLoadMgrInit;
extern std::string resourceUrl;

// ---- UI core
struct UIConfigRow {
    std::string ABName;
    std::string AssetName;
};
extern std::function<std::optional<UIConfigRow>(int type, int id)> getUIConfig;  // stand-in: none, with an error
extern std::function<void()> loadUIConfig;                                        // stand-in: nothing
// The one-button box; with `unique` a box whose text is already shown is not shown again.
extern std::function<void(const std::string& text, std::function<void()> onOk, bool unique)> showMessageBoxOK;
extern std::function<void()> closeMessageBox;

// The message-box stand-in's state, for tests to read and press.
struct MessageBoxes {
    struct Box {
        std::string text;
        std::function<void()> onOk;
    };
    std::vector<Box> open;
    int shownCount = 0;
    // Runs the OK action of the box on top (the action closes it, as the real box's button does).
    bool PressOK();
};
MessageBoxes& StandInMessageBoxes();

// ---- battle presentation
// The battle roots (battle/BattleRoots) unless a test points them elsewhere.
extern std::function<engine::GameObject*()> actorRoot;
extern std::function<engine::GameObject*()> skillRoot;
// A timeline's own assets; stand-in: nothing (the composition root installs the timeline's PreloadSync).
extern std::function<void(engine::GameObject*)> preloadTimeline;

// ---- device tool
extern std::function<DeviceLevel()> memoryLevel;  // stand-in: Medium

// ---- application core and script host
extern std::function<GameModule*(const std::string& name)> findGameModule;  // stand-in: none
extern std::function<bool()> luaIs64;  // the Lua loader's 64-bit bytecode flag; stand-in: 64-bit build

// ---- scene scheduler and panel manager
extern std::function<bool()> isGCInThisLoading;  // stand-in: false
extern std::function<void()> clearPanels;        // stand-in: counts

// Puts every stand-in back.
void Reset();

}  // namespace ResourceHooks
