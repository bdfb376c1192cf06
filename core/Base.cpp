/*
 * Looks up the facade and the Lua manager on first use and keeps them, and passes view
 * registrations on to the controller.
 */
#include "core/Base.h"

#include "core/ManagerName.h"
#include "core/ScriptHost.h"

AppFacade& Base::FacadeInstance() {
    if (facade_ == nullptr) facade_ = &AppFacade::Instance();
    return *facade_;
}

AppFramework::IScriptHost* Base::LuaMgr() {
    if (!luaMgr_) {
        auto* host = FacadeInstance().GetManager<AppFramework::IScriptHost>(ManagerName::Lua);
        luaMgr_ = dynamic_cast<engine::Component*>(host);
    }
    // The cache holds the component type, so the interface is cast back here; an empty cache gives
    // null.
    return dynamic_cast<AppFramework::IScriptHost*>(luaMgr_.get());
}

void Base::RegisterMessages(IView* view, const std::vector<std::string>& names) {
    if (names.empty()) return;
    Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessages(IView* view, const std::vector<std::string>& names) {
    // An empty list never reaches the controller.
    if (names.empty()) return;
    Controller::Instance().RemoveViewCommand(view, names);
}

void View::OnDestroy() { Controller::Instance().ForgetView(this); }
