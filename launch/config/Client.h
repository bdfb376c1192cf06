#pragma once
// The static facade over the loaded client configuration, with the run-time values the launch
// and login steps fill in (resource version, online state, channel numbers, chosen zone).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launch/config/ClientConfig.h"

class Client {
public:
    // The "ClientConfig" data asset of the built-in resources, loaded on first use and kept; none
    // (tried again on the next use) when the package has none.
    static ClientConfig* Client_Config();
    // Drops the kept record (tests; a new package).
    static void ResetConfig();

    // The online probe's address: an https front page of a public site. A setting with the
    // default "https://www.wikipedia.org/" (ORBIT_CHECK_ONLINE_URL).
    static std::string CheckOnlineUrl();
    static void SetCheckOnlineUrl(std::string url);

    static std::string Version() { return State().version; }
    static void SetClientVersion(std::string version) { State().version = std::move(version); }

    // SDK group channel (channel id, -1 as 0, + 280000) and the bare channel id.
    static std::int32_t Channel();
    static std::int32_t SDKChannel();
    static std::int32_t ChannelToGetGoodsId() { return Channel() + State().groupSuffix * 100; }

    // The record's fields; without a record, a fresh record's values.
    static std::string FileServerUrl();
    static std::string AnalyticsAppID();
    static std::int32_t sdkid();
    static std::string GameID();
    static std::int32_t LoadingGroupID();
    static std::int32_t LogoID();
    static std::int32_t LogoType();
    static std::string LogoText();

    // Nine lines: ver, url, tdappid, sdkid, GameID, LoadingGroupID, LogoID, LogoType, LogoText.
    static std::string Tostring();

    struct RunState {
        std::int32_t onlineState = 1;  // AppConst.Online
        std::string version = "1.0.0.1";
        std::int32_t groupSuffix = 0;
        std::int32_t channelToLocateGroup = 0;
        std::int32_t zone = 0;
        std::string zoneName;
        std::vector<std::string> loginUrls, gameUrls;
    };
    // The writable run-time values (OnlineState, groupSuffix, ChannelToLocateGroup, Zone, ZoneName,
    // LoginUrls, GameUrls), read and written in place.
    static RunState& State();
    static void ResetState() { State() = RunState{}; }
};
