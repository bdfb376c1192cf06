#pragma once
// Fits the orthographic light camera of the projected shadow around the casters' world bounds.
#include "engine/math/Bounds.h"

namespace engine {
class Camera;
}

namespace Assets::Script::Utils {

class ShadowUtils {
public:
    // Moves the camera to the bounds' centre (backing it off along its forward axis when the box
    // reaches behind it) and sets an orthographic view that just holds the box. A box of no
    // height gets size 1 and aspect 1.
    static void SetLightCamera(const engine::Bounds& bounds, engine::Camera* camera);
};

}  // namespace Assets::Script::Utils
