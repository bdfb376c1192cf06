#pragma once
// The publisher account sign-up screen: one signed request with the typed account and password;
// the service's error message is shown, a success signs the new account in through the live
// sign-in screen and closes this one.
#include <string>

#include "base/Xml.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace BrightArcade {

struct Fetched;

class Register : public engine::Behaviour {
public:
    // ---- set in the screen's template
    engine::Ref<engine::InputField> UserInput;
    engine::Ref<engine::InputField> PasswordInput;
    engine::Ref<engine::Button> BtnClause;
    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> SignUpBtn;
    engine::Ref<engine::GameObject> Worning;

    // ---- state of the screen
    // The last attempt's address and signature (never logged: they carry the password digest).
    std::string requestUrl;
    std::string accountText;
    std::string passwordText;
    std::string signature;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Clause();
    void Back();
    // Sends the sign-up request for the fields' texts; nothing without the SDK's app key and token.
    void SignUp();
    // The reply step of one finished request.
    void OnReply(const std::string& reply);

    // The text an attempt signs for that account, password and clock.
    static std::string SignedText(const std::string& account, const std::string& password, const std::string& ticks);

private:
    engine::Routine RequestRoutine(std::string url);
};

}  // namespace BrightArcade
