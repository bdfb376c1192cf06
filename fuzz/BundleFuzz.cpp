// Bundle files as the resource server sends them (`AssetBundle::LoadFromMemory`): the archive and
// its "bundle.json", then every asset in it through its kind's reader (object templates, scenes,
// pictures, materials, sounds, animation clips and controllers, manifests, data assets, texts),
// with each loaded object template instantiated. Input: a first byte whose low bit picks raw
// archive bytes (0) or files made into a well-formed archive (1), so that the readers behind the
// archive are reached too. A refused bundle gives none; a loaded one finds every asset name it lists,
// loads without an escaping exception, reports damage once when an entry fails its checksum, and
// after its unload no bundle is left loaded.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"

namespace {

// One path per kind the readers know, so a made archive holds what a real one may.
constexpr const char* kPaths[] = {
    "a.prefab.json", "b.scene.json", "c.png",       "d.mat.json", "e.wav", "f.anim.json",
    "g.controller.json", "h.manifest.json", "i.asset.json", "j.txt", "k.jpg",
};

std::vector<std::uint8_t> MadeArchive(FuzzedDataProvider& in) {
    std::vector<engine::BundleBuilder::File> files;
    const int count = in.ConsumeIntegralInRange<int>(1, 4);
    for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        const std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPaths) - 1);
        const std::string text = in.ConsumeRandomLengthString(in.remaining_bytes());
        files.push_back({std::string(kPaths[pick]), std::vector<std::uint8_t>(text.begin(), text.end()),
                         pick == 10 ? "texture" : ""});
    }
    try {
        return engine::BundleBuilder::BuildFromFiles(std::move(files), {"fuzz.orbit3d", "", {}}).bytes;
    } catch (const engine::BundleBuildError&) {
        return {};  // two files of one path, or scenes beside other assets
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static engine::LogCapture quiet;
    quiet.Clear();
    std::vector<std::uint8_t> bytes;
    if ((data[0] & 1) == 0) {
        bytes.assign(data + 1, data + size);
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        bytes = MadeArchive(in);
        if (bytes.empty()) return 0;
    }

    static int damageReports = 0;
    static const base::EventHandle watching =
        engine::AssetBundle::damageFound().Subscribe([](const std::string&) { ++damageReports; });
    (void)watching;
    damageReports = 0;
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes));
    if (!bundle) {
        FUZZ_CHECK(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
        return 0;
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        FUZZ_CHECK(bundle->Contains(name));
        bundle->LoadAsset(name);
    }
    std::vector<engine::GameObject*> copies;
    for (const auto& object : bundle->LoadAllAssets()) {
        if (auto* go = dynamic_cast<engine::GameObject*>(object.get())) copies.push_back(engine::Object::Instantiate(go));
    }
    for (const std::string& path : bundle->GetAllScenePaths()) bundle->FindScene(path);
    // An entry that fails its checksum marks the bundle damaged and is announced once, however
    // often it is read again.
    FUZZ_CHECK(damageReports == (bundle->damaged() ? 1 : 0));
    for (auto* copy : copies) engine::Object::DestroyImmediate(copy);
    bundle->Unload(true);
    FUZZ_CHECK(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    return 0;
}
