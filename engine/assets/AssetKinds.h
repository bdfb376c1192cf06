#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class AssetType;

// What a kind loader gets: one asset file with its name and the bundle entry's options.
struct AssetSource {
    std::string name;  // the object name the asset takes
    std::string path;  // inside the bundle, or under the Resources folder
    std::string kind;
    std::vector<std::uint8_t> bytes;
    nlohmann::json options = nlohmann::json::object();
    // Finds another asset by name or path for references (a material's textures): the same
    // bundle first, then the loaded bundles; null when missing.
    std::function<std::shared_ptr<Object>(std::string_view name, const AssetType* type)> resolve;
};

// Turns the bytes into objects: the main asset first, then sub-assets (a sprite-kind picture gives
// its Texture2D and its Sprite). Empty (with the reason logged) when the bytes do not load.
using AssetLoader = std::function<std::vector<std::shared_ptr<Object>>(const AssetSource&)>;

// Kind name → loader, and file extension → kind, shared by bundles, Resources and the builder.
// Built-in kinds: "text", "template", "manifest", "data" (DataAsset.h); with the render, audio and animation layers:
// "texture", "sprite", "material", "audio", "animation". "scene" files are not loaded as assets.
class AssetKinds {
public:
    // Extensions include the dot (".prefab.json"); the longest match wins.
    static void Register(std::string kind, AssetLoader loader, std::vector<std::string> extensions = {});
    static const AssetLoader* Find(std::string_view kind);
    // The kind of a file by its extension ("" when none fits; "scene" for ".scene.json").
    static std::string KindOfPath(std::string_view path);
    // The file name without folders and without the extension that gave its kind.
    static std::string AssetNameOfPath(std::string_view path);
    // Registers the built-in kinds (and their AssetTypes) if not done yet; every call here does it.
    static void EnsureBuiltins();
    // Runs the kind's loader; unknown kinds are an error (logged, empty result).
    static std::vector<std::shared_ptr<Object>> Load(const AssetSource& source);
};

}  // namespace engine
