// The Lua bridge through the real script host: every bound function, constructor, property and
// metamethod the scripts can reach, called with wrong, missing and extreme arguments (nil, NaN,
// ±inf, 2^63, huge strings, tables where objects go), from the main stack or a coroutine's. Any
// call may raise a Lua error; none may crash, run into undefined behaviour or leave the state
// unusable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "apps/composition/ClientComposition.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/app/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "host/LuaManager.h"
#include "platform/DeviceStandIn.h"

namespace {

// Collects the callables once: a closure per function, per constructor and per property read and
// write, skipping what would leave the process (quit, close the state, reach the network, delete
// files) rather than answer.
constexpr const char* kCollect = R"(
local calls, names, seen = {}, {}, {}
local deny = {'Quit', 'Close', 'InitStart', 'Delete', 'Url', 'URL', 'Web', 'Http', 'HTTP', 'Download',
              'Upload', 'Ftp', 'FTP', 'Socket', 'Connect', 'Send', 'Request', 'Sleep', 'Exit', 'Restart',
              'Reload', 'Crash', 'Abort', 'DoFile', 'Require', 'LoadLevel', 'OpenURL', 'Pay', 'SDK', 'Sdk'}
local function allowed(name)
  for _, d in ipairs(deny) do if name:find(d, 1, true) then return false end end
  return true
end
local function add(name, fn) if allowed(name) then calls[#calls + 1] = fn names[#names + 1] = name end end
local function walk(t, prefix, depth)
  if depth > 5 or seen[t] then return end
  seen[t] = true
  for k, v in next, t do
    if type(k) == 'string' and k:sub(1, 1) ~= '.' then
      local name = prefix .. '.' .. k
      if type(v) == 'function' then add(name, v)
      elseif type(v) == 'table' then walk(v, name, depth + 1) end
    end
  end
  local mt = getmetatable(t)
  if mt == t and rawget(t, '__call') then add(prefix .. '()', function(...) return t(...) end) end
  for _, slot in ipairs({'.get', '.set'}) do
    local props = rawget(t, slot)
    if type(props) == 'table' then
      for key in next, props do
        if type(key) == 'string' then
          if slot == '.get' then add(prefix .. ':' .. key, function(o) return o[key] end)
          else add(prefix .. ':' .. key .. '=', function(o, v) o[key] = v end) end
        end
      end
    end
  end
end
for _, root in ipairs({'AppFramework', 'OrbitEngine', 'System', 'Tovik', 'CameraModule', 'CameraPreview',
                      'HeadLookCameraConfig', 'HeadLookCameraConfigObj', 'RTCameraCtrl'}) do
  if type(_G[root]) == 'table' then walk(_G[root], root, 0) end
end
__fz_calls, __fz_names = calls, names
local go = OrbitEngine.GameObject.New('fuzz')
__fz_values = {
  false, 0/0, 1/0, -1/0, 2^63, -2^63, 1e300, -1, 0, 1, 0.5, 2^31, string.rep('x', 1048576), '', 'x',
  {}, AppFramework.Util, go, true, function() end, setmetatable({}, getmetatable(go)), -0.0, 2^53 + 1,
  'OrbitEngine.GameObject', {1, 2, 3}, {x = 1, y = 2, z = 3}, go.transform, -2^31 - 1, 1e-300,
}
)";

lua_State* L = nullptr;
engine::LogCapture* quietLog = nullptr;
int callCount = 0, valueCount = 0;

void SetUp() {
    static engine::LogCapture quiet;  // the scripts' errors are expected; keep them off the console
    quietLog = &quiet;
    const auto data = fuzz::ScratchFolder() / "data";
    std::filesystem::create_directories(data);
    const std::string content = std::string(ORBIT_SOURCE_DIR) + "/demo/content";
    engine::Application::ConfigurePaths(content, data.string());
    // The phone the client's device SDK talks to, as the runner has it.
    DeviceStandIn::Instance().Install();
    ClientComposition::Compose(content);
    if (std::string error = ClientComposition::Start(); !error.empty()) throw std::runtime_error(error);
    // The fuzzer ends with exit(): the scene goes down and the state closes as on quit, so the
    // leak check at exit sees only what closing did not hand back.
    std::atexit([] {
        engine::Application::Quit(0);
        ClientComposition::Shutdown();
        if (auto* lua = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) {
            std::fprintf(stderr, "LuaBridgeFuzz: the Lua manager outlived the shutdown\n");
            lua->Close();
        }
    });
    auto* lua = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua);
    L = lua->state()->L();
    lua->DoString(kCollect);
    lua_getglobal(L, "__fz_calls");
    callCount = static_cast<int>(lua_objlen(L, -1));
    lua_getglobal(L, "__fz_values");
    valueCount = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 2);
    std::fprintf(stderr, "LuaBridgeFuzz: %d callables, %d argument values\n", callCount, valueCount);
}

void PushArgument(FuzzedDataProvider& in) {
    const int pick = in.ConsumeIntegralInRange<int>(0, valueCount + 2);
    if (pick == valueCount) {
        lua_pushnumber(L, in.ConsumeFloatingPoint<double>());
    } else if (pick == valueCount + 1) {
        const std::string text = in.ConsumeRandomLengthString(64);
        lua_pushlstring(L, text.data(), text.size());
    } else if (pick == valueCount + 2) {
        lua_pushnil(L);
    } else {
        lua_getglobal(L, "__fz_values");
        lua_rawgeti(L, -1, pick + 1);
        lua_remove(L, -2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (L == nullptr) SetUp();
    quietLog->Clear();  // kept per input only, so a long run does not slow down holding every line
    FuzzedDataProvider in(data, size);
    // ORBIT_FUZZ_TRACE=1 names each call, to tell which one a finding came from.
    static const bool trace = std::getenv("ORBIT_FUZZ_TRACE") != nullptr;
    const int top = lua_gettop(L);
    // Scripts call from routines too: then every push must land on the coroutine's own stack.
    const bool inCoroutine = in.ConsumeBool();
    const int calls = in.ConsumeIntegralInRange<int>(1, 3);
    for (int c = 0; c < calls && in.remaining_bytes() > 0; ++c) {
        const int which = in.ConsumeIntegralInRange<int>(0, callCount - 1);
        lua_getglobal(L, "__fz_calls");
        lua_rawgeti(L, -1, which + 1);
        lua_remove(L, -2);
        if (trace) {
            lua_getglobal(L, "__fz_names");
            lua_rawgeti(L, -1, which + 1);
            std::fprintf(stderr, "call %s\n", lua_tostring(L, -1));
            lua_pop(L, 2);
        }
        const int args = in.ConsumeIntegralInRange<int>(0, 4);
        for (int a = 0; a < args; ++a) PushArgument(in);
        if (inCoroutine) {
            lua_State* co = lua_newthread(L);  // kept on the main stack until the settop below
            lua_insert(L, -(args + 2));
            lua_xmove(L, co, args + 1);
            (void)lua_resume(co, args);
        } else {
            (void)lua_pcall(L, args, 0, 0);
        }
        lua_settop(L, top);
    }
    // The frame loop carries on with whatever the calls left behind (timers, tweens, destroys).
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    FUZZ_CHECK(lua_gettop(L) == top);
    FUZZ_CHECK(luaL_dostring(L, "return 1 + 1") == 0 && lua_tonumber(L, -1) == 2);
    lua_settop(L, top);
    return 0;
}
