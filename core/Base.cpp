#include "core/Base.h"

#include "core/LuaManager.h"
#include "core/ManagerName.h"

AppFacade& Base::FacadeInstance() {
    if (facade_ == nullptr) facade_ = &AppFacade::Instance();
    return *facade_;
}

AppFramework::LuaManager* Base::LuaMgr() {
    if (!luaMgr_) luaMgr_ = FacadeInstance().GetManager<AppFramework::LuaManager>(ManagerName::Lua);
    return luaMgr_.get();
}

void Base::RegisterMessages(IView* view, const std::vector<std::string>& names) {
    if (names.empty()) return;
    Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessages(IView* view, const std::vector<std::string>& names) {
    if (names.empty()) return;
    Controller::Instance().RemoveViewCommand(view, names);
}

void View::OnDestroy() { Controller::Instance().ForgetView(this); }
