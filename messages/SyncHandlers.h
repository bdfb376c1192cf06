#pragma once
// Handlers of the scene-range messages: the scripts' own calls (101) and the player's and the
// guild's synchronisation (102 to 107). A body that does not decode changes nothing.
#include "net/PacketHandler.h"

namespace WrenGame::Network {

#define ORBIT_SYNC_HANDLER(Name)                                         \
    class Name : public PacketHandler {                                  \
    public:                                                              \
        Name();                                                          \
        void OnMessage(std::span<const std::uint8_t> body) override;     \
    };

// 101: the bytes to "Rpc"."OnCallScript" as one Lua string.
ORBIT_SYNC_HANDLER(PacketHandlerScriptCallNtf)
// 102: id, role, nickname and autograph to the player; the creation time to the SDK.
ORBIT_SYNC_HANDLER(PacketHandlerPlayerBaseInfoSync)
// 103, 104: the player's values and variables.
ORBIT_SYNC_HANDLER(PacketHandlerPlayerValuesSync)
ORBIT_SYNC_HANDLER(PacketHandlerPlayerVarsSync)
// 105: id, name, declaration, join limit and approval to the guild (its flag is not applied).
ORBIT_SYNC_HANDLER(PacketHandlerGuildBaseInfoSync)
// 106, 107: the guild's values and variables.
ORBIT_SYNC_HANDLER(PacketHandlerGuildValuesSync)
ORBIT_SYNC_HANDLER(PacketHandlerGuildVarsSync)

#undef ORBIT_SYNC_HANDLER

}  // namespace WrenGame::Network
