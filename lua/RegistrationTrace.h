#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lua {

struct ClassNode;

// What the registration primitives did, in order: a test records a registry's walk with it and
// compares it with the order the scripts rely on. Off (no recorder alive on the thread) a primitive
// pays one branch.
class RegistrationTrace {
public:
    enum class Kind { OpenModule, CloseModule, Class, StaticLibrary, Enumeration, Constructor };
    struct Event {
        Kind kind;
        std::string name;  // full dotted Lua name ("" for the global scope)
        // The base class's full Lua name (classes only). Read when the events are asked for: a base
        // may be named only by its own, later registration.
        const ClassNode* base = nullptr;
    };

    // Records every registration made on this thread while it lives; recorders do not nest.
    RegistrationTrace();
    ~RegistrationTrace();
    RegistrationTrace(const RegistrationTrace&) = delete;
    RegistrationTrace& operator=(const RegistrationTrace&) = delete;

    const std::vector<Event>& events() const { return events_; }
    // The base's full Lua name as it stands now ("" when none).
    static std::string BaseName(const Event& e);
    static const char* KindName(Kind kind);

    static bool On() { return current_ != nullptr; }
    static void Record(Kind kind, std::string_view name, const ClassNode* base = nullptr) {
        if (current_ != nullptr) [[unlikely]]
            current_->events_.push_back({kind, std::string(name), base});
    }

private:
    std::vector<Event> events_;
    static inline thread_local RegistrationTrace* current_ = nullptr;
};

}  // namespace lua
