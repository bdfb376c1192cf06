#pragma once
// The publisher sign-in screen of the store edition. It signs the player in and out with the
// publisher's account service, remembers the account in the preference store, switches every
// frame between its signed-out and signed-in views, opens the guest, sign-up and e-mail binding
// screens as its children and, when the player enters the game, raises the connector's
// enter-game event and closes with all its children. The account leaves this screen only through
// the connector's login-result event.
#include <optional>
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
}
namespace account {
using BrightArcade::Fetched;
}

class SignInControl : public engine::Behaviour {
public:
    // ---- set in the screen's template
    engine::Ref<engine::InputField> UserInput;
    engine::Ref<engine::InputField> PasswordInput;
    engine::Ref<engine::Button> LoginBtn;
    engine::Ref<engine::Button> RegisterBtn;
    engine::Ref<engine::Button> GuestBtn;
    engine::Ref<engine::Button> SwitchBtn;
    engine::Ref<engine::Button> EnterBtn;
    engine::Ref<engine::Button> ExitBtn;
    engine::Ref<engine::Button> BindEmailBtn;
    engine::Ref<engine::Button> ForgetPasswordBtn;
    engine::Ref<engine::GameObject> Register;      // the sign-up screen's template
    engine::Ref<engine::GameObject> Guest;         // the guest-account screen's template
    engine::Ref<engine::GameObject> BindEmailObj;  // the e-mail binding screen's template
    engine::Ref<engine::GameObject> AlreadyLoggedIn;
    engine::Ref<engine::GameObject> BindHint;
    engine::Ref<engine::GameObject> Worning;

    // ---- state of the screen
    // The address of the next request; empty when the last one could not be built.
    std::string RequestUrl;
    // The text the last sign-in signed, which a later sign-out signs; none before a sign-in.
    std::optional<std::string> SignedQuery;
    std::string AccountName;
    std::string AccountPassword;

    // The sign-in screen that started last.
    static inline engine::Ref<SignInControl> _Instance;
    static SignInControl* Instance() { return _Instance.get(); }
    // Whether the signed-in account has an e-mail address bound.
    static inline bool isEmailBind = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations
    void Login();
    // Remembers the account ("User", and "Password" protected) at once, then sends the signed
    // sign-in. Without the SDK's app key or token nothing is sent (logged).
    void SignInAsync(const std::string& accountName, const std::string& password);
    void SignOutAsync();
    void GuestSignIn();
    void SignUp();
    void BindEmail();
    void RetrievePassword();
    void Clause();
    // Enters the game when the SDK instance is signed in; otherwise nothing.
    void ExitUI();
    void EnterGame();

    // The reply handling of one finished request (the request routine's second half): the
    // classification, its effects, then the error log or the e-mail check.
    void OnReply(const account::Fetched& reply);
    // "1" (signed in), "2" (signed out), the service's message, or "Error".
    std::string ParseReply(const base::XmlDocument& reply);
    void CheckEmailBound(const base::XmlDocument& reply);

    // Back to a fresh process (tests).
    static void ResetClassState();

private:
    engine::Routine RequestRoutine();
    void SetInputs(const std::string& user, const std::string& password);
};
