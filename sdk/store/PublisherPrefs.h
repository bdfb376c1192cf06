#pragma once
// The remembered publisher sign-in in the preference store, shared by the account screens and the
// connector: "User" (text), "IsSignInSuccess" (integer) and "Password", which is kept only in the
// protected store (sealed at rest). A plain "Password" that an earlier version left in the plain
// store is still read, and goes away when the password is next written or deleted.
#include <string>
#include <string_view>

namespace BrightArcade {

class PublisherPrefs {
public:
    static constexpr const char* kUser = "User";
    static constexpr const char* kPassword = "Password";
    static constexpr const char* kIsSignInSuccess = "IsSignInSuccess";

    static std::string ReadPassword();
    static void WritePassword(std::string_view password);
    static void DeletePassword();
};

}  // namespace BrightArcade
