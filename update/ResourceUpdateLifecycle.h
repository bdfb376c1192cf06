#pragma once
// The update module's component: the start-up scene's object "ResourceUpdate" carries it (as
// "ResourceUpdateModule"); its creation, start and destruction drive ResourceUpdateModule.
#include "engine/core/Behaviour.h"
#include "update/ResourceUpdateModule.h"

class ResourceUpdateBehaviour : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    // Destroys the object "ResourceUpdate" with it.
    void OnDestroy() override;
};

// Registers the module's and the update screen's components for scenes and templates, and puts
// the real module behind the launch flow's update seam (none while its component is gone) and
// the core's update seam.
void InstallUpdateLifecycle();
