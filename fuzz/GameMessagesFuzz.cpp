// The game server's messages on any bytes, through the whole handler table (messages/) with the
// real script host and bindings and a script whose "Player", "Guild", "Rpc" and "EnterGame" tables
// take every call: the first byte picks one of the registered messages (role list, creation,
// removal and entry, the scripts' calls, the player's and guild's synchronisation, server time,
// the ping reply and the login road's), the rest is its body. No exception escapes a message, and
// a values message that decodes leaves the synced table holding its last value for each key.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "base/Files.h"
#include "bindings/LuaBinder.h"
#include "core/CoreServices.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/testing/CoreStandIns.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "host/GameManager.h"
#include "host/LuaManager.h"
#include "host/LuaViews.h"
#include "messages/Guild.h"
#include "messages/MessagesInstall.h"
#include "messages/Player.h"
#include "net/MessageManager.h"
#include "net/PacketHandler.h"
#include "net/ProtoSerializer.h"
#include "net/proto/Sync.pb.h"

namespace {

constexpr const char* kScript = R"(
Player = { OnLogin = function() end, OnLogout = function() end, OnRelease = function() end,
           OnValueChange = function() end }
Guild = { OnValueChange = function() end }
Rpc = { OnCallScript = function(bytes) assert(type(bytes) == 'string') end }
EnterGame = { Enter = function() end }
function Main() end
)";

std::vector<std::uint16_t> StartHost() {
    AppFramework::CoreServices& services = AppFramework::CoreServices::Get();
    AppFramework::ResetToStandIns(services);
    const auto folder = fuzz::ScratchFolder();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Application::SetDataPath(folder.string());
    base::WriteAllText(folder / "Main.lua", kScript);
    services.scriptFolder = folder.string();
    engine::GameObject::Create("GameManager");
    auto* lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
    InstallMessages(services);
    AppFramework::InstallLuaViews();
    services.binder = &LuaBinder::Bind;
    AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
    lua->InitStart();
    MessageManager::Instance()->OnStart();
    return WrenGame::Network::PacketHandlerFactory::RegisteredIds();
}

// What a decoded values message leaves in its table: each key's last value.
template <class Sync, class Table>
void CheckValues(std::span<const std::uint8_t> body, const Table& table) {
    Sync sync;
    if (!ProtoSerializer::DeserializeInto(sync, body)) return;
    std::map<std::uint32_t, std::int64_t> last;
    for (const auto& v : sync.values()) last[v.key()] = v.value();
    for (const auto& [key, value] : last) FUZZ_CHECK(table.GetValue(key) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint16_t> ids = StartHost();
    static engine::LogCapture quiet;
    if (size == 0 || ids.empty()) return 0;
    quiet.Clear();
    AppFramework::StandInCalls().clear();
    const std::uint16_t id = ids[data[0] % ids.size()];
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    WrenGame::Network::PacketHandlerFactory::Process(id, body);
    if (id == 103) CheckValues<Packet::PlayerValuesSync>(body, Player::Self().GetValues());
    if (id == 106) CheckValues<Packet::GuildValuesSync>(body, Guild::Self().GetValues());
    return 0;
}
