#pragma once
// The sample screen of the connector: sign-in, a sample payment and the rating calls on three
// buttons, and a hint shown while an account is signed in.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace BrightArcade {

class Example : public engine::Behaviour {
public:
    static constexpr const char* kGoodsKey = "sample.goods.60";
    static constexpr const char* kStoreProductId = "SAMPLEPRODUCT60";
    static constexpr const char* kComment = "sample purchase";
    static constexpr const char* kCallbackId = "3f2b8c1e-6d4a-4f7e-9b1a-2c5d8e0f4a67";

    engine::Ref<engine::Button> SignInBtn;
    engine::Ref<engine::Button> PayBtn;
    engine::Ref<engine::Button> RatingBtn;
    engine::Ref<engine::Text> Hint;
    engine::Ref<engine::Text> Text;
    bool isMsPay = false;

    void Start() override;
    void Update() override;

    void SignIn();
    void Pay();
    void Rating();
};

}  // namespace BrightArcade
