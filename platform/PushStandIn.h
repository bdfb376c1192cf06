#pragma once
// The device side of push notifications: the push client's Java class with its static
// "instance_push" object and the six methods the game calls. It records every call, keeps the
// scheduled notifications and the toggles, and answers registration with a generated token sent
// to the object that carries the push manager.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using JavaValue = std::variant<bool, std::int32_t, std::int64_t, std::string>;

class PushDeviceObject {
public:
    struct Call {
        std::string method;
        std::vector<JavaValue> args;
    };
    struct Notification {
        std::int64_t seconds = 0;
        std::int32_t acceptFrom = 0, acceptTo = 0;
        std::string title, content;
    };

    // Calls a method by name; an unknown method or wrong arguments raise the Java side's error.
    void CallMethod(const std::string& method, const std::vector<JavaValue>& args);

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
    // The class of that name, or none.
    static PushDeviceClass* Find(std::string_view className);
    // The static object field; none for another field name.
    PushDeviceObject* GetStaticObjectField(std::string_view field);
    // Tests: a fresh object.
    void Reset();

private:
    PushDeviceObject instance_push_;
};
