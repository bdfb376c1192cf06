/*
 * Holds replaceable callbacks into neighbouring subsystems, with defaults that Reset() installs
 * once at start-up.
 */
#include "ui/core/UiHooks.h"

#include "engine/core/GameObject.h"

namespace UiHooks {

std::function<int()> logoType;
std::function<std::string()> logoText;
std::function<std::string()> logoHealthText1;
std::function<std::string()> logoHealthText2;
std::function<void(bool)> setUICanvas3DObjShow;
std::function<engine::NavMeshAgent*()> ownPlayerAgent;
std::function<void(bool)> setFirstEnterHome;

namespace {
bool& Shown() {
    static bool shown = false;
    return shown;
}

// Must stay below the std::function variables: they are constructed in order of definition, before
// this initialiser assigns them.
const bool kInstalled = [] {
    Reset();
    return true;
}();
}  // namespace

bool UICanvas3DObjShown() { return Shown(); }

void Reset() {
    logoType = [] { return 0; };
    logoText = [] { return std::string(); };
    logoHealthText1 = [] { return std::string(); };
    logoHealthText2 = [] { return std::string(); };
    ownPlayerAgent = []() -> engine::NavMeshAgent* { return nullptr; };
    // Left empty, unlike the others, so callers must test it before calling.
    setFirstEnterHome = nullptr;
    setUICanvas3DObjShow = [](bool show) {
        Shown() = show;
        if (engine::GameObject* go = engine::GameObject::Find("3DGUIRoot")) go->SetActive(show);
    };
}

}  // namespace UiHooks
