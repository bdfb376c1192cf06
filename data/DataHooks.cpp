#include "data/DataHooks.h"

#include "core/CoreServices.h"
#include "core/Facade.h"
#include "core/LuaManager.h"
#include "core/ManagerName.h"

namespace DataHooks {

bool CoreReviewMode() {
    auto& launch = AppFramework::CoreServices::Get().launch;
    return launch && launch->IsIOSSPMode();
}

void HostDoString(std::string_view chunk) {
    auto* lua = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua);
    if (lua && lua->state()) lua->DoString(std::string(chunk));
}

}  // namespace DataHooks
