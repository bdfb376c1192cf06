#pragma once
// The publisher guest-account screen, a child of the sign-in screen. It asks the account service
// for a new account, shows it, registers it and, when the player continues, signs in with it:
// the login result goes out through the connector's event and the screen closes, leaving the
// sign-in screen in its signed-in view.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

namespace BrightArcade {
struct Fetched;
}
namespace account {
using BrightArcade::Fetched;
}

class GuestControl : public engine::Behaviour {
public:
    // ---- set in the screen's template
    engine::Ref<engine::InputField> UserInput;      // shows the generated account name
    engine::Ref<engine::InputField> PasswordInput;  // shows the generated password
    engine::Ref<engine::Button> GuestContinueBtn;
    engine::Ref<engine::Button> BackBtn;
    engine::Ref<engine::Button> BackToLogin;
    engine::Ref<engine::Button> ExitBtn;
    engine::Ref<engine::GameObject> Worning;

    // ---- state of the screen
    std::string AccountName;
    std::string AccountPassword;
    // 1 once the service answered the registration of the generated account with a user.
    std::int32_t GuestReady = 0;
    std::string RequestUrl;
    std::optional<std::string> SignedQuery;
    std::string ReplyUserId;
    std::string ReplyToken;

    void Start() override;

    // ---- operations
    void GuestContinue();
    void BackSignIn();
    void ExitUI();
    // The signed sign-in with the generated account; it writes no preference itself.
    void SignInAsync(const std::string& accountName, const std::string& password);
    void SignOutAsync();
    // Registers the generated account.
    void SignUpAsync(const std::string& accountName, const std::string& password);

    // The reply handling of the new-account request and of the shared request routine
    // (registration, sign-in, sign-out).
    void OnNewAccountReply(const account::Fetched& reply);
    void OnRequestReply(const account::Fetched& reply);

private:
    engine::Routine GetNewAccountRoutine();
    engine::Routine RequestRoutine();
    void Send(std::optional<std::string> url);
    void SetInputs(const std::string& user, const std::string& password);
};
