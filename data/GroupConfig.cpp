/*
 * Turns the JSON group list into typed groups and picks the one that serves a client. Load checks
 * the whole file while filling a local list and hands it to the shared `groups` member only at the
 * end. FindGroup then walks that member in file order, so the order of groups in the file decides
 * which one wins. Bad structure fails the whole load, whereas a missing or unreadable version
 * costs only its own group, at lookup time.
 */
#include "data/GroupConfig.h"

#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"

namespace {

// Absent and null both give nullopt, so callers can't tell them apart. Other kinds, such as true
// or an array, throw and so fail the load.
std::optional<std::string> TextMember(const JsonValue& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return it->dump();  // a version written as a bare number reads as its text
    if (!it->is_string()) throw ConfigCastError(std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}

int32_t IdMember(const JsonValue& obj) {
    auto it = obj.find("id");
    if (it == obj.end() || it->is_null()) throw ConfigCastError("missing \"id\"");
    return ConfigCellToInt(*it);
}

}  // namespace

bool GroupConfig::Load(const std::string& path) {
    std::optional<JsonValue> list = JsonManager::DeserializeFile<JsonValue>(path);
    try {
        // Thrown inside the try so that an unreadable file takes the same path as bad content:
        // logged, list emptied, false returned.
        if (!list) throw std::runtime_error("group configuration could not be read: " + path);
        if (!list->is_array()) throw ConfigCastError("group configuration is not an array");
        std::vector<Group> parsed;
        for (const JsonValue& g : *list) {
            if (!g.is_object()) throw ConfigCastError("group element is not an object");
            Group group;
            group.id = IdMember(g);
            group.name = TextMember(g, "name");
            group.version = TextMember(g, "version");
            group.group = TextMember(g, "group");
            auto channels = g.find("channels");
            if (channels == g.end() || !channels->is_array()) throw ConfigCastError("group without \"channels\" array");
            for (const JsonValue& c : *channels) {
                if (!c.is_object()) throw ConfigCastError("channel element is not an object");
                Group::Channel channel;
                channel.id = IdMember(c);
                auto urls = c.find("urls");
                if (urls == c.end() || !urls->is_array()) throw ConfigCastError("channel without \"urls\" array");
                for (const JsonValue& u : *urls) {
                    // A null url keeps its place as nullopt, so positions match the file.
                    if (u.is_null()) channel.urls.emplace_back(std::nullopt);
                    else if (u.is_string()) channel.urls.emplace_back(u.get<std::string>());
                    else throw ConfigCastError("channel url is not a text");
                }
                // Assignment replaces an earlier channel with the same id, urls included; the two
                // are not merged.
                group.channels[channel.id] = std::move(channel);
            }
            parsed.push_back(std::move(group));
        }
        groups = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        DataLog::Error(std::string("GroupConfig.Load: ") + e.what());
        // Leaves an empty list rather than nullopt, and drops groups from an earlier successful
        // load too.
        groups.emplace();  // nothing half-read survives a failed load
        return false;
    }
}

// The returned pointer points into `groups`, so it must not be used after the next Load or Clear.
const GroupConfig::Group* GroupConfig::FindGroup(std::string_view version, int32_t channel) const {
    if (!groups) return nullptr;
    for (const Group& g : *groups) {
        int cmp;
        try {
            // A missing version joins the unreadable ones: logged and skipped by the catch below.
            if (!g.version) throw base::FormatError("no version");
            cmp = AppFramework::Util::VersionCompare(version, *g.version, 2);
        } catch (const std::exception& e) {
            DataLog::Error("GroupConfig: group " + std::to_string(g.id) + " has an unreadable version, skipped (" +
                           e.what() + ")");
            continue;
        }
        // Only two numbers are compared, so client "1.2.9" equals group "1.2" and is served by it.
        // Client "1.3" is above "1.2" and moves on to a later group such as "1.5". The first fit
        // wins, not the closest version.
        if (cmp <= 0 && g.HasChannel(channel)) return &g;
    }
    return nullptr;
}
