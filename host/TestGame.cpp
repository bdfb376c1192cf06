/*
 * Registers the game manager on waking and initialises it if the facade returns one.
 */
#include "host/TestGame.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "host/GameManager.h"

void TestGame::Awake() {
    AppFacade& facade = AppFacade::Instance();
    if (auto* gm = facade.AddManager<AppFramework::GameManager>(ManagerName::Game)) gm->Init();
}
