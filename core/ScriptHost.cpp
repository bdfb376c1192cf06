/*
 * Finds the Lua manager through the facade, turning a failed cast into a null result.
 */
#include "core/ScriptHost.h"

#include "core/Facade.h"
#include "core/ManagerName.h"

namespace AppFramework {

IScriptHost* IScriptHost::Find() {
    try {
        return AppFacade::Instance().GetManager<IScriptHost>(ManagerName::Lua);
    } catch (const InvalidCastError&) {
        return nullptr;
    }
}

}  // namespace AppFramework
