#pragma once
// The publisher e-mail binding screen, a child of the sign-in screen: the player asks for a
// verification code for an address and submits it; when the service confirms the binding the
// game is entered through the sign-in screen. Replies are compared whole with two texts, every
// frame, whichever request they answered.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

class BindEmail : public engine::Behaviour {
public:
    static constexpr const char* kConfirmed = "{\"stu\":1}";
    static constexpr const char* kRefused = "{\"stu\":3}";

    // ---- set in the screen's template
    engine::Ref<engine::InputField> UserEmail;
    engine::Ref<engine::InputField> CodeInput;
    engine::Ref<engine::Button> GetCodeBtn;
    engine::Ref<engine::Button> BindEmailBtn;
    engine::Ref<engine::Button> BackBtn;
    engine::Ref<engine::Button> ExitBtn;
    engine::Ref<engine::Button> UserAgreementBtn;
    engine::Ref<engine::GameObject> TextError;

    // The body of the last reply to either request; empty after a transport failure.
    std::string LastReply;

    void Start() override;
    void Update() override;

    // ---- operations
    void GetCode();
    void SubmitBinding();
    void UserAgreement();
    void CloseScreen();

private:
    engine::Routine RequestRoutine(std::string url);
};
