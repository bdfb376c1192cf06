// The development server's readers of its own inputs: the world file (`ParseWorld`), its command
// line and the served server list (`RenderServerList`). A world is read or refused with a
// WorldError, and a read one keeps its promises; a rendered list is JSON when its text was.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const devserver::World world = devserver::ParseWorld(text);
        FUZZ_CHECK(!world.serverKey.empty());
        FUZZ_CHECK(world.tokenLifetime > 0);
        std::set<std::uint64_t> ids;
        for (const auto& [name, account] : world.accounts) {
            FUZZ_CHECK(!name.empty() && name != "undefined");
            for (const auto& role : account.roles) FUZZ_CHECK(role.id > 0 && ids.insert(role.id).second);
        }
        for (const auto& user : world.sdkUsers) {
            FUZZ_CHECK(!user.id.empty() && !user.session.empty());
            FUZZ_CHECK(user.account == "sdk:" + user.id || world.accounts.count(user.account) == 1);
        }
    } catch (const devserver::WorldError&) {
    }

    const std::string rendered = devserver::RenderServerList(text, "127.0.0.1", 1, 2, {3, 4});
    const bool json = !nlohmann::json::parse(text, nullptr, false).is_discarded();
    if (json) {
        FUZZ_CHECK(!nlohmann::json::parse(rendered, nullptr, false).is_discarded());
    } else {
        FUZZ_CHECK(rendered == text);
    }

    // The same bytes as a command line, split at NUL bytes.
    std::vector<std::string> args(1);
    for (char c : text) {
        if (c == '\0') args.emplace_back();
        else args.back() += c;
    }
    const auto line = devserver::ParseDevServerCommandLine(args);
    FUZZ_CHECK(line.help || line.options.has_value() != !line.error.empty());
    if (line.options) {
        FUZZ_CHECK(!line.options->gamePorts.empty());
        for (int port : line.options->gamePorts) FUZZ_CHECK(port >= 0 && port <= 65535);
    }
    return 0;
}
