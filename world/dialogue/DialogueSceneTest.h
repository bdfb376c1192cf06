#pragma once
// Test-scene harness: once the game has started, asks the dialogue scripts to play one dialogue
// with a speaker from the unit or tamer table and the speaker model's picture settings; debug
// buttons replay it or step to the previous or next speaker.
#include <memory>

#include "data/ConfigTable.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class DialogueSceneTest : public engine::Behaviour {
public:
    enum class AntiAliasingEnum : int { None = 1, _2Samples = 2, _4Samples = 4, _8Samples = 8 };

    void Update() override { TryStart(); }
    void OnGUI() override;

    void TryStart();
    void PlayTestStage();
    int LoadUnitCofig(int index);
    // Stops at the last row when no later row holds an accepted id.
    int PickActorId();
    bool LoadTamerCofig(int index, int& id);
    int PickTamerId();

    int DialogueID = 0;
    bool TamerMode = false;
    int ActorID = 0;
    int TamerID = 0;
    engine::Vector2 ActorPos{0.0f, 0.0f};
    int ActorScale = 100;
    int ActorIDMin = 101;
    int ActorIDMax = 10000;
    engine::Vector2 RawImageSize{1200.0f, 1200.0f};
    engine::Vector2 RawImageAnchoredPosition{0.0f, 200.0f};
    float RenderTextureSizeRatio = 1.0f;
    engine::Vector3 ModelPosToCamera{0.0f, -0.86f, 2.65f};
    float ModelRotate = 160.0f;
    AntiAliasingEnum antiAliasing = AntiAliasingEnum::None;
    std::string Config_Type = "main";
    std::string language_Type = "cn";

    int UnitIndex() const { return unitIndex; }
    int TamerIndex() const { return tamerIndex; }

private:
    bool LoadTable(const char* name);

    int unitIndex = 0;
    int tamerIndex = 0;
    // One table for both lookups, loaded by whichever runs first.
    std::unique_ptr<ConfigTable> configTable;
    bool isStarted = false;
};
