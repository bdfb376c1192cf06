#pragma once
// Received messages reach the game's logic through a registry keyed by message id: each handler
// files itself under its id when it is constructed, and the network manager hands every received
// body to Process on the main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace WrenGame::Network {

class PacketHandler {
public:
    explicit PacketHandler(std::uint16_t id);
    virtual ~PacketHandler();
    PacketHandler(const PacketHandler&) = delete;
    PacketHandler& operator=(const PacketHandler&) = delete;

    std::uint16_t id() const { return id_; }
    virtual void OnMessage(std::span<const std::uint8_t> body) = 0;

private:
    const std::uint16_t id_;
};

class PacketHandlerFactory {
public:
    // A later handler under the same id replaces the earlier one.
    static void Register(PacketHandler* handler);
    static void Process(std::uint16_t id, std::span<const std::uint8_t> body);
    // Keeps a handler alive for the rest of the process (MessageManager's handlers).
    static void Adopt(std::unique_ptr<PacketHandler> handler);
    static PacketHandler* Find(std::uint16_t id);
    static std::vector<std::uint16_t> RegisteredIds();

private:
    friend class PacketHandler;
    static void Forget(PacketHandler* handler);
};

}  // namespace WrenGame::Network
