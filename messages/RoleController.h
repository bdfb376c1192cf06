#pragma once
// The client's side of role listing, creation, removal and entry: the "RoleController" game
// module. Requests go out kept for resend; the reply handlers call back in. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "core/GameModule.h"
#include "net/proto/Login.pb.h"

class RoleController : public GameModule {
public:
    // The roles of a list reply, in the server's order; the controller keeps the object it is
    // handed and changes it in place.
    using RoleList = std::shared_ptr<google::protobuf::RepeatedPtrField<Packet::ListRoleRep::RoleInfo>>;

    static std::shared_ptr<RoleController> Instance();

    // Waiting overlay up (default delay), message 7.
    void ListRole();
    // Waiting overlay up without delay, message 9.
    void CreateRole(const std::string& nickname, std::int32_t role);
    // Message 11; the overlay is not touched.
    void RemoveRole(std::uint64_t roleId);
    // Keeps the list; enters its first role, or (no roles) releases the overlay and the update
    // module and calls "EnterGame"."Enter"(false).
    void OnListRoleResponse(RoleList list);
    void OnCreateRoleResponse(std::uint64_t roleId) { EnterRole(roleId); }
    // Drops the first role with that id from the kept list.
    void OnRemoveRoleResponse(std::uint64_t roleId);
    // Sets the player's id, then sends message 13.
    void EnterRole(std::uint64_t roleId);

    // None until the first successful list reply.
    const RoleList& Roles() const { return roles_; }
    // Forgets the list (a fresh process, for tests).
    void ResetForTests() { roles_.reset(); }

private:
    RoleList roles_;
};
