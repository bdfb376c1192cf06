// The script-call and value-sync paths of the server messages against their floors: libprotobuf
// parsing the same bodies plus a raw lua_pcall, and plain hash-map stores plus raw Lua calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Files.h"
#include "bindings/LuaBinder.h"
#include "core/testing/CoreStandIns.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/GameObject.h"
#include "host/LuaManager.h"
#include "host/LuaViews.h"
#include "messages/MessagesInstall.h"
#include "messages/Player.h"
#include "net/MessageManager.h"
#include "net/PacketHandler.h"
#include "net/proto/Sync.pb.h"

namespace {

// The SDK hook without the stand-in's journal, so the benchmark measures the table.
struct QuietSdk : AppFramework::StandInSdk {
    // The empty override leaves the hook's virtual call in the measurement but none of the base
    // class's own work.
    void OnValueChanged(std::uint32_t, std::int64_t, std::int32_t) override {}
};

// Both kinds of benchmark share this one setup, so the handlers and their floors call the same
// script functions in the same Lua state.
struct Host {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbit-messages-bench";
    AppFramework::LuaManager* lua = nullptr;
    lua_State* L = nullptr;

    // The order matters: Main.lua is on disk and the service fields are filled before
    // InstallMessages and InitStart run, and L is read only after InitStart.
    Host() {
        engine::SetUpEngine();
        base::CreateDirectories(folder);
        // The script functions do almost nothing, so the time measured is the way into Lua.
        // OnCallScript adds the byte count, 64 per body, and OnValueChange adds 1.
        base::WriteAllText(folder / "Main.lua", R"(
            calls = 0
            Rpc = { OnCallScript = function(bytes) calls = calls + #bytes end }
            Player = { OnValueChange = function(me, key, delta, source) calls = calls + 1 end }
            function Main() end)");
        auto& services = AppFramework::CoreServices::Get();
        services.scriptFolder = folder.string();
        services.binder = &LuaBinder::Bind;
        services.sdk = std::make_unique<QuietSdk>();
        InstallMessages(services);
        AppFramework::InstallLuaViews();
        engine::GameObject::Create("GameManager");
        lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
        lua->InitStart();
        L = lua->state()->L();
        MessageManager::Instance()->OnStart();
    }
    static Host& Get() {
        // Built on the first call and never deleted, so no Lua or engine teardown is started from
        // here at process exit.
        static Host* host = new Host();
        return *host;
    }
};

// Serialises the messages up front, so that encoding them stays out of both timed loops.
std::vector<std::string> ScriptCallBodies() {
    std::vector<std::string> bodies;
    for (int i = 0; i < 10000; ++i) {
        Packet::ScriptCallNtf ntf;
        // The fill letter cycles through the alphabet: i = 0 gives 64 times 'a', i = 27 gives 64
        // times 'b'. Each payload has the same length, so the cost per item is even.
        ntf.set_buff(std::string(64, static_cast<char>('a' + i % 26)));
        bodies.push_back(ntf.SerializeAsString());
    }
    return bodies;
}

void BM_ScriptCallThroughHandler(benchmark::State& state) {
    // Forces the setup to run before the loop, otherwise the first message would need a host that
    // does not exist yet.
    Host::Get();
    auto bodies = ScriptCallBodies();
    for (auto _ : state) {
        // The span passed on views the string's own bytes without a copy, so bodies has to stay
        // alive and unchanged for the whole loop.
        for (const auto& body : bodies)
            WrenGame::Network::PacketHandlerFactory::Process(
                101, std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    }
    state.SetItemsProcessed(state.iterations() * bodies.size());
}

void BM_ScriptCallFloor(benchmark::State& state) {
    lua_State* L = Host::Get().L;
    auto bodies = ScriptCallBodies();
    for (auto _ : state) {
        for (const auto& body : bodies) {
            // A new message for each body, so its construction, parsing and destruction all count
            // towards the floor.
            Packet::ScriptCallNtf ntf;
            ntf.ParseFromString(body);
            // Both lookups are repeated for each call. After a successful call lua_pcall has taken
            // the function and its argument and left no result, so the single pop removes the Rpc
            // table and the stack is level again.
            lua_getglobal(L, "Rpc");
            lua_getfield(L, -1, "OnCallScript");
            lua_pushlstring(L, ntf.buff().data(), ntf.buff().size());
            lua_pcall(L, 1, 0, 0);
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * bodies.size());
}

// Two 100-entry messages whose values differ, so every entry of each changes.
std::pair<Packet::PlayerValuesSync, Packet::PlayerValuesSync> ValueMessages() {
    Packet::PlayerValuesSync a, b;
    // Keys start at 1 because key 0 would have the value 0 in both messages and would never
    // change. Key 5, for example, holds 5 in a and 10 in b.
    for (std::uint32_t key = 1; key <= 100; ++key) {
        auto* x = a.add_values();
        x->set_key(key);
        x->set_value(key);
        auto* y = b.add_values();
        y->set_key(key);
        y->set_value(key * 2);
    }
    return {a, b};
}

void BM_ValuesSync(benchmark::State& state) {
    Host::Get();
    auto [a, b] = ValueMessages();
    // A reference to the player's own values, so what one iteration stores is what the next one is
    // compared with.
    auto& values = Player::Self().GetValues();
    bool flip = false;
    for (auto _ : state) {
        // Alternating the messages, b first, keeps each sync full of changes; sending the same one
        // twice would leave nothing to change the second time.
        values.OnValuesSync(flip ? a : b);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_ValuesSyncFloor(benchmark::State& state) {
    lua_State* L = Host::Get().L;
    auto [a, b] = ValueMessages();
    std::unordered_map<std::uint32_t, std::int64_t> map;
    bool flip = false;
    for (auto _ : state) {
        const auto& m = flip ? a : b;
        for (const auto& v : m.values()) {
            // The subscript inserts 0 for a key not yet seen. Key 5 therefore reports 10 - 0 = 10
            // on the first pass, then 5 - 10 = -5, then +5 and so on.
            std::int64_t old = map[v.key()];
            map[v.key()] = v.value();
            lua_getglobal(L, "Player");
            lua_getfield(L, -1, "OnValueChange");
            // The four pushes match the script's parameters me, key, delta and source in that
            // order; me may be nil because the script never reads it.
            lua_pushnil(L);
            lua_pushnumber(L, v.key());
            // The difference is taken in 64-bit integers and only then converted to the double
            // that Lua receives.
            lua_pushnumber(L, static_cast<double>(v.value() - old));
            lua_pushnumber(L, 0);
            lua_pcall(L, 4, 0, 0);
            lua_pop(L, 1);
        }
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_ScriptCallThroughHandler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCallFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValuesSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesSyncFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
