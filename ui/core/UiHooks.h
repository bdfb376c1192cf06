#pragma once
// What the UI core reads of neighbours that are built later (launch flow, world scenes). Each is a
// settable stand-in with the behaviour the callers here rely on; the composition root swaps in
// the real class when its subsystem lands. ui/core/README.md lists them.
#include <functional>
#include <string>

namespace engine {
class NavMeshAgent;
}

namespace UiHooks {

// ---- launch flow: Client and PackageCustomCfgMgr
extern std::function<int()> logoType;                 // Client.LogoType; stand-in: 0
extern std::function<std::string()> logoText;         // Client.LogoText; stand-in: ""
extern std::function<std::string()> logoHealthText1;  // PackageCustomCfgMgr.LogoHealthAnnText1; stand-in: ""
extern std::function<std::string()> logoHealthText2;  // PackageCustomCfgMgr.LogoHealthAnnText2; stand-in: ""

// ---- world scenes: BubbleInfo.SetUICanvas3DObjShow. Stand-in: remembers the flag and shows or
// hides the active object "3DGUIRoot" when there is one.
extern std::function<void(bool show)> setUICanvas3DObjShow;
bool UICanvas3DObjShown();

// ---- world scenes: the navigation agent of the own character's doll in the town scene
// (GameTownSceneControl.GetInst, GetOwnPlayerObj, OwnPlayerDC, NavAgent). Stand-in: none, as
// outside the town scene.
extern std::function<engine::NavMeshAgent*()> ownPlayerAgent;

// ---- world scenes: GameHomeSceneControl.isFirstEnterHome, set by the reset. Stand-in: none, the
// UI seam's held stand-in keeps the flag.
extern std::function<void(bool value)> setFirstEnterHome;

// Puts every stand-in back.
void Reset();

}  // namespace UiHooks
