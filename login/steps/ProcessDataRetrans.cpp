/*
 * The routine hands the resend to the transport, sets the shared success flag and ends one frame
 * later.
 */
#include "login/steps/ProcessDataRetrans.h"

#include "net/Net.h"

namespace {
engine::Routine Run(std::shared_ptr<bool> success) {
    Net::Instance()->RetransCmd();
    *success = true;
    co_await engine::NextFrame{};
}
}  // namespace

ProcessDataRetrans::ProcessDataRetrans() : success_(std::make_shared<bool>(false)) {}

engine::Routine ProcessDataRetrans::Start() { return Run(success_); }
