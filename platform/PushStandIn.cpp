/*
 * Simulates the device's push service behind the Java bridge. Installing registers a class whose
 * static field holds one object, and each method on that object forwards to CallMethod, which
 * checks the arguments, records the call and updates the simulated state. Registration alone is
 * answered, by a success or failure message sent to the receiver through the engine's queue. Wrong
 * names, counts or types raise a Java exception.
 */
#include "platform/PushStandIn.h"

#include "base/Crypto.h"
#include "engine/core/DeviceMessages.h"
#include "engine/core/Runtime.h"

namespace {

// Install binds these names and CallMethod handles them; a new method needs an entry in both
// places.
constexpr const char* kMethods[] = {"WrenPushSetup", "ShowNotifyDelay", "ShowNotifyWhenRepeat",
                                    "CancelNotify",  "ToggleOnBootUpAuto", "TogglePushSets"};

template <class T>
T Arg(const std::string& method, const engine::JavaArgs& args, std::size_t i) {
    // The stored type must match exactly: a 32-bit integer is refused where a 64-bit one is
    // expected, with no conversion.
    if (i >= args.size() || !std::holds_alternative<T>(args[i])) {
        throw engine::JavaException("java.lang.NoSuchMethodError: " + method + " (argument " + std::to_string(i) + ")");
    }
    return std::get<T>(args[i]);
}

void Arity(const std::string& method, const engine::JavaArgs& args, std::size_t count) {
    if (args.size() != count)
        throw engine::JavaException("java.lang.NoSuchMethodError: " + method + " takes " + std::to_string(count) + " arguments");
}

// The service's answer, `frames` frames from now, through the engine's device-message queue.
void SendToEngine(const std::string& object, const std::string& method, const std::string& text, int frames) {
    if (frames <= 1) {
        engine::DeviceMessages::Send(object, method, text);
        return;
    }
    // Each post lowers the count by one: 3 is posted twice and then sent. The texts are captured
    // by value because the caller's strings may be gone by then.
    engine::Runtime::Instance().Post([object, method, text, frames] { SendToEngine(object, method, text, frames - 1); });
}
}  // namespace

void PushDeviceObject::CallMethod(const std::string& method, const engine::JavaArgs& args) {
    // Recorded before the checks, so a call that is then refused appears here as well.
    calls.push_back({method, args});
    if (method == "WrenPushSetup") {
        Arity(method, args, 4);
        // Called for the type check alone; the value is not used.
        Arg<std::int64_t>(method, args, 0);
        Arg<std::string>(method, args, 1);
        if (failRegistration) {
            SendToEngine(receiver, "CallbackPush_FAIL", "registration refused", answerAfterFrames);
        } else {
            // Every successful registration makes a new token, 16 random bytes written as 32 hex
            // digits, and keeps it for comparison with the message.
            token = base::ToHex(base::SecureRandomBytes(16));
            SendToEngine(receiver, "CallbackPush_SUC", token, answerAfterFrames);
        }
    } else if (method == "ShowNotifyDelay") {
        Arity(method, args, 6);
        // Keyed by the first argument, so showing the same id again replaces the earlier
        // notification.
        notifications[Arg<std::int32_t>(method, args, 0)] = {Arg<std::int64_t>(method, args, 1), Arg<std::int32_t>(method, args, 2),
                                                             Arg<std::int32_t>(method, args, 3), Arg<std::string>(method, args, 4),
                                                             Arg<std::string>(method, args, 5)};
    } else if (method == "ShowNotifyWhenRepeat") {
        Arity(method, args, 3);
        Arg<std::int64_t>(method, args, 1);
        Arg<std::int64_t>(method, args, 2);
        // Repeating notifications are listed by text and have no id, so CancelNotify does not
        // affect them.
        repeating.push_back(Arg<std::string>(method, args, 0));
    } else if (method == "CancelNotify") {
        Arity(method, args, 1);
        // Cancelling an id that was never shown does nothing.
        notifications.erase(Arg<std::int32_t>(method, args, 0));
    } else if (method == "ToggleOnBootUpAuto") {
        Arity(method, args, 0);
        // Takes no argument and flips the state, so two calls cancel out.
        bootUpAuto = !bootUpAuto;
    } else if (method == "TogglePushSets") {
        Arity(method, args, 2);
        pushSets[Arg<std::int32_t>(method, args, 0)] = Arg<bool>(method, args, 1);
    } else {
        throw engine::JavaException("java.lang.NoSuchMethodError: " + method);
    }
}

PushDeviceClass& PushDeviceClass::Instance() {
    static PushDeviceClass theClass;
    return theClass;
}

void PushDeviceClass::Install() {
    if (installed_) return;
    installed_ = true;
    // The client keeps its one object in a static field of its own class, as the device's does.
    auto push = std::make_shared<engine::JavaInstance>();
    push->className = kClassName;
    for (const char* name : kMethods) {
        // Each entry holds its own copy of the name, while all of them share the one object_ and
        // its state.
        push->methods[name] = [this, method = std::string(name)](const engine::JavaArgs& args) -> engine::JavaValue {
            object_.CallMethod(method, args);
            return {};
        };
    }
    auto def = std::make_shared<engine::JavaClassDef>();
    // Callers reach the object through this field, so it must be set before the class is used.
    def->staticFields["instance_push"] = push;
    engine::JavaRegistry::RegisterClass(kClassName, def);
}

void PushDeviceClass::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    // Only the registration is removed; the recorded calls and notifications stay in object_ and
    // are still there after another Install.
    engine::JavaRegistry::UnregisterClass(kClassName);
}
