#pragma once
#include "core/Facade.h"

// Adds the managers to the root object under their names, in the fixed start-up order.
class StartUpCommand : public ControllerCommand {
public:
    void Execute(const IMessage& message) override;
};
