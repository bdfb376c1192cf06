#pragma once
// The phone for one test: the device stand-in installed fresh (default profile, every SDK call
// answered with success a frame later) and taken away again at scope end, so no scripted answer
// or pending delivery reaches the next test.
#include "platform/DeviceStandIn.h"

namespace platformtest {

class Phone {
public:
    Phone() {
        device().Reset();
        device().Install();
    }
    ~Phone() {
        device().Reset();
        device().Uninstall();
    }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    static DeviceStandIn& device() { return DeviceStandIn::Instance(); }
};

}  // namespace platformtest
