#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// 32 layers by number; the names are settings (defaults "Default"=0, "TransparentFX"=1,
// "Ignore Raycast"=2, "Water"=4, "UI"=5).
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
