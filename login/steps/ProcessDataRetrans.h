#pragma once
// The last step of the re-login: the transport sends again, in their first order and with fresh
// sequence numbers, the kept messages the server has not acknowledged. Always succeeds.
#include <memory>

#include "engine/core/Routine.h"

class ProcessDataRetrans {
public:
    ProcessDataRetrans();

    engine::Routine Start();
    // Set once the resend has been issued.
    bool Success() const { return *success_; }

private:
    std::shared_ptr<bool> success_;
};
