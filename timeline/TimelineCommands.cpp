#include "timeline/TimelineCommands.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"

namespace timeline {

namespace {

std::vector<CommandKind>& Kinds() {
    static std::vector<CommandKind> kinds;
    return kinds;
}

const CommandKind* KindOf(const OrbitCmtBase& command) {
    const std::type_index type = typeid(command);
    for (const CommandKind& kind : Kinds()) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

const CommandKind* KindNamed(const std::string& name) {
    for (const CommandKind& kind : Kinds()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

}  // namespace

double TimelineCommands::Number(const nlohmann::json& j) {
    if (!j.is_number()) throw std::invalid_argument("a setting is no number");
    return j.get<double>();
}

std::int64_t TimelineCommands::Whole(const nlohmann::json& j, std::int64_t low, std::int64_t high) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high)) throw std::invalid_argument("a setting out of range");
        return static_cast<std::int64_t>(u);
    }
    if (!j.is_number_integer()) throw std::invalid_argument("a setting is no whole number");
    const auto v = j.get<std::int64_t>();
    if (v < low || v > high) throw std::invalid_argument("a setting out of range");
    return v;
}

CommandKind& TimelineCommands::Add(std::string name, std::type_index type,
                                   std::function<std::shared_ptr<OrbitCmtBase>()> make) {
    auto& kinds = Kinds();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const CommandKind& k) { return k.name == name; });
    if (it == kinds.end()) it = kinds.insert(kinds.end(), CommandKind{});
    *it = CommandKind{std::move(name), type, std::move(make), {}};
    return *it;
}

nlohmann::json TimelineCommands::Write(const std::vector<std::shared_ptr<OrbitCmtBase>>& commands) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& command : commands) {
        const CommandKind* kind = command ? KindOf(*command) : nullptr;
        if (kind == nullptr) continue;
        nlohmann::json entry = {{"type", kind->name}, {"StartFrame", command->StartFrame}, {"EndFrame", command->EndFrame}};
        for (const CommandField& field : kind->fields) entry[field.name] = field.read(*command);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::shared_ptr<OrbitCmtBase>> TimelineCommands::Read(const nlohmann::json& entries) {
    if (!entries.is_array()) throw std::invalid_argument("the commands are a list");
    std::vector<std::shared_ptr<OrbitCmtBase>> commands;
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_object()) throw std::invalid_argument("a command is an object");
        const auto type = entry.find("type");
        const std::string name = type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
        const CommandKind* kind = KindNamed(name);
        if (kind == nullptr) {
            engine::Debug::LogWarning("[Timeline] no command kind '" + name + "'; the command is left out");
            continue;
        }
        std::shared_ptr<OrbitCmtBase> command = kind->make();
        for (auto [key, frame] : {std::pair{"StartFrame", &command->StartFrame}, std::pair{"EndFrame", &command->EndFrame}}) {
            if (auto it = entry.find(key); it != entry.end()) *frame = Value<int>(*it);
        }
        for (const CommandField& field : kind->fields) {
            if (auto it = entry.find(field.name); it != entry.end()) field.write(*command, *it);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace timeline
