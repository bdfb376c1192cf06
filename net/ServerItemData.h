#pragma once
// One game server as the login screen's server pages list it: number, display name, state code,
// as the downloaded server list gave them (nothing is checked or changed).
#include <cstdint>
#include <string>
#include <utility>

class ServerItemData {
public:
    ServerItemData(std::int32_t serverId, std::string serverName, std::int32_t serverState)
        : serverId_(serverId), serverName_(std::move(serverName)), serverState_(serverState) {}

    std::int32_t serverId() const { return serverId_; }
    const std::string& serverName() const { return serverName_; }
    std::int32_t serverState() const { return serverState_; }

private:
    std::int32_t serverId_;
    std::string serverName_;
    std::int32_t serverState_;
};
