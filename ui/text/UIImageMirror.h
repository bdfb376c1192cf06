#pragma once
// Draws a simple image's sprite into half (or a quarter) of its rectangle and a mirrored copy
// into the rest, so a symmetric picture needs only part of its texture.
#include "engine/core/Ref.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"

class UIImageMirror : public engine::BaseMeshEffect {
public:
    enum class MirrorDir { Horizontal = 0, Vertical = 1, Quater = 2 };

    UIImageMirror() = default;

    MirrorDir _direction = MirrorDir::Horizontal;

    void ModifyMesh(engine::VertexHelper& vh) override;
    void SetNativeSize();
    engine::RectTransform* RectTrans();

private:
    engine::Ref<engine::RectTransform> rectTrans_;
};
