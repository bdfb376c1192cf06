#include "data/DataHooks.h"

#include "core/CoreServices.h"
#include "core/ScriptHost.h"

namespace DataHooks {

bool CoreReviewMode() {
    auto& launch = AppFramework::CoreServices::Get().launch;
    return launch && launch->IsIOSSPMode();
}

void HostDoString(std::string_view chunk) {
    auto* lua = AppFramework::IScriptHost::Find();
    if (lua && lua->state()) lua->DoString(std::string(chunk));
}

}  // namespace DataHooks
