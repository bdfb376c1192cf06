/*
 * Gives the application core its network service and puts the message module in front of the
 * existing module lookup.
 */
#include "net/NetInstall.h"

#include "core/CoreServices.h"
#include "net/Body.h"
#include "net/MessageManager.h"
#include "net/Net.h"
#include "net/ServerTime.h"

namespace {

struct NetService : AppFramework::INetwork {
    void Send(std::uint16_t messageId, const google::protobuf::Message& message, bool keep) override {
        // Instance() creates the Net object if there is none, so a first send can bring it into
        // being.
        Net::Instance()->SendMessage(messageId, message, keep);
    }
    std::uint64_t ServerTimeMs() override { return ServerTime::GetCurTime(); }
    std::uint64_t LocalTimeMs() override { return ServerTime::GetCurLocalTime(); }
};

}  // namespace

void InstallNet(AppFramework::CoreServices& services) {
    net::RegisterNetComponents();
    services.network = std::make_unique<NetService>();
    // Copied before the reassignment, so the new lookup falls through to the old one and not to
    // itself; with no old one, other names yield null.
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "MessageManager") return MessageManager::Instance();
        return previous ? previous(name) : nullptr;
    };
}
