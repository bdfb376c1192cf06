#pragma once
// Handlers of the login road: the login and token login replies, the readiness notice, the
// logout notice and the queue place. Each decodes its body and hands the fields to the login
// manager, the player and the SDK front end; a body that does not decode changes nothing (the
// readiness notice still releases the game entry).
#include "net/PacketHandler.h"

namespace WrenGame::Network {

// Message 4.
class PacketHandlerLoginRep : public PacketHandler {
public:
    PacketHandlerLoginRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 6.
class PacketHandlerTokenLoginRep : public PacketHandler {
public:
    PacketHandlerTokenLoginRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 20.
class PacketHandlerGameReadyNtf : public PacketHandler {
public:
    PacketHandlerGameReadyNtf();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 16.
class PacketHandlerLogoutNtf : public PacketHandler {
public:
    PacketHandlerLogoutNtf();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 22.
class PacketHandlerQueueInfoSync : public PacketHandler {
public:
    PacketHandlerQueueInfoSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

}  // namespace WrenGame::Network
