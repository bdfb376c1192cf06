/*
 * Drives queued device messages end to end: a test sends by object and method name, runs a frame
 * with Step, then checks what the receiving component recorded and what was logged. The receiver
 * registers its handlers in Awake, which AddComponent runs before it returns, so a test can send
 * straight afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DeviceMessages.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Records "<method>:<text>" for each message; "Boom" throws after recording.
class Receiver : public Component {
public:
    std::vector<std::string> seen;
    void Awake() override {
        for (const char* name : {"NotifyA", "NotifyB", "Boom"}) {
            // The captured copy is a std::string so that the comparison with "Boom" below compares
            // text, not pointers.
            RegisterMessage(name, [this, name = std::string(name)](const std::any& arg) {
                // The cast accepts only a payload stored as std::string; any other type throws
                // bad_any_cast before anything is recorded.
                seen.push_back(name + ":" + std::any_cast<std::string>(arg));
                if (name == "Boom") throw std::runtime_error("handler failed");
            });
        }
    }
};

using DeviceMessagesTest = EngineTest;

TEST_F(DeviceMessagesTest, DeliveredAtNextFrameStartByMethodNameInSendingOrder) {
    auto* go = GameObject::Create("receiver");
    auto* first = go->AddComponent<Receiver>();
    auto* second = go->AddComponent<Receiver>();
    // Sent in the reverse of the order the handlers were registered in, so the expected result can
    // only come from the sending order. The empty text of the second message must still arrive, as
    // "NotifyA:".
    DeviceMessages::Send("receiver", "NotifyB", "{\"result_code\":100}");
    DeviceMessages::Send("receiver", "NotifyA", "");
    EXPECT_TRUE(first->seen.empty()) << "nothing is delivered outside a frame";
    Runtime::Instance().Step(0.0f);
    const std::vector<std::string> expected{"NotifyB:{\"result_code\":100}", "NotifyA:"};
    EXPECT_EQ(first->seen, expected);
    EXPECT_EQ(second->seen, expected) << "every component that answers the method gets it";
    Runtime::Instance().Step(0.0f);
    EXPECT_EQ(first->seen.size(), 2u) << "each message is delivered once";
}

TEST_F(DeviceMessagesTest, AThrowingHandlerIsLoggedAndTheNextMessageStillArrives) {
    LogCapture log;
    auto* rec = GameObject::Create("receiver")->AddComponent<Receiver>();
    DeviceMessages::Send("receiver", "Boom", "1");
    DeviceMessages::Send("receiver", "NotifyA", "2");
    Runtime::Instance().Step(0.0f);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"Boom:1", "NotifyA:2"}));
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "handler failed"));
}

TEST_F(DeviceMessagesTest, UnknownObjectsAndMethodsAreReportedNotFatal) {
    struct Case {
        const char* object;
        const char* method;
        LogType type;
        const char* line;
    };
    // The first row fails at the object lookup, which logs a warning and returns. The second finds
    // the object, but no component handles the method, so SendMessage, which requires a receiver
    // here, logs an error.
    const Case cases[] = {
        {"nobody", "NotifyA", LogType::Warning, "no object named nobody"},
        {"receiver", "NotifyZ", LogType::Error, "NotifyZ has no receiver"},
    };
    auto* rec = GameObject::Create("receiver")->AddComponent<Receiver>();
    for (const Case& c : cases) {
        LogCapture log;
        DeviceMessages::Send(c.object, c.method, "x");
        // The follow-up carries the method name as its text, so the rounds end in
        // "NotifyA:NotifyA" and "NotifyA:NotifyZ", and an entry left from the first round cannot
        // satisfy the second.
        DeviceMessages::Send("receiver", "NotifyA", c.method);
        Runtime::Instance().Step(0.0f);
        EXPECT_TRUE(log.Contains(c.type, c.line)) << c.object << "." << c.method;
        ASSERT_FALSE(rec->seen.empty());
        EXPECT_EQ(rec->seen.back(), std::string("NotifyA:") + c.method) << "the next message is delivered";
    }
}

TEST_F(DeviceMessagesTest, MessagesSentFromOtherThreadsAllArriveOnTheMainThread) {
    auto* rec = GameObject::Create("receiver")->AddComponent<Receiver>();
    const auto mainThread = std::this_thread::get_id();
    // A default id matches no running thread, so the last check also fails if NotifyB never
    // arrives.
    std::thread::id seenOn;
    rec->RegisterMessage("NotifyB", [&](const std::any&) { seenOn = std::this_thread::get_id(); });
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i) DeviceMessages::Send("receiver", "NotifyA", std::to_string(t));
        });
    }
    // All senders have finished before the frame runs, so a single Step has to deliver 4 * 50 =
    // 200 messages.
    for (auto& s : senders) s.join();
    DeviceMessages::Send("receiver", "NotifyB", "");
    Runtime::Instance().Step(0.0f);
    EXPECT_EQ(rec->seen.size(), 200u);
    EXPECT_EQ(seenOn, mainThread);
}

}  // namespace
}  // namespace engine
