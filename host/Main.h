#pragma once
// Entry component of the application core and two small scene components.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class Main : public engine::Behaviour {
public:
    Main();
    void Start() override;
    // Makes sure the root object "GameManager" exists and the core starts up.
    static void CreateGameManagerObj();
    // Logger set-up every entry of the client runs first.
    static void ConfigureLogging();
};

// Activates its two objects after 2 s of game time.
class LazyMain : public engine::Behaviour {
public:
    void Start() override;
    engine::Ref<engine::GameObject> gameManager;
    engine::Ref<engine::GameObject> skillObj;

private:
    engine::Routine Activate();
};

// Gives the physics body on its object one impulse when it starts.
class StartForce : public engine::Behaviour {
public:
    void Start() override;
    engine::Vector3 force{0.0f, 0.0f, 0.0f};
};
