/*
 * Exercises the handler registry through small recording handlers, then the start of the message
 * manager with its handler list. The registry is shared by the whole process, so ids entered by
 * one test remain visible to the next unless the handler is destroyed. The second test also sends
 * real bodies through Process to reach the server-time and ping handlers.
 */
#include "net/PacketHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Clock.h"
#include "engine/core/LogCapture.h"
#include "net/MessageManager.h"
#include "net/ServerTime.h"
#include "net/proto/Login.pb.h"

using namespace WrenGame::Network;

namespace {
struct Recorder : PacketHandler {
    explicit Recorder(std::uint16_t id, std::vector<int>* calls, int tag) : PacketHandler(id), calls(calls), tag(tag) {}
    // Puts the handler and the body size into one number: tag 1 with three bytes records 103, tag
    // 2 records 203.
    void OnMessage(std::span<const std::uint8_t> body) override { calls->push_back(tag * 100 + static_cast<int>(body.size())); }
    std::vector<int>* calls;
    int tag;
};
}  // namespace

TEST(PacketHandlerFactory, DispatchesByIdAndLaterHandlersReplace) {
    engine::LogCapture log;
    std::vector<int> calls;
    const std::uint8_t body[3] = {1, 2, 3};
    {
        Recorder first(4, &calls, 1);
        PacketHandlerFactory::Process(4, body);
        // Both recorders are alive here, and the second has taken over id 4.
        Recorder second(4, &calls, 2);
        PacketHandlerFactory::Process(4, body);
        EXPECT_EQ(calls, (std::vector<int>{103, 203}));
    }
    // Locals are destroyed in reverse order: second removes the entry for id 4, then first finds
    // nothing to remove. The id is therefore free, not handed back to first.
    PacketHandlerFactory::Process(4, body);
    EXPECT_EQ(calls.size(), 2u) << "a handler that is gone is not called";
    PacketHandlerFactory::Process(2, body);
    EXPECT_EQ(log.Messages(engine::LogType::Log),
              (std::vector<std::string>{"[消息处理]消息未处理，消息ID = 4", "[消息处理]消息未处理，消息ID = 2"}));
}

TEST(MessageManager, BuildsItsListInOrderOnStart) {
    std::vector<int> order;
    // This is a copy, while the next line takes a reference to the live list. The copy is what
    // restores the list after the test has added to it.
    auto standard = MessageManager::HandlerList();
    auto& list = MessageManager::HandlerList();
    EXPECT_EQ(MessageManager::Instance(), MessageManager::Instance());
    for (int i = 0; i < 3; ++i)
        list.push_back([&order, i]() -> std::unique_ptr<PacketHandler> {
            // Records when the factory runs, which is how the test sees the order of construction.
            order.push_back(i);
            return std::make_unique<Recorder>(static_cast<std::uint16_t>(200 + i), &order, 9);
        });
    MessageManager::Instance()->OnStart();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Ids 1 and 19 come from the entries already in the list, 200 to 202 from the three factories
    // added above.
    EXPECT_EQ(PacketHandlerFactory::RegisteredIds(), (std::vector<std::uint16_t>{1, 19, 200, 201, 202}));
    list = standard;

    // The transport's own handlers: the server-time sync and the ping reply, which ignores its body.
    base::ScopedClock scoped(std::make_shared<base::FakeClock>(base::DateTime(2024, 1, 1), base::TimeSpan::FromHours(-3)));
    Packet::ServerTimeSync sync;
    sync.set_time(5000000);
    // Local time is set 3600000 ahead of the time field, so the two getters must return different
    // values: 5000000 and 8600000.
    sync.set_local_time(5000000 + 3600000);
    const std::string bytes = sync.SerializeAsString();
    PacketHandlerFactory::Process(19, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(ServerTime::GetCurTime(), 5000000u);
    EXPECT_EQ(ServerTime::GetCurLocalTime(), 8600000u);
    const std::uint8_t junk[] = {0xFF};
    // There is no expectation after this call; the test passes if the malformed body causes no
    // exception or crash.
    PacketHandlerFactory::Process(1, junk);
}
