/*
 * Holds the process's single guild, made on the first call of Self, and its script view, made when
 * GetLua first needs it. Init empties the synced tables; ResetForTests also drops the view and the
 * base information, but keeps the same object, so references to it stay valid.
 */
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

void Guild::ResetForTests() {
    Guild& g = Self();
    g.lua_.reset();
    g.Init();
    g.id = 0;
    g.name.reset();
    g.level = 0;
    g.declaration.reset();
    g.joinlimit = g.needapprove = g.flag = 0;
}

ScriptView* Guild::GetLua() {
    // Without a factory the result is null and nothing is remembered, so a factory set later still
    // takes effect on the next call. Once made, the view is reused.
    if (!lua_ && ViewFactory()) lua_ = ViewFactory()(*this);
    return lua_.get();
}

void Guild::Init() {
    values_.Init();
    vars_.Init();
}

// Goes through GetLua, so releasing a guild that has no view yet may create one first.
void Guild::Release() { AppFramework::Util::CallMethod("Guild", "OnRelease", {ScriptViewArg(GetLua())}); }
