#pragma once
// Registers the publisher account screens (SignInControl, GuestControl, BindEmail) with their
// template fields, so their templates load and copy.
namespace account {

void RegisterAccountScreens();

}  // namespace account
