#pragma once
// "group.json": the server groups, each serving client versions up to its own on a set of
// channels. The launch flow picks the first group that serves its version and channel.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GroupConfig {
public:
    struct Group {
        struct Channel {
            int32_t id = 0;
            std::vector<std::optional<std::string>> urls;
        };
        int32_t id = 0;
        std::optional<std::string> name;
        std::optional<std::string> version;
        std::optional<std::string> group;
        std::map<int32_t, Channel> channels;

        bool HasChannel(int32_t channel) const { return channels.count(channel) != 0; }
    };

    // True on success. On any error the error is logged and no half-read groups are kept.
    bool Load(const std::string& path);
    // First group serving `version` (first two numbers) on `channel`. A group whose version
    // cannot be read is skipped with a log line.
    const Group* FindGroup(std::string_view version, int32_t channel) const;
    void Clear() { groups.reset(); }

    std::optional<std::vector<Group>> groups;
};
