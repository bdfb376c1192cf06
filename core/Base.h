#pragma once
// Component bases of the application core: Base caches the facade and the Lua manager, View
// receives messages, Manager is the base of the managers registered by name.
#include <string>
#include <vector>

#include "core/Facade.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace AppFramework {
class IScriptHost;
}

class Base : public engine::Behaviour {
public:
    AppFacade& FacadeInstance();
    // The Lua manager, looked up again while none is registered or the cached one is destroyed.
    AppFramework::IScriptHost* LuaMgr();

    static void RegisterMessages(IView* view, const std::vector<std::string>& names);
    static void RemoveMessages(IView* view, const std::vector<std::string>& names);

private:
    AppFacade* facade_ = nullptr;
    engine::Ref<engine::Component> luaMgr_;
};

class View : public Base, public IView {
public:
    void OnMessage(const IMessage&) override {}
    // A destroyed view leaves the controller at once, not only when its memory goes.
    void OnDestroy() override;
};

class Manager : public Base {};
