/*
 * Turns role operations into request messages and acts on the replies that the packet handlers
 * pass in. A list reply leads straight to entering its first role, and a creation reply to
 * entering the new one, so both end in EnterRole. The kept list changes only through list and
 * removal replies.
 */
#include "messages/RoleController.h"

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/Util.h"
#include "engine/core/Debug.h"
#include "messages/Player.h"
#include "net/proto/PacketId.pb.h"

namespace {
constexpr int kNetConnecting = 0;

void Send(std::uint16_t id, const google::protobuf::Message& body) {
    AppFramework::CoreServices::Get().network->Send(id, body, /*keep=*/true);
}
}  // namespace

std::shared_ptr<RoleController> RoleController::Instance() {
    static auto instance = std::make_shared<RoleController>();
    return instance;
}

void RoleController::ListRole() {
    engine::Debug::Log("列举角色列表...");
    AppFramework::CoreServices::Get().login->ShowWaiting(kNetConnecting, std::nullopt);
    Send(Packet::LISTROLE_REQ, Packet::ListRoleReq());
}

void RoleController::CreateRole(const std::string& nickname, std::int32_t role) {
    engine::Debug::Log(base::Format("创建角色{0}...", nickname));
    AppFramework::CoreServices::Get().login->ShowWaiting(kNetConnecting, 0.0f);
    Packet::CreateRoleReq req;
    req.set_nickname(nickname);
    req.set_role(role);
    Send(Packet::CREATEROLE_REQ, req);
}

void RoleController::RemoveRole(std::uint64_t roleId) {
    engine::Debug::Log(base::Format("删除角色{0}...", roleId));
    Packet::RemoveRoleReq req;
    req.set_roleid(roleId);
    Send(Packet::REMOVEROLE_REQ, req);
}

void RoleController::EnterRole(std::uint64_t roleId) {
    // The login calls made after a successful entry reply read this id from the player, and that
    // handler does not set it, so it is stored before the request leaves.
    Player::Self().SetId(roleId);
    engine::Debug::Log(base::Format("登陆角色{0}...", roleId));
    Packet::EnterRoleReq req;
    req.set_roleid(roleId);
    Send(Packet::ENTERROLE_REQ, req);
}

void RoleController::OnListRoleResponse(RoleList list) {
    // A null list becomes an empty one, so after this call Roles() is null no more and both cases
    // share the path below.
    if (!list) list = std::make_shared<RoleList::element_type>();
    roles_ = std::move(list);
    if (!roles_->empty()) {
        EnterRole(roles_->Get(0).id());
        // The waiting overlay is left up here; it covers the entry that has just been requested.
        return;
    }
    auto& services = AppFramework::CoreServices::Get();
    services.login->HideWaiting(kNetConnecting);
    services.update->ReleaseModule();
    AppFramework::Util::CallMethod("EnterGame", "Enter", {false});
}

void RoleController::OnRemoveRoleResponse(std::uint64_t roleId) {
    if (!roles_) return;
    for (int i = 0; i < roles_->size(); ++i) {
        if (roles_->Get(i).id() == roleId) {
            // The loop must end after the erase, which shifts the later roles down. Removing 1001
            // from 1001, 1002, 1001 leaves 1002, 1001.
            roles_->erase(roles_->begin() + i);
            return;
        }
    }
}
