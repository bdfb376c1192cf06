/*
 * Fills the transport's handler list with one factory per server message and puts the role
 * controller in front of the services' game module lookup. The factories build nothing until they
 * are called. A lookup by name goes through the new function first, then to whatever was installed
 * before.
 */
#include "messages/MessagesInstall.h"

#include "core/CoreServices.h"
#include "messages/LoginHandlers.h"
#include "messages/RoleController.h"
#include "messages/RoleHandlers.h"
#include "messages/SyncHandlers.h"
#include "net/MessageManager.h"

namespace {
template <class T>
MessageManager::HandlerFactory Make() {
    return [] { return std::make_unique<T>(); };
}
}  // namespace

void InstallMessages(AppFramework::CoreServices& services) {
    using namespace WrenGame::Network;
    // The order in which the message module constructs them; the guild's come last.
    MessageManager::HandlerList() = {
        Make<PacketHandlerLoginRep>(),           Make<PacketHandlerTokenLoginRep>(),
        Make<PacketHandlerLogoutNtf>(),          Make<PacketHandlerServerTimeSync>(),
        Make<PacketHandlerGameReadyNtf>(),       Make<PacketHandlerQueueInfoSync>(),
        Make<PacketHandlerListRoleRep>(),        Make<PacketHandlerCreateRoleRep>(),
        Make<PacketHandlerRemoveRoleRep>(),      Make<PacketHandlerEnterRoleRep>(),
        Make<PacketHandlerScriptCallNtf>(),      Make<PacketHandlerClientPingRep>(),
        Make<PacketHandlerPlayerBaseInfoSync>(), Make<PacketHandlerPlayerValuesSync>(),
        Make<PacketHandlerPlayerVarsSync>(),     Make<PacketHandlerGuildBaseInfoSync>(),
        Make<PacketHandlerGuildValuesSync>(),    Make<PacketHandlerGuildVarsSync>(),
    };
    // Copied before the field is overwritten and captured by value, because a call through
    // services.gameModule would lead the new function back to itself. Without an earlier lookup,
    // other names give null.
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "RoleController") return RoleController::Instance();
        return previous ? previous(name) : nullptr;
    };
}
