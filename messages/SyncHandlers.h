#pragma once
// Handlers of the scene-range messages: the scripts' own calls (101) and the player's and the
// guild's synchronisation (102 to 107). A body that does not decode changes nothing.
#include "net/PacketHandler.h"

namespace WrenGame::Network {

// 101: the bytes to "Rpc"."OnCallScript" as one Lua string.
class PacketHandlerScriptCallNtf : public PacketHandler {
public:
    PacketHandlerScriptCallNtf();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 102: id, role, nickname and autograph to the player; the creation time to the SDK.
class PacketHandlerPlayerBaseInfoSync : public PacketHandler {
public:
    PacketHandlerPlayerBaseInfoSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 103: the player's values.
class PacketHandlerPlayerValuesSync : public PacketHandler {
public:
    PacketHandlerPlayerValuesSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 104: the player's variables, entry by entry.
class PacketHandlerPlayerVarsSync : public PacketHandler {
public:
    PacketHandlerPlayerVarsSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 105: id, name, declaration, join limit and approval to the guild (its flag is not applied).
class PacketHandlerGuildBaseInfoSync : public PacketHandler {
public:
    PacketHandlerGuildBaseInfoSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 106: the guild's values.
class PacketHandlerGuildValuesSync : public PacketHandler {
public:
    PacketHandlerGuildValuesSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// 107: the guild's variables, entry by entry.
class PacketHandlerGuildVarsSync : public PacketHandler {
public:
    PacketHandlerGuildVarsSync();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

}  // namespace WrenGame::Network
