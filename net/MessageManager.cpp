/*
 * Builds the message handlers from a replaceable list of factories and passes each one to
 * PacketHandlerFactory, with the list read at the moment OnStart runs.
 */
#include "net/MessageManager.h"

#include "net/ProtoSerializer.h"
#include "net/ServerTime.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace WrenGame::Network {

PacketHandlerServerTimeSync::PacketHandlerServerTimeSync() : PacketHandler(Packet::SERVERTIME_SYNC) {}

void PacketHandlerServerTimeSync::OnMessage(std::span<const std::uint8_t> body) {
    auto sync = ProtoSerializer::Deserialize<Packet::ServerTimeSync>(body);
    // A body that does not parse leaves ServerTime as it was.
    if (!sync) return;
    ServerTime::Init(static_cast<double>(sync->time()), static_cast<double>(sync->local_time()));
}

PacketHandlerClientPingRep::PacketHandlerClientPingRep() : PacketHandler(Packet::CLIENT_PING) {}

}  // namespace WrenGame::Network

std::shared_ptr<MessageManager> MessageManager::Instance() {
    static auto instance = std::make_shared<MessageManager>();
    return instance;
}

// Returned by reference, so a caller can replace the content; that has to happen before OnStart,
// which does not look at the list again.
std::vector<MessageManager::HandlerFactory>& MessageManager::HandlerList() {
    using namespace WrenGame::Network;
    // Positions 4 and 12 of the full table; the messages subsystem replaces the list as a whole.
    static std::vector<HandlerFactory> list = {
        [] { return std::make_unique<PacketHandlerServerTimeSync>(); },
        [] { return std::make_unique<PacketHandlerClientPingRep>(); },
    };
    return list;
}

void MessageManager::OnStart() {
    // Handlers are adopted in list order. Calling an empty std::function would throw, so empty
    // entries are passed over.
    for (const auto& make : HandlerList())
        if (make) WrenGame::Network::PacketHandlerFactory::Adopt(make());
}
