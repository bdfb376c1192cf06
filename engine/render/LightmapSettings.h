/*
 * Holds one process-wide list of lightmaps and a mode, which persist until they are set again or
 * reset.
 */
#pragma once
// The scene's baked lightmaps as a record: what the renderer would sample (one set per process).
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
};

class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps() { return Lightmaps(); }
    // Replaces the contents of the same vector, so references to its old elements become invalid.
    static void SetLightmaps(std::vector<LightmapData> maps) { Lightmaps() = std::move(maps); }
    static LightmapsMode lightmapsMode() { return Mode(); }
    static void SetLightmapsMode(LightmapsMode mode) { Mode() = mode; }
    // Clearing releases this list's shares; textures held elsewhere survive.
    static void Reset() {
        Lightmaps().clear();
        Mode() = LightmapsMode::NonDirectional;
    }

private:
    // A function-local static is built on first use, so static initialisers elsewhere can call it.
    static std::vector<LightmapData>& Lightmaps() {
        static std::vector<LightmapData> maps;
        return maps;
    }
    static LightmapsMode& Mode() {
        static LightmapsMode mode = LightmapsMode::NonDirectional;
        return mode;
    }
};

}  // namespace engine
