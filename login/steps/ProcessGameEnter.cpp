/*
 * Drives a small state machine that is polled once a frame. Notices from outside only change the
 * state; the running routine sees the change at its next frame and takes down its own overlay or
 * panel before the next stage begins. The routines hold the State themselves, so they may outlive
 * the step object. CANCEL is final, and a Start in NONE ends without doing anything, so Wait,
 * Queue or Ready has to come first.
 */
#include "login/steps/ProcessGameEnter.h"

#include <optional>

#include "core/CoreServices.h"
#include "data/LanguageService.h"
#include "engine/core/Debug.h"
#include "login/steps/LoginStepHost.h"
#include "login/steps/VerifyWait.h"
#include "messages/RoleController.h"
#include "net/LoginQueueManager.h"
#include "net/Net.h"
#include "net/NetUtil.h"
#include "net/proto/Login.pb.h"
#include "net/proto/PacketId.pb.h"

struct ProcessGameEnter::State {
    std::uint64_t lastQueueRequestTime = 0;
    std::uint64_t lastQueueRefreshTime = 0;
    std::uint64_t waitStartTime = 0;
    std::int32_t waitNum = 0;
    EnterState state = EnterState::NONE;
    bool timedOut = false;
};

namespace {

using EnterState = ProcessGameEnter::EnterState;
constexpr int kNetConnecting = 0;  // FloatType.NETCONNECTING

std::string QueueText(std::int32_t waitNum) {
    return LanguageService::Instance().GetFromFileWithParam(TextType::HINT, ProcessGameEnter::kQueueHintText, waitNum);
}

void SendQueueInfo() { Net::Instance()->Send(Packet::QUEUEINFO_REQ, Packet::QueueInfoReq(), true); }

engine::Routine Waiting(std::shared_ptr<ProcessGameEnter::State> s) {
    engine::Debug::Log("游戏等待开始");
    AppFramework::CoreServices::Get().login->ShowWaiting(kNetConnecting, std::nullopt);
    s->waitStartTime = NetUtil::GetTickCount();
    while (s->state == EnterState::WAIT) {
        if (loginsteps::Elapsed(s->waitStartTime, ProcessGameEnter::WaitTimeout)) {
            // Cancelled, so a notice that comes after all lists no roles.
            s->state = EnterState::CANCEL;
            // Tells a time-out from a Close, since both end in CANCEL.
            s->timedOut = true;
            engine::Debug::Log("游戏等待超时");
            break;
        }
        co_await engine::NextFrame{};
    }
    AppFramework::CoreServices::Get().login->HideWaiting(kNetConnecting);
    engine::Debug::Log("游戏等待结束");
}

engine::Routine Queueing(std::shared_ptr<ProcessGameEnter::State> s, LoginQueueManager::ClickAction onCancel) {
    engine::Debug::Log("游戏排队开始");
    LoginQueueManager::Instance().ShowLoginQueueUI(QueueText(s->waitNum), std::move(onCancel));
    // Both timers count from the opening of the panel. Opened at tick 5000, the text is first
    // refreshed at 6001 or later and the first request goes out at 7001 or later, as the
    // comparisons below are strict.
    s->lastQueueRequestTime = s->lastQueueRefreshTime = NetUtil::GetTickCount();
    for (;;) {
        // Checked ahead of the timers, so no request is sent once the state has left QUEUE.
        if (s->state != EnterState::QUEUE) {
            LoginQueueManager::Instance().CloseNoticeUI();
            engine::Debug::Log("游戏排队结束");
            co_return;
        }
        const std::uint64_t now = NetUtil::GetTickCount();
        if (s->lastQueueRefreshTime + ProcessGameEnter::QueueRefreshInterval < now) {
            LoginQueueManager::Instance().UpdateContent(QueueText(s->waitNum));
            s->lastQueueRefreshTime = now;
        }
        if (s->lastQueueRequestTime + ProcessGameEnter::QueueRequestInterval < now) {
            SendQueueInfo();
            s->lastQueueRequestTime = now;
        }
        co_await engine::NextFrame{};
    }
}

LoginQueueManager::ClickAction CancelAction(const std::shared_ptr<ProcessGameEnter::State>& s) {
    // The panel's action does not keep the State alive. A click after the step is gone changes no
    // state but still calls UnLogin on a registered host.
    std::weak_ptr<ProcessGameEnter::State> weak = s;
    return [weak](engine::GameObject*) {
        if (auto s = weak.lock()) s->state = EnterState::CANCEL;
        if (LoginStepHost* host = LoginStepHost::Current()) host->UnLogin();
    };
}

// Each test reads the state again after the stage before it has ended. WAIT to READY skips the
// queue, WAIT to QUEUE to READY passes through all three, and a CANCEL at any point falls through
// without listing roles.
engine::Routine Main(std::shared_ptr<ProcessGameEnter::State> s) {
    if (s->state == EnterState::WAIT) co_await Waiting(s);
    if (s->state == EnterState::QUEUE) co_await Queueing(s, CancelAction(s));
    if (s->state == EnterState::READY) RoleController::Instance()->ListRole();
}

}  // namespace

ProcessGameEnter::ProcessGameEnter() : s_(std::make_shared<State>()) {}

void ProcessGameEnter::Wait() {
    if (s_->state == EnterState::NONE) s_->state = EnterState::WAIT;
}

void ProcessGameEnter::Queue(std::int32_t waitnum) {
    // Stored before the state test, so a new place that comes while queued is shown at the next
    // text refresh. A late call after READY or CANCEL changes only the number.
    s_->waitNum = waitnum;
    if (s_->state == EnterState::NONE || s_->state == EnterState::WAIT) s_->state = EnterState::QUEUE;
}

void ProcessGameEnter::Ready() {
    if (s_->state != EnterState::CANCEL) s_->state = EnterState::READY;
}

void ProcessGameEnter::Close() { s_->state = EnterState::CANCEL; }

engine::Routine ProcessGameEnter::Start() { return Main(s_); }
// Run directly, this and QueueRoutine skip Main's state tests: in another state they show their
// overlay or panel and remove it again at once.
engine::Routine ProcessGameEnter::WaitRoutine() { return Waiting(s_); }
engine::Routine ProcessGameEnter::QueueRoutine() { return Queueing(s_, CancelAction(s_)); }

void ProcessGameEnter::OnQueueCancel(engine::GameObject* clicked) { CancelAction(s_)(clicked); }
void ProcessGameEnter::SendQueueInfoReq() { SendQueueInfo(); }

ProcessGameEnter::EnterState ProcessGameEnter::state() const { return s_->state; }
bool ProcessGameEnter::timedOut() const { return s_->timedOut; }
std::int32_t ProcessGameEnter::waitNum() const { return s_->waitNum; }
std::uint64_t ProcessGameEnter::lastQueueRequestTime() const { return s_->lastQueueRequestTime; }
std::uint64_t ProcessGameEnter::lastQueueRefreshTime() const { return s_->lastQueueRefreshTime; }
