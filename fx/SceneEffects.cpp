#include "fx/SceneEffects.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "fx/CurrentInstance.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

std::function<std::shared_ptr<engine::Material>(std::string_view)>& AddGUIOverlayShader::MaterialLoader() {
    static std::function<std::shared_ptr<engine::Material>(std::string_view)> loader =
        [](std::string_view path) { return engine::Resources::Load<engine::Material>(path); };
    return loader;
}

void AddGUIOverlayShader::Start() {
    if (!material_ && MaterialLoader()) material_ = MaterialLoader()(kMaterialPath);
    if (!material_) return;  // without the material the graphics keep theirs
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetMaterial(material_.get());
}

void GameTownShaderControl::Awake() { CurrentInstance<GameTownShaderControl>::Set(this); }
void GameTownShaderControl::OnDestroy() { CurrentInstance<GameTownShaderControl>::Clear(this); }
GameTownShaderControl* GameTownShaderControl::GetInst() { return CurrentInstance<GameTownShaderControl>::Get(); }
