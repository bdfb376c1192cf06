#pragma once
// A test scene's driver of the adventure scripts: starts an adventure once the game is up, and
// offers buttons and number-pad keys that show bosses or load nodes with the unit table's models
// one by one.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

class ConfigTable;

class AdventureSceneTest : public engine::Behaviour {
public:
    AdventureSceneTest();
    ~AdventureSceneTest() override;

    void Update() override;
    void OnGUI() override;

    // The id of the row at `m_UnitIndex` within [ActorIDMin, ActorIDMax), searched forward then
    // back; the search stops at the table's ends.
    int SelectActorId();
    int LoadUnitCofig(int index);

    int AreaID = 0;
    int CloneID = 111;
    int ActorID = 101;
    int ActorIDMin = 101;
    int ActorIDMax = 10000;
    int m_UnitIndex = 0;
    int YOffset = 0;
    bool NeedMask = true;
    bool BossShow = false;
    bool ModelMove = true;
    std::string Config_Type = "main";
    std::string language_Type = "cn";
    bool m_Entered = false;

private:
    void Play();

    std::unique_ptr<ConfigTable> m_UnitTable;
};
