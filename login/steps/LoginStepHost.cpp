/*
 * Holds the one host pointer in a function-local static, so registering works even during static
 * initialisation; Current may return null where Host throws.
 */
#include "login/steps/LoginStepHost.h"

#include <stdexcept>

namespace {
LoginStepHost*& Registered() {
    static LoginStepHost* host = nullptr;
    return host;
}
}  // namespace

LoginStepHost* LoginStepHost::Current() { return Registered(); }

LoginStepHost& LoginStepHost::Host() {
    if (Registered() == nullptr) throw std::logic_error("login step run without a login manager");
    return *Registered();
}

void LoginStepHost::SetCurrent(LoginStepHost* host) { Registered() = host; }
