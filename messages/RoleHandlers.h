#pragma once
// Handlers of the role replies: list, creation, removal and entry. Failures of creation and entry
// show an OK box with a hint text and release one hold of the connecting overlay; each box's OK
// action is made once, on first use, and kept.
#include "core/CoreServices.h"
#include "net/PacketHandler.h"

namespace WrenGame::Network {

// Message 8.
class PacketHandlerListRoleRep : public PacketHandler {
public:
    PacketHandlerListRoleRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 10.
class PacketHandlerCreateRoleRep : public PacketHandler {
public:
    PacketHandlerCreateRoleRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
    // The OK actions of the parameter-error and unknown-error boxes: they close the box.
    static const AppFramework::UiAction& ParamErrorAction();
    static const AppFramework::UiAction& UnknownErrorAction();
};

// Message 12.
class PacketHandlerRemoveRoleRep : public PacketHandler {
public:
    PacketHandlerRemoveRoleRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
};

// Message 14.
class PacketHandlerEnterRoleRep : public PacketHandler {
public:
    PacketHandlerEnterRoleRep();
    void OnMessage(std::span<const std::uint8_t> body) override;
    // The OK action of every entry-failure box: closes the box, then logs out of the SDK.
    static const AppFramework::UiAction& FailureAction();
};

}  // namespace WrenGame::Network
