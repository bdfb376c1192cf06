#pragma once
// Marks the isle's tag points for the editor: each child of the component's object is a tag at
// its local position, its level written after an "@" in its name. There is no editor here, so
// the component gives what its drawing shows (the tags, their colours) instead of drawing it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

struct IsleTag {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t level = 0;
};

class IsleDrawGizmosView : public engine::Behaviour {
public:
    // One sphere of the editor drawing.
    struct Sphere {
        engine::Vector3 center;
        float radius = 1.0f;
        engine::Color color;
    };

    void Awake() override;

    // Once, while the application plays.
    void CreateTags();
    void DrawTag(float x, float y, float z, std::int32_t level);
    static std::int32_t ParseTagLevel(std::string_view name);
    // 3 blue, 2 yellow, 1 red, any other green.
    static engine::Color TagColor(std::int32_t level);
    // The drawing: a solid sphere of radius 1 per tag at its position taken as a world position.
    std::vector<Sphere> DrawGizmos() const;

    const std::vector<IsleTag>& Tags() const { return m_tags; }

    engine::Ref<engine::Transform> m_root;
    bool m_tagsCreated = false;

private:
    std::vector<IsleTag> m_tags;
};
