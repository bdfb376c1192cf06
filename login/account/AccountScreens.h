#pragma once
// Registers the publisher account screens (SignInControl, GuestControl, BindEmail, and the store
// edition's components the sign-in screen opens) with their template fields, so their templates
// load and copy; and puts the sign-in screen behind the core's seam the store SDK reaches it by.
#include <memory>

#include "core/CoreServices.h"

namespace account {

void RegisterAccountScreens();

// The core's IPublisherSignIn over SignInControl: the screen component on an object, or the live
// screen (SignInControl::_Instance).
std::unique_ptr<AppFramework::IPublisherSignIn> MakePublisherSignIn();

}  // namespace account
