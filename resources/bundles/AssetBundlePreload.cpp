// The start-up preload of the bundle loader: the Lua, shader, configuration and sound-effect
// bundles made resident before the scripts start, the template dictionary and the language variant.
#include <array>

#include "data/JsonManager.h"
#include "data/LanguageMgr.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Debug.h"
#include "resources/bundles/AssetBundleModule.h"

namespace {
const std::string kExt = AssetBundleModule::BundleExtension;
}  // namespace

// Loads one bundle as resident with an empty asset name. The asset handed back says nothing about
// success, so that is judged by whether the bundle is registered. The done callback runs after a
// failure too; the waits below depend on this.
void AssetBundleModule::PreloadBundle(const std::string& file, std::function<void(bool)> done) {
    LoadBundleAsset(file, "", LoadedABType::RESIDENT,
                         [this, file, done](const Asset&) {
                             // Unreadable bundles answer too, with nothing registered: count them.
                             const std::string name = RemapVariantName(file);
                             // Looked up by the remapped name, since a bundle with variants is
                             // registered with its ending, for example
                             // "lua_config_string.orbit3d.en".
                             const bool loaded = LoadedBundles.count(name) != 0;
                             if (!loaded) {
                                 preloadFailures_.push_back(file);
                                 LogFinding(Healing(name), "[PreloadOnStart]bundle could not be loaded:" + file);
                             }
                             if (done) done(loaded);
                         },
                         "", nullptr, true, false);
}

// Starts four preloads side by side, each with its own flag, and resumes when all four are set.
// Failures do not stop it: they are summed up in one message and the callback still runs.
engine::Routine AssetBundleModule::PreloadOnStart(std::function<void()> callBack) {
    // Each preload reports its own failures: one run again after a repair starts clean.
    preloadFailures_.clear();
    healing_.clear();
    // Shared ownership keeps the flags alive for callbacks that run on later frames. Each is
    // cleared before its preload starts, because a loaded bundle can answer inside the call.
    auto flags = std::make_shared<std::array<bool, 4>>();
    (*flags)[0] = false;
    StartCoroutine(PreloadLua([flags] { (*flags)[0] = true; }));
    (*flags)[1] = false;
    PreloadShader([flags] { (*flags)[1] = true; });
    (*flags)[2] = false;
    StartCoroutine(PreloadConfig([flags] { (*flags)[2] = true; }));
    (*flags)[3] = false;
    PreloadSE([flags] { (*flags)[3] = true; });
    // Named: the compiler destroys a temporary of a co_await expression twice (the captures too).
    engine::WaitUntil allDone(std::function<bool()>([flags] { return (*flags)[0] && (*flags)[1] && (*flags)[2] && (*flags)[3]; }));
    co_await allDone;
    if (!preloadFailures_.empty()) {
        std::string names;
        bool heal = true;
        for (const auto& n : preloadFailures_) {
            names += (names.empty() ? "" : ",") + n;
            // One failure that is not healing makes the whole summary count as not healing. The
            // list holds requested names, so each is remapped again here.
            heal = heal && Healing(RemapVariantName(n));
        }
        LogFinding(heal, "[PreloadOnStart]" + std::to_string(preloadFailures_.size()) + " bundles could not be loaded:" + names);
    }
    if (callBack) callBack();
}

// Takes the Lua bundles from the manifest and waits until as many have answered as were started,
// failed ones included.
engine::Routine AssetBundleModule::PreloadLua(std::function<void()> callBack) {
    auto counter = std::make_shared<std::pair<int, int>>(0, 0);  // count, max
    if (AssetBundleManifestObject) {
        for (const auto& name : AssetBundleManifestObject->GetAllAssetBundles()) {
            // "lua_64.orbit3d" passes; "lua_config_client.orbit3d" and "shader.orbit3d" do not.
            if (name.find("lua_config") != std::string::npos || name.find("lua") == std::string::npos) continue;
            ++counter->second;
            // The extension is empty because manifest names already carry theirs.
            PreloadBundle(GetABFileName(name, ""), [counter](bool) { ++counter->first; });
        }
    }
    // Without a manifest or Lua bundles this is 0 >= 0, so the wait ends at once.
    engine::WaitUntil allLoaded(std::function<bool()>([counter] { return counter->first >= counter->second; }));
    co_await allLoaded;
    if (callBack) callBack();
}

void AssetBundleModule::PreloadShader(std::function<void()> callBack) {
    PreloadBundle(GetABFileName("shader", kExt), [callBack](bool) {
        if (callBack) callBack();
    });
}

void AssetBundleModule::PreloadSE(std::function<void()> callBack) {
    PreloadBundle(GetABFileName("se", kExt), [callBack](bool) {
        if (callBack) callBack();
    });
}

// Loads the configuration bundles strictly in turn, because the later steps need what the earlier
// ones brought in.
engine::Routine AssetBundleModule::PreloadConfig(std::function<void()> callBack) {
    // Locals at function scope and named waits: the compiler mishandles block-scoped locals that
    // live across a suspension and destroys a temporary of a co_await expression twice.
    static constexpr const char* kFirst[] = {"lua_config_client", "lua_config_normal", "lua_config_proto", "lua_config_ui"};
    std::shared_ptr<bool> done;
    // This predicate is only a starting value; it is replaced before each wait.
    engine::WaitUntil loaded(std::function<bool()>([] { return true; }));
    std::size_t i = 0;
    for (i = 0; i < std::size(kFirst); ++i) {
        // A new flag for each bundle, so an earlier answer cannot end a later wait.
        done = std::make_shared<bool>(false);
        PreloadBundle(GetABFileName(kFirst[i], kExt), [done](bool) { *done = true; });
        loaded = engine::WaitUntil(std::function<bool()>([done] { return *done; }));
        co_await loaded;
    }
    // Reads "client/PrefabDict", so it has to follow the load of "lua_config_client".
    LoadTemplateDict();
    // Must come before the string bundle is requested: the variant set here decides whether its
    // "en" or "cn" form is chosen.
    GetLanguageGameSetting();
    done = std::make_shared<bool>(false);
    PreloadBundle(GetABFileName("lua_config_string", kExt), [done](bool) { *done = true; });
    loaded = engine::WaitUntil(std::function<bool()>([done] { return *done; }));
    co_await loaded;
    if (callBack) callBack();
}

// The map is emptied first, so after missing or unusable text no old entries remain.
void AssetBundleModule::LoadTemplateDict() {
    TemplateDict.clear();
    auto text = LoadConfigString("client/PrefabDict", ".json");
    std::optional<std::map<std::string, std::string>> dict;
    if (text) {
        try {
            // JSON of another shape, such as "[1, 2]", ends in the same error as a missing text.
            dict = JsonManager::Deserialize<std::map<std::string, std::string>>(std::string_view(*text));
        } catch (const std::exception&) {
            dict.reset();
        }
    }
    if (!dict) {
        engine::Debug::LogError("[LoadTemplateDict]client/PrefabDict is missing or no JSON object of texts");
        return;
    }
    TemplateDict = std::move(*dict);
}

void AssetBundleModule::GetLanguageGameSetting() { SetLanguageVariantName(LanguageMgr::Instance().Variant()); }
