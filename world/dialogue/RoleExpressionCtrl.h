#pragma once
// Facial expressions of a character model: swaps the colour and normal-map textures of the face's
// own material, with one debug button per expression.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

class RoleExpressionCtrl : public engine::Behaviour {
public:
    enum class RoleExpressionType : int { Normal = 0, Smile = 1, Num = 2 };

    struct ExpressionData {
        RoleExpressionType expType = RoleExpressionType::Normal;
        std::shared_ptr<engine::Texture> mainTex;
        std::shared_ptr<engine::Texture> normalTex;
    };

    void Start() override;
    void OnGUI() override;
    // A type without an entry changes nothing.
    void SetExpression(RoleExpressionType type);

    engine::Ref<engine::GameObject> faceRoot;
    std::vector<ExpressionData> expressions;

private:
    std::map<RoleExpressionType, ExpressionData> expressionMap;
};
