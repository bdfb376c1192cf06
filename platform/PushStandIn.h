#pragma once
// The device side of push notifications: the push client's Java class, registered with the
// engine's Java bridge, with its static "instance_push" object and the six methods the game
// calls. It records every call, keeps the scheduled notifications and the toggles, and answers
// registration with a generated token sent to the object that carries the push manager.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AndroidJava.h"

// What the push client has been asked and what it keeps.
class PushDeviceObject {
public:
    struct Call {
        std::string method;
        engine::JavaArgs args;
    };
    struct Notification {
        std::int64_t seconds = 0;
        std::int32_t acceptFrom = 0, acceptTo = 0;
        std::string title, content;
    };

    // Runs a method by name; an unknown method or wrong arguments raise the Java side's error.
    void CallMethod(const std::string& method, const engine::JavaArgs& args);

    std::vector<Call> calls;
    std::map<std::int32_t, Notification> notifications;
    std::vector<std::string> repeating;  // texts of the repeating notifications
    bool bootUpAuto = false;
    std::map<std::int32_t, bool> pushSets;
    // Registration answers: the object that carries the manager, how many frames the service
    // takes to answer (half a second: the scripts are usually up by then), and a failure instead
    // of a token.
    std::string receiver = "GameManager";
    int answerAfterFrames = 30;
    bool failRegistration = false;
    // The last token handed out (tests compare it with what reached the scripts).
    std::string token;
};

class PushDeviceClass {
public:
    // The stand-in's class name: what the push manager's class-name setting names to reach it.
    static constexpr const char* kClassName = "com/orbit/push/OrbitPushClient";

    static PushDeviceClass& Instance();

    // Registers the class with the Java bridge; Uninstall removes it.
    void Install();
    void Uninstall();
    bool installed() const { return installed_; }

    // A fresh push object: no calls, notifications or toggles, default answers. Handles taken
    // before still reach the object, as on the device where the static object stays the same.
    void Reset() { object_ = PushDeviceObject(); }

    // The static "instance_push" object's record.
    PushDeviceObject& object() { return object_; }

private:
    bool installed_ = false;
    PushDeviceObject object_;
};
