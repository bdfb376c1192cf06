/*
 * Shows an expression by putting its two textures on the face's material. Start indexes the
 * configured list by type, so SetExpression does nothing before Start has run and doesn't see
 * later edits to the list.
 */
#include "world/dialogue/RoleExpressionCtrl.h"

#include "engine/core/GUI.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {
// Indexed by the enum value for every value below Num, so a new expression needs its name here at
// the same position.
const char* const kTypeNames[] = {"Normal", "Smile"};
}

void RoleExpressionCtrl::Start() {
    expressionMap.clear();
    // Each type is expected once; a repeat keeps the first entry.
    for (const auto& e : expressions) expressionMap.emplace(e.expType, e);
}

void RoleExpressionCtrl::SetExpression(RoleExpressionType type) {
    auto it = expressionMap.find(type);
    if (it == expressionMap.end()) return;
    engine::GameObject* face = faceRoot.get();
    auto* renderer = face ? face->GetComponent<engine::Renderer>() : nullptr;
    // A missing face, renderer or material ends in null here, and neither texture is changed.
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (material == nullptr) return;
    material->SetTexture("_MainTex", it->second.mainTex.get());
    material->SetTexture("_BumpMap", it->second.normalTex.get());
}

void RoleExpressionCtrl::OnGUI() {
    for (int i = 0; i < static_cast<int>(RoleExpressionType::Num); ++i) {
        if (engine::GUILayout::Button(kTypeNames[i])) SetExpression(static_cast<RoleExpressionType>(i));
    }
}
