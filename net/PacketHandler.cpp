/*
 * Keeps a process-wide table from message id to handler and passes each body to the handler found
 * there. Constructing a handler enters it and destroying it takes it out, so the table needs no
 * separate set-up. The table does not own what it points to; ownership is a second list, filled
 * through Adopt.
 */
#include "net/PacketHandler.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/Debug.h"

namespace WrenGame::Network {

namespace {
struct Registry {
    std::unordered_map<std::uint16_t, PacketHandler*> handlers;
    std::vector<std::unique_ptr<PacketHandler>> owned;
};
Registry& TheRegistry() {
    // Built on first use, so a handler constructed during static initialization finds it ready.
    static Registry* registry = new Registry();  // handlers live for the whole process
    return *registry;
}
}  // namespace

// This runs before the derived part exists, so Register may store the pointer but must not call
// OnMessage.
PacketHandler::PacketHandler(std::uint16_t id) : id_(id) { PacketHandlerFactory::Register(this); }
PacketHandler::~PacketHandler() { PacketHandlerFactory::Forget(this); }

void PacketHandlerFactory::Register(PacketHandler* handler) { TheRegistry().handlers[handler->id()] = handler; }

void PacketHandlerFactory::Forget(PacketHandler* handler) {
    // A handler that goes away is never called again.
    auto& handlers = TheRegistry().handlers;
    auto it = handlers.find(handler->id());
    // The pointer is compared because a later handler may hold the id by now; destroying the
    // replaced one must not remove its successor.
    if (it != handlers.end() && it->second == handler) handlers.erase(it);
}

void PacketHandlerFactory::Adopt(std::unique_ptr<PacketHandler> handler) { TheRegistry().owned.push_back(std::move(handler)); }

PacketHandler* PacketHandlerFactory::Find(std::uint16_t id) {
    auto& handlers = TheRegistry().handlers;
    auto it = handlers.find(id);
    return it == handlers.end() ? nullptr : it->second;
}

std::vector<std::uint16_t> PacketHandlerFactory::RegisteredIds() {
    std::vector<std::uint16_t> ids;
    for (const auto& [id, handler] : TheRegistry().handlers) ids.push_back(id);
    // The map has no fixed order, so sorting gives callers a stable list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void PacketHandlerFactory::Process(std::uint16_t id, std::span<const std::uint8_t> body) {
    if (PacketHandler* handler = Find(id)) {
        handler->OnMessage(body);
        return;
    }
    engine::Debug::Log(base::Format("[消息处理]消息未处理，消息ID = {0}", id));
}

}  // namespace WrenGame::Network
