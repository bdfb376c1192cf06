#pragma once

// Test support: small content folders and bundles built from them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"

namespace engine::testing {

// A registered behaviour that counts its lifecycle calls, for templates and scenes.
class Probe : public Behaviour {
public:
    int value = 0;
    int awakes = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

inline void RegisterProbe() {
    RegisterRenderComponents();
    ComponentRegistry::Register<Probe>("Probe").Field("value", &Probe::value);
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    base::CreateDirectories(path.parent_path());
    base::WriteAllText(path, text);
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    base::CreateDirectories(path.parent_path());
    base::WriteAllBytes(path, bytes);
}

// A w×h PNG filled with one colour.
inline std::vector<std::uint8_t> Png(int w, int h, Color32 c = {255, 0, 0, 255}) {
    auto t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
    t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w * h), c));
    return t->EncodeToPNG();
}

// A mono 16-bit PCM file of `samples` silent frames at 8000 Hz.
inline std::vector<std::uint8_t> Wav(int samples) {
    std::string b;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](std::uint16_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8); };
    b += "RIFF"; u32(36 + samples * 2); b += "WAVE";
    b += "fmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    b += "data"; u32(samples * 2);
    b.append(static_cast<std::size_t>(samples) * 2, '\0');
    return {b.begin(), b.end()};
}

}  // namespace engine::testing
