// The launch files on any bytes: "package.json", "package_config.json", "product.json",
// "server_list.json", "notice.json" and "debug.json" load or are refused without an escaping
// exception; every debug switch answers or reports its configuration error; a package lookup
// returns a group that holds one of the build's keys; a group folder that the safe join accepts
// stays inside the launch-file directory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>

#include "base/Files.h"
#include "data/GroupConfig.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "launch/LoginNoticeManager.h"
#include "launch/ServerListConfig.h"
#include "launch/config/DebugConfig.h"
#include "launch/config/PackageConfig.h"
#include "platform/ProductConfig.h"

namespace {

template <class F>
void Switch(F f) {
    try {
        (void)f();
    } catch (const std::exception&) {
        // A present value of the wrong kind: the getter's documented error.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    const auto file = fuzz::ScratchFolder() / "launch.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string path = file.string();

    PackageConfig packages;
    if (packages.Load(path)) {
        if (const auto* g = packages.FindPackage("com.orbit.client")) {
            bool holds = false;
            for (const auto& key : PackageKeys("com.orbit.client")) holds = holds || g->HasPackage(key);
            FUZZ_CHECK(holds);
        }
    }
    EnhancedPackageConfig products;
    if (products.Load(path)) (void)products.FindProductPackage();
    (void)ProductConfig::Instance().Load(path);

    ServerListConfig servers;
    (void)servers.Load(path);
    (void)servers.GetPatchServerUrl();
    (void)servers.GetServerMaxVersoin();
    for (const auto& server : servers.GetServerList()) FUZZ_CHECK(servers.GetServerConfig(server.id) != nullptr);
    (void)servers.GetServerNameByID(1);
    try {
        // A version that is not dotted numbers raises, as the version comparison does everywhere.
        (void)servers.InVersion("1.0.0");
        (void)servers.IsLatestVersion("1.0.0");
        (void)servers.ClientVersionNewThenServer("1.0.0");
    } catch (const std::exception&) {
    }
    LoginNoticeManager notices;
    (void)notices.Load(path);
    for (int k = 0; k <= 5; ++k) (void)notices.CheckNoticeExist(static_cast<NoticeInfoType>(k));

    DebugConfig& d = DebugConfig::Instance();
    d.ResetPayCallbackCache();
    (void)d.Load(path);
    Switch([&] { return d.GetConfigType(); });
    Switch([&] { return d.GetDefaultUIConfigType(); });
    Switch([&] { return d.HasLanguageType(); });
    Switch([&] { return d.LoginSceneType(); });
    Switch([&] { return d.ShowLoginScene2DBG(); });
    Switch([&] { return d.IsResLoadingShow(); });
    Switch([&] {
        std::int32_t type = 0;
        std::string a, b;
        return d.GetResLoadingShowBtnState(type, a, b);
    });
    Switch([&] { return d.GetResLoadingShowNextImgTime(); });
    Switch([&] { return d.PayDebugFlag(); });
    Switch([&] { return d.GetPayDebugValue(); });
    Switch([&] { return d.GetPayCallbackUrl(); });
    Switch([&] { return d.IsOpenInternalPay(); });
    Switch([&] { return d.GetBAPayOpenLevel(); });
    Switch([&] { return d.GetRKRequestUrl(); });
    Switch([&] { return d.GMViewFlag(); });
    Switch([&] { return d.LogViewFlag(); });
    Switch([&] { return d.BattleReplayIP(); });

    GroupConfig groups;
    if (groups.Load(path) && groups.groups) {
        const auto root = fuzz::ScratchFolder() / "launch-root";
        for (const auto& g : *groups.groups) {
            if (auto joined = base::SafeJoin(root, g.group.value_or(""))) {
                const auto rel = joined->lexically_normal().lexically_relative(root);
                FUZZ_CHECK(!rel.empty() && *rel.begin() != "..");
            }
        }
    }
    return 0;
}
