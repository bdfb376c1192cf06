#include "sdk/DeviceServicesInstall.h"

#include <filesystem>

#include "core/CoreServices.h"
#include "core/Facade.h"
#include "engine/app/Application.h"
#include "platform/AnalyticsSink.h"
#include "platform/DeviceTool.h"
#include "platform/PushStandIn.h"
#include "resources/ResourceHooks.h"
#include "sdk/push/SDKPushMgr.h"

void InstallDeviceServices(AppFramework::CoreServices& services) {
    services.pushManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<SDKPushMgr>(name);
    };
    // Headless the device's push client is the stand-in, unless the setting names another class.
    PushDeviceClass::Instance().Install();
    if (SDKPushMgr::pushClassName().empty()) SDKPushMgr::SetPushClassName(PushDeviceClass::kClassName);
    ResourceHooks::memoryLevel = [] { return DeviceTool::MemoryLevel(); };
    // Every analytics call of the run, one JSON line each, beside the system log.
    const std::filesystem::path logDir = std::filesystem::path(engine::Application::persistentDataPath()) / "log";
    std::error_code ec;
    std::filesystem::create_directories(logDir, ec);
    AnalyticsSink::Instance().SetFile((logDir / "analytics.jsonl").string());
}
