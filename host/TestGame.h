#pragma once
#include "engine/core/Behaviour.h"

// Entry of a test scene: brings the game manager up without the start-up command.
class TestGame : public engine::Behaviour {
public:
    void Awake() override;
};
