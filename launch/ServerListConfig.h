#pragma once
// The server list of the chosen group, read from "server_list.json": the client versions the
// group accepts, the patch server and the game servers with their states and addresses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/LaunchServices.h"

class ServerListConfig : public IServerList {
public:
    // The one list of the process, made on first use; the launch flow loads the group's file into
    // it (LaunchServices serves it) and the login flow reads the chosen server's state from it.
    static ServerListConfig& Instance() { return *Shared(); }
    static const std::shared_ptr<ServerListConfig>& Shared();

    struct ServerList {
        struct Server {
            std::int32_t id = 0;
            std::optional<std::string> name;
            std::int32_t state = 0;
            std::vector<std::string> urls_login, urls_game;
        };
        std::int32_t id = 0;
        std::optional<std::string> name, version_min, version_max, patch_url;
        std::vector<Server> servers;
    };

    bool Load(const std::string& path) override;
    void Clear() { serverList_.reset(); }
    std::string GetPatchServerUrl() override;
    std::string GetServerMinVersoin() override;
    std::string GetServerMaxVersoin() override;
    const ServerList::Server* GetServerConfig(std::int32_t id) const;
    std::int32_t GetServerState(std::int32_t id) const;
    // The servers in file order; an empty list when none is loaded.
    const std::vector<ServerList::Server>& GetServerList() const;
    // The server's name (none when it has none); "Error" for an id the list does not hold.
    std::optional<std::string> GetServerNameByID(std::int32_t id) const;
    // Against the list's range over three version components.
    bool IsLatestVersion(const std::string& version);
    bool InVersion(const std::string& version);
    bool ClientVersionNewThenServer(const std::string& version);
    const std::optional<ServerList>& serverList() const { return serverList_; }

private:
    std::optional<ServerList> serverList_ = ServerList{};
};
