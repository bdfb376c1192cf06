#include "timeline/TimelineCommands.h"

#include <algorithm>
#include <stdexcept>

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
        const std::string name = entry.value("type", std::string());
        const CommandKind* kind = KindNamed(name);
        if (kind == nullptr) {
            engine::Debug::LogWarning("[Timeline] no command kind '" + name + "'; the command is left out");
            continue;
        }
        std::shared_ptr<OrbitCmtBase> command = kind->make();
        command->StartFrame = entry.value("StartFrame", 0);
        command->EndFrame = entry.value("EndFrame", 0);
        for (const CommandField& field : kind->fields) {
            if (auto it = entry.find(field.name); it != entry.end()) field.write(*command, *it);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace timeline
