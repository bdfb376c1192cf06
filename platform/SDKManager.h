#pragma once
// The SDK front end's channel numbers. The device layer reports the channel id; headless it is
// set by the runner or a test (-1: not reported).
#include <cstdint>

class SDKManager {
public:
    static SDKManager& Instance();
    // The SDK channel id, the unset -1 reported as 0.
    static std::int32_t ChannelId();
    static void SetChannelId(std::int32_t id);
    // ChannelId + 280000: the channel number groups and per-channel switches are listed under.
    std::int32_t GetGroupChannel() const { return ChannelId() + 280000; }
    // Starts the platform SDK: the core's SDK front end (login state cleared) and its analytics.
    void Init();
};
