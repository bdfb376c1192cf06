#include "messages/Guild.h"

#include "core/Util.h"

Guild& Guild::Self() {
    static Guild* guild = new Guild();  // lives for the whole process
    return *guild;
}

std::function<std::unique_ptr<ScriptView>(Guild&)>& Guild::ViewFactory() {
    static std::function<std::unique_ptr<ScriptView>(Guild&)> factory;
    return factory;
}

Guild::Guild() : values_(this), vars_(this) { Init(); }

ScriptView* Guild::GetLua() {
    if (!lua_ && ViewFactory()) lua_ = ViewFactory()(*this);
    return lua_.get();
}

void Guild::Init() {
    values_.Init();
    vars_.Init();
}

void Guild::Release() { AppFramework::Util::CallMethod("Guild", "OnRelease", {ScriptViewArg(GetLua())}); }
