#include "platform/SDKManager.h"

#include <atomic>

#include "core/CoreServices.h"

namespace {
std::atomic<std::int32_t> g_channelId{-1};
}

SDKManager& SDKManager::Instance() {
    static SDKManager instance;
    return instance;
}

std::int32_t SDKManager::ChannelId() {
    const std::int32_t id = g_channelId.load();
    return id == -1 ? 0 : id;
}

void SDKManager::SetChannelId(std::int32_t id) { g_channelId.store(id); }

void SDKManager::Init() {
    auto& sdk = AppFramework::CoreServices::Get().sdk;
    sdk->Initialize();
    sdk->AnalyticsInit();
}
