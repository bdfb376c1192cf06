#pragma once
// The device stand-ins for one test, installed fresh and taken away again at scope end, so no
// scripted answer, pending delivery or recorded call reaches the next test. The phone: default
// profile, every SDK call answered with success a frame later.
#include "platform/DeviceStandIn.h"
#include "platform/PushStandIn.h"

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

// The device's push client for one test, registered fresh with the Java bridge and taken away at
// scope end.
class PushClient {
public:
    PushClient() {
        PushDeviceClass::Instance().Reset();
        PushDeviceClass::Instance().Install();
    }
    ~PushClient() {
        PushDeviceClass::Instance().Uninstall();
        PushDeviceClass::Instance().Reset();
    }
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    static PushDeviceObject& device() { return PushDeviceClass::Instance().object(); }
};

}  // namespace platformtest
