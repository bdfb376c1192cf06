#pragma once
// The on-screen game clock of development builds (the system's time sources are base::Clock).
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class Clock : public engine::Behaviour {
public:
    void Awake() override;
    void OnGUI() override;
    // The label style: set on creation.
    int fontSize = 0;
    engine::Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
};
