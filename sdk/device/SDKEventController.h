#pragma once
// The component on "sdk_receiver" that the device's answers reach as engine messages: each message
// name is one event kind, and the text goes on unchanged to the bridge's decoding. It keeps no
// state and catches nothing: a decoding error ends that one message (the engine logs it).
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "sdk/device/SDKBridge.h"

class SDKEventController : public engine::Component {
public:
    static constexpr std::array<std::pair<std::string_view, SDKEventKind>, 8> kMessages{{
        {"NotifyInitFinish", SDKEventKind::Init},
        {"NotifyLogin", SDKEventKind::Login},
        {"NotifyLogout", SDKEventKind::Logout},
        {"NotifyRelogin", SDKEventKind::Relogin},
        {"NotifyVipInfo", SDKEventKind::VipInfo},
        {"NotifyExitGame", SDKEventKind::ExitGame},
        {"NotifyPayResult", SDKEventKind::Pay},
        {"NotifyCheckReview", SDKEventKind::CheckReview},
    }};

    void Awake() override;
};
