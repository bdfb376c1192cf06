#pragma once
// A panel transition: the screen frozen at the end of a frame onto a full-screen mask whose
// shader the scripts drive through "_Progress".
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class UI_MaskScreenSwitch_Update : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_ImageMask;
    engine::Ref<engine::Material> m_Material;
    std::shared_ptr<engine::Texture> m_tex;

    void TryPlay(std::function<void()> callback);
    // Both need m_Material and throw, changing nothing, without it.
    void MakeTextureTransparent();
    float Step() const;
    void SetStep(float value);

    static void Register();

private:
    engine::Routine Play(std::function<void()> callback);
    engine::Material& RequireMaterial() const;
};
