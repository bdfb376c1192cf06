/*
 * Freezes the screen onto a mask image for a panel transition. TryPlay starts a coroutine that
 * hides the mask, waits for the end of the frame, copies the screen into a texture, shows the mask
 * with it and then calls back. The material found on the way is kept, and the step and
 * transparency methods work on it, so they throw until a grab has been made.
 */
#include "ui/core/UI_MaskScreenSwitch_Update.h"

#include <stdexcept>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace {
constexpr const char* kProgress = "_Progress";
}

void UI_MaskScreenSwitch_Update::TryPlay(std::function<void()> callback) { StartCoroutine(Play(std::move(callback))); }

// The callback is taken by value because it must live in the coroutine across the wait, after
// TryPlay has returned.
engine::Routine UI_MaskScreenSwitch_Update::Play(std::function<void()> callback) {
    // The mask stays out of the picture it freezes.
    if (engine::Image* mask = m_ImageMask.get()) mask->gameObject()->SetActive(false);
    co_await engine::WaitForEndOfFrame{};
    // Looked up again, since the mask may have been destroyed during the wait.
    if (engine::Image* mask = m_ImageMask.get()) {
        m_Material = mask->material();
        const int w = engine::Screen::width();
        const int h = engine::Screen::height();
        auto grab = engine::Texture2D::Create(w, h, engine::TextureFormat::RGB24, false);
        grab->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        grab->Apply();
        // Keeps the texture alive for as long as the mask shows it, as the material is given only
        // a plain pointer.
        m_tex = grab;
        if (engine::Material* material = m_Material.get()) material->SetMainTexture(grab.get());
        mask->gameObject()->SetActive(true);
    }
    // Without its mask the template still hands control back.
    if (callback) callback();
}

engine::Material& UI_MaskScreenSwitch_Update::RequireMaterial() const {
    engine::Material* material = m_Material.get();
    if (material == nullptr) throw std::runtime_error("UI_MaskScreenSwitch_Update: no material yet (TryPlay first)");
    return *material;
}

void UI_MaskScreenSwitch_Update::MakeTextureTransparent() {
    engine::Material& material = RequireMaterial();
    // A single pixel with alpha 0 stands in for the frozen picture over the whole mask, and the
    // screen-sized texture is no longer held here.
    auto clear = engine::Texture2D::Create(1, 1);
    clear->SetPixel(0, 0, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    clear->Apply();
    m_tex = clear;
    material.SetMainTexture(clear.get());
    material.SetFloat(kProgress, 0.0f);
}

float UI_MaskScreenSwitch_Update::Step() const { return RequireMaterial().GetFloat(kProgress); }

void UI_MaskScreenSwitch_Update::SetStep(float value) { RequireMaterial().SetFloat(kProgress, value); }

void UI_MaskScreenSwitch_Update::Register() {
    engine::ComponentRegistry::Register<UI_MaskScreenSwitch_Update>("UI_MaskScreenSwitch_Update")
        .Field("m_ImageMask", &UI_MaskScreenSwitch_Update::m_ImageMask);
}
