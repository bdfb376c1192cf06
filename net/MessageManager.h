#pragma once
// The game module that constructs every message handler once, when the game manager starts its
// modules. The handlers come from one ordered list: the transport's own (server-time sync and
// the ping reply) until the messages subsystem installs the whole table.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameModule.h"
#include "net/PacketHandler.h"

class MessageManager : public GameModule {
public:
    using HandlerFactory = std::function<std::unique_ptr<WrenGame::Network::PacketHandler>()>;

    static std::shared_ptr<MessageManager> Instance();
    // The handlers OnStart constructs, in order.
    static std::vector<HandlerFactory>& HandlerList();

    void OnStart() override;
};

namespace WrenGame::Network {

// Message 19: passes both clocks to ServerTime.
class PacketHandlerServerTimeSync : public PacketHandler {
public:
    PacketHandlerServerTimeSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 1, the server's answer to a ping: the heartbeat already counted it as traffic.
class PacketHandlerClientPingRep : public PacketHandler {
public:
    PacketHandlerClientPingRep();
    void OnMessage(std::span<const std::uint8_t>) override {}
};

}  // namespace WrenGame::Network
