/*
 * Waits, checking once a frame, for a loss or a Close. Both flags sit in a State the routine
 * shares, so the step object may be destroyed while it runs.
 */
#include "login/steps/ProcessAutoReloginWait.h"

#include "engine/core/Debug.h"
#include "login/steps/LoginStepHost.h"
#include "net/Net.h"

namespace {

engine::Routine Run(std::shared_ptr<ProcessAutoReloginWait::State> s) {
    // A Close made before this body runs is wiped here.
    s->closed = false;
    s->disconnected = false;
    engine::Debug::Log("等待自动重登开始");
    base::ScopedSubscription lost = Net::Instance()->OnDisconnectHandler.SubscribeScoped([s] { s->disconnected = true; });
    while (!s->disconnected && !s->closed) co_await engine::NextFrame{};
    // Unsubscribed before Relogin, so a disconnect raised during it no longer reaches this state.
    lost.Reset();
    engine::Debug::Log("等待自动重登结束");
    if (!s->closed) LoginStepHost::Host().Relogin();
}

}  // namespace

ProcessAutoReloginWait::ProcessAutoReloginWait() : s_(std::make_shared<State>()) {}

engine::Routine ProcessAutoReloginWait::Start() { return Run(s_); }
void ProcessAutoReloginWait::Close() { s_->closed = true; }
void ProcessAutoReloginWait::OnDisconnect() { s_->disconnected = true; }
bool ProcessAutoReloginWait::closed() const { return s_->closed; }
bool ProcessAutoReloginWait::disconnected() const { return s_->disconnected; }
