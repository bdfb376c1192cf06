#pragma once
// The commands a timeline template lists in its "TimeLines": each kind of command registers its
// name, how to make one and its settings, so that a template read from a bundle keeps its
// commands and every copy the pools make gets commands of its own. An entry is
// {"type": KIND, "StartFrame": N, "EndFrame": N, SETTING: value, ...}.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "timeline/OrbitCmtTimeLineCtrl.h"

namespace timeline {

struct CommandField {
    std::string name;
    std::function<nlohmann::json(const OrbitCmtBase&)> read;
    std::function<void(OrbitCmtBase&, const nlohmann::json&)> write;
};

struct CommandKind {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<OrbitCmtBase>()> make;
    std::vector<CommandField> fields;
};

class TimelineCommands {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(CommandKind& kind) : kind_(kind) {}
        template <class M>
        Builder& Field(std::string name, M T::*member) {
            kind_.fields.push_back(CommandField{
                std::move(name),
                [member](const OrbitCmtBase& c) { return nlohmann::json(static_cast<const T&>(c).*member); },
                [member](OrbitCmtBase& c, const nlohmann::json& j) { static_cast<T&>(c).*member = Value<M>(j); }});
            return *this;
        }

    private:
        CommandKind& kind_;
    };

    // Registering a name again replaces the kind (set-up code may run more than once).
    template <class T>
    static Builder<T> Register(std::string name) {
        CommandKind& kind = Add(std::move(name), typeid(T), [] { return std::make_shared<T>(); });
        return Builder<T>(kind);
    }

    // A setting's value, refused (std::invalid_argument) when a number does not fit its type.
    template <class M>
    static M Value(const nlohmann::json& j) {
        if constexpr (std::is_floating_point_v<M>) {
            const double d = Number(j);
            if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<M>::max()))) {
                throw std::invalid_argument("a setting out of range");
            }
            return static_cast<M>(d);
        } else if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            return static_cast<M>(Whole(j, std::numeric_limits<M>::min(), std::numeric_limits<M>::max()));
        } else if constexpr (std::is_enum_v<M>) {
            using U = std::underlying_type_t<M>;
            return static_cast<M>(Whole(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        } else {
            return j.get<M>();
        }
    }

    // The entries of the commands whose kind is registered; others are left out.
    static nlohmann::json Write(const std::vector<std::shared_ptr<OrbitCmtBase>>& commands);
    // Fresh commands from entries. An entry of an unknown kind is left out with a warning; a
    // value of the wrong type throws (the document reader reports the field and skips it).
    static std::vector<std::shared_ptr<OrbitCmtBase>> Read(const nlohmann::json& entries);

private:
    static double Number(const nlohmann::json& j);
    // A whole number within [low, high]; anything else is refused.
    static std::int64_t Whole(const nlohmann::json& j, std::int64_t low, std::int64_t high);
    static CommandKind& Add(std::string name, std::type_index type, std::function<std::shared_ptr<OrbitCmtBase>()> make);
};

}  // namespace timeline
