/*
 * Decodes the four role replies and turns each result code into calls on the role controller, the
 * services and the scripts. List and creation successes go to the controller, which sends the
 * entry request; the entry reply then starts the game. A body that does not decode is dropped
 * before anything is touched. Failures of listing and removal are only logged, while creation and
 * entry failures also tell the user.
 */
#include "messages/RoleHandlers.h"

#include "core/Util.h"
#include "data/LanguageService.h"
#include "engine/core/Debug.h"
#include "messages/Player.h"
#include "messages/RoleController.h"
#include "net/ProtoSerializer.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

namespace WrenGame::Network {

namespace {
constexpr int kNetConnecting = 0;

AppFramework::CoreServices& Services() { return AppFramework::CoreServices::Get(); }

// Actions are shared pointers, so two compare equal only when they are the same object. Wrapping
// the same lambda twice gives unequal actions, which is why the accessors below keep theirs in
// statics.
AppFramework::UiAction MakeAction(std::function<void()> fn) {
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

// An OK box with the hint text: OK icon, unique by content, keeping the box it covers.
void ShowHintBox(int hintId, const AppFramework::UiAction& onOk) {
    std::string content = LanguageService::Instance().GetFromFileWithParam(TextType::HINT, hintId);
    Services().ui->ShowMessageBox_OK("", content, onOk, "", "", true, true, true);
}
}  // namespace

PacketHandlerListRoleRep::PacketHandlerListRoleRep() : PacketHandler(Packet::LISTROLE_REP) {}

void PacketHandlerListRoleRep::OnMessage(std::span<const std::uint8_t> body) {
    auto rep = ProtoSerializer::Deserialize<Packet::ListRoleRep>(body);
    if (!rep) return;
    // A reply that leaves the code out counts as SUCCESS, so an empty body is a successful reply
    // with no roles.
    switch (rep->errcode()) {
        // The braces give list its own scope; without them the later case labels would jump over
        // its initialisation, which does not compile.
        case Packet::ListRoleRep::SUCCESS: {
            engine::Debug::Log("列举角色成功");
            // The controller keeps the received list itself; swapping moves it out of the body.
            auto list = std::make_shared<RoleController::RoleList::element_type>();
            list->Swap(rep->mutable_rolelist());
            RoleController::Instance()->OnListRoleResponse(std::move(list));
            return;
        }
        // Neither failure releases the overlay that ListRole put up; its hold stays.
        case Packet::ListRoleRep::PARAM_ERROR: engine::Debug::Log("列举角色失败，参数错误"); return;
        case Packet::ListRoleRep::UNKNOWN_ERROR: engine::Debug::Log("列举角色失败，未知错误"); return;
        default: return;
    }
}

PacketHandlerCreateRoleRep::PacketHandlerCreateRoleRep() : PacketHandler(Packet::CREATEROLE_REP) {}

const AppFramework::UiAction& PacketHandlerCreateRoleRep::ParamErrorAction() {
    static const AppFramework::UiAction action = MakeAction([] { Services().ui->CloseUI(); });
    return action;
}

// A separate object from the parameter-error action although it does the same, so the two boxes'
// actions never compare equal.
const AppFramework::UiAction& PacketHandlerCreateRoleRep::UnknownErrorAction() {
    static const AppFramework::UiAction action = MakeAction([] { Services().ui->CloseUI(); });
    return action;
}

void PacketHandlerCreateRoleRep::OnMessage(std::span<const std::uint8_t> body) {
    auto rep = ProtoSerializer::Deserialize<Packet::CreateRoleRep>(body);
    if (!rep) return;
    switch (rep->errcode()) {
        case Packet::CreateRoleRep::SUCCESS:
            engine::Debug::Log("创建角色成功");
            // The controller sends the entry request for the new role first, then the SDK hears of
            // the creation. The overlay from CreateRole is not released here, as entry is still
            // under way, and the role is not added to the kept list.
            RoleController::Instance()->OnCreateRoleResponse(rep->roleid());
            Services().sdk->OnRoleCreate(rep->roleid(), rep->nickname(), rep->create_time());
            return;
        case Packet::CreateRoleRep::PARAM_ERROR:
            ShowHintBox(42, ParamErrorAction());
            engine::Debug::Log("创建角色失败，参数错误");
            Services().login->HideWaiting(kNetConnecting);
            return;
        case Packet::CreateRoleRep::UNKNOWN_ERROR:
            ShowHintBox(43, UnknownErrorAction());
            engine::Debug::Log("创建角色失败，未知错误");
            Services().login->HideWaiting(kNetConnecting);
            return;
        // Another code ends here without a box or a release, unlike in the entry handler.
        default: return;
    }
}

PacketHandlerRemoveRoleRep::PacketHandlerRemoveRoleRep() : PacketHandler(Packet::REMOVEROLE_REP) {}

void PacketHandlerRemoveRoleRep::OnMessage(std::span<const std::uint8_t> body) {
    auto rep = ProtoSerializer::Deserialize<Packet::RemoveRoleRep>(body);
    if (!rep) return;
    switch (rep->errcode()) {
        case Packet::RemoveRoleRep::SUCCESS:
            engine::Debug::Log("删除角色成功");
            // The id comes from the reply, not from the request, and the controller ignores one it
            // does not hold.
            RoleController::Instance()->OnRemoveRoleResponse(rep->roleid());
            return;
        case Packet::RemoveRoleRep::PARAM_ERROR: engine::Debug::Log("删除角色失败，参数错误"); return;
        case Packet::RemoveRoleRep::UNKNOWN_ERROR: engine::Debug::Log("删除角色失败，未知错误"); return;
        default: return;
    }
}

PacketHandlerEnterRoleRep::PacketHandlerEnterRoleRep() : PacketHandler(Packet::ENTERROLE_REP) {}

const AppFramework::UiAction& PacketHandlerEnterRoleRep::FailureAction() {
    static const AppFramework::UiAction action = MakeAction([] {
        // The box is closed before the logout starts.
        Services().ui->CloseUI();
        Services().sdk->Logout();
    });
    return action;
}

void PacketHandlerEnterRoleRep::OnMessage(std::span<const std::uint8_t> body) {
    auto rep = ProtoSerializer::Deserialize<Packet::EnterRoleRep>(body);
    if (!rep) return;
    switch (rep->errcode()) {
        case Packet::EnterRoleRep::SUCCESS:
            engine::Debug::Log("进入游戏成功");
            // The order is fixed: the update module goes first, the scripts enter the game, the
            // player's login call follows, and the SDK is told last. EnterRole has already set the
            // player's id, so OnLogin can use it.
            Services().update->ReleaseModule();
            AppFramework::Util::CallMethod("EnterGame", "Enter", {true});
            Player::Self().OnLogin();
            Services().sdk->OnRoleLogin();
            return;
        case Packet::EnterRoleRep::PARAM_ERROR:
            Services().login->HideWaiting(kNetConnecting);
            engine::Debug::Log("进入游戏失败，参数错误");
            break;
        case Packet::EnterRoleRep::UNKNOWN_ERROR:
            Services().login->HideWaiting(kNetConnecting);
            engine::Debug::Log("进入游戏失败，未知错误");
            break;
        // Unlike the two named errors, another code skips the log and the overlay release, yet it
        // still reaches the shared box below.
        default: break;
    }
    ShowHintBox(38, FailureAction());
}

}  // namespace WrenGame::Network
