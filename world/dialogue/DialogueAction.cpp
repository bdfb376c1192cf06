/*
 * Runs a dialogue step as a set of actions, each a component on its own game object under one
 * shared root and each calling into a Lua script. Entering the step creates the actions if there
 * are none and starts them. Events travel from an action to its step and on to the stage, while a
 * destroy event removes just the one action. Callbacks may drop the step while it is working, so
 * its methods hold a shared pointer to themselves, and a step must be owned by a shared_ptr.
 */
#include "world/dialogue/DialogueAction.h"

#include "core/DebugLog.h"
#include "core/LuaValue.h"
#include "core/Util.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

const char* const DialogueStep::m_sLuaActionBaseName = "GL_DialogueCtrl";
engine::Ref<engine::GameObject> DialogueStep::m_kActionRoot;

engine::GameObject* DialogueStep::GetRoot() {
    // The cached reference can go empty when the root is destroyed, so the root is then looked up
    // by name and created only if that fails too.
    if (m_kActionRoot.get() == nullptr) {
        engine::GameObject* root = engine::GameObject::Find("DialogueActionRoot");
        if (root == nullptr) {
            root = engine::GameObject::Create("DialogueActionRoot");
            engine::Object::DontDestroyOnLoad(root);
        }
        m_kActionRoot = root;
    }
    return m_kActionRoot.get();
}

void DialogueStep::OnEnter() {
    auto self = shared_from_this();
    // A step that still has its actions is started again with them; creating more would double the
    // list.
    if (m_kActionList.empty()) {
        for (const auto& info : m_kStepInfoList) AddStepAction(info);
    }
    // By index: a start callback may fire an event that changes the list.
    for (std::size_t i = 0; i < m_kActionList.size(); ++i) {
        if (DialogueAction* action = m_kActionList[i].get()) action->OnStart();
    }
}

void DialogueStep::AddStepAction(const std::shared_ptr<DStepInfo>& info) { CreateAction(info, m_sLuaActionBaseName); }

DialogueAction* DialogueStep::CreateAction(const std::shared_ptr<DStepInfo>& info, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (go == nullptr) {
        DebugLog::LogE("{0}", "[Dialogue]CreateObject or Instantiate null : " + name);
        return nullptr;
    }
    go->AddComponent<DialogueAction>();
    go->transform()->SetParent(GetRoot()->transform(), false);
    auto* action = go->GetComponent<DialogueAction>();
    if (action == nullptr) {
        DebugLog::LogE("{0}", "[Dialogue]kCmt == null" + name);
        return nullptr;
    }
    // Must come before the action is started or ended, since its step link and its stage and step
    // numbers come from here.
    action->Init(this, info);
    action->LuaScriptName = name;
    m_kActionList.emplace_back(action);
    return action;
}

void DialogueStep::OnRemove(DialogueAction* action) {
    auto self = shared_from_this();
    bool found = false;
    for (auto it = m_kActionList.begin(); it != m_kActionList.end(); ++it) {
        if (it->get() == action) {
            m_kActionList.erase(it);
            found = true;
            break;
        }
    }
    if (!found) DebugLog::LogE("{0}", "[Dialogue]Remove failed!");
    if (action != nullptr) action->OnRelease();
    // With two actions the first removal leaves one and the stage hears nothing; the second
    // empties the list and moves the stage on. The stage is told directly, because OnRemoveAll
    // returns at once on an empty list.
    if (m_kActionList.empty()) {
        if (auto stage = m_kStage.lock()) stage->DialogueFireEvent(eEventType::ET_GO_NEXT_STEP, 0);
    }
}

void DialogueStep::DialogueFireEvent(eEventType type, int para) {
    auto self = shared_from_this();
    // Held for the whole call: the stage is told again even when leaving this step ended it.
    auto stage = m_kStage.lock();
    switch (type) {
        case eEventType::ET_GO_NEXT_STEP: OnExit(para, true); break;
        case eEventType::ET_CLOSE_STAGE:
            // The negative step ends the actions without asking the stage for a next step; the
            // stage then gets only the close event.
            OnExit(-1, true);
            if (stage) stage->DialogueFireEvent(eEventType::ET_CLOSE_STAGE, para);
            break;
        case eEventType::ET_GO_NEXT_STAGE:
            OnExit(0, true);
            if (stage) stage->DialogueFireEvent(eEventType::ET_GO_NEXT_STAGE, para);
            break;
        default: break;
    }
}

void DialogueStep::OnExit(int nextStep, bool notifyEnd) { OnRemoveAll(nextStep, notifyEnd); }

void DialogueStep::OnRemoveAll(int nextStep, bool notifyEnd) {
    auto self = shared_from_this();
    if (m_kActionList.empty()) return;
    // The stage moves first; its callbacks may end, refill or clear this very list.
    if (nextStep >= 0) {
        if (auto stage = m_kStage.lock()) stage->DialogueFireEvent(eEventType::ET_GO_NEXT_STEP, nextStep);
    }
    // The size is read again on each pass, so the loop simply ends if the stage's callbacks have
    // already cleared the list.
    for (std::size_t i = 0; i < m_kActionList.size(); ++i) {
        DialogueAction* action = m_kActionList[i].get();
        if (action == nullptr) continue;
        // The end callback goes first, because the release destroys the action's object.
        if (notifyEnd) action->OnEnd();
        action->OnRelease();
    }
    m_kActionList.clear();
}

// ---- action

void DialogueAction::Init(DialogueStep* step, std::shared_ptr<DStepInfo> info) {
    // A weak link, so an action does not keep its step alive; with no step, or one already gone,
    // its events are dropped.
    m_kStep = step ? step->weak_from_this() : std::weak_ptr<DialogueStep>();
    m_kStepInfo = std::move(info);
}

void DialogueAction::OnStart() {
    AppFramework::Util::CallMethod(LuaScriptName, "OnStartCallBack", {AppFramework::LuaObject(this)});
}

void DialogueAction::OnEnd() {
    DialogueStep* step = Step();
    const int stageId = step && step->StageInfo() ? step->StageInfo()->StageID : 0;
    // The script receives step_index here, whereas DStepID returns step_id.
    const int code = m_kStepInfo ? m_kStepInfo->step_index : 0;
    AppFramework::Util::CallMethod(LuaScriptName, "OnEndCallBack",
                                   {static_cast<double>(stageId), static_cast<double>(code)});
}

void DialogueAction::OnRelease() {
    m_kTimerMgr.Clear();
    for (auto& weak : m_kDelayedCalls) {
        if (auto task = weak.lock()) task->Kill(false);
    }
    m_kDelayedCalls.clear();
    engine::Object::Destroy(gameObject());
}

void DialogueAction::OnDestroy() {
    // Repeats the cleanup of OnRelease for an object destroyed by another route; after a release
    // there is nothing left to cancel.
    m_kTimerMgr.Clear();
    for (auto& weak : m_kDelayedCalls) {
        if (auto task = weak.lock()) task->Kill(false);
    }
    m_kDelayedCalls.clear();
}

void DialogueAction::Update() {
    const float dt = engine::Time::deltaTime();
    OnUpdate(dt);
    m_kTimerMgr.OnUpdate(dt);
}

void DialogueAction::DialogueFireEvent(eEventType type, int para) {
    // Locked for the whole call, so the step outlives its own handling even if the stage lets go
    // of it.
    auto step = m_kStep.lock();
    switch (type) {
        case eEventType::ET_DESTROY:
            if (step) step->OnRemove(this);
            break;
        case eEventType::ET_GO_NEXT_STEP:
        case eEventType::ET_CLOSE_STAGE:
        case eEventType::ET_GO_NEXT_STAGE:
            if (step) step->DialogueFireEvent(type, para);
            break;
        default: break;
    }
}

void DialogueAction::DialogueFireEvent(float delay, eEventType type, int para) {
    // The reference reads as empty once the action is destroyed, so a late timer does not reach a
    // dead object.
    engine::Ref<DialogueAction> self(this);
    m_kTimerMgr.Wait(delay, GameBase::Timer::EventHandler::From([self, type, para] {
                         if (DialogueAction* action = self.get()) action->DialogueFireEvent(type, para);
                     }));
}

void DialogueAction::DelayCallLuaFunction(float delay, const lua::LuaFunction& function) {
    if (!function) return;
    // The task owns the only copy of the reference, so a dropped task lets it go too.
    auto held = std::make_shared<lua::LuaFunction>(function);
    auto task = engine::Tweens::DelayedCall(
        delay,
        [held] {
            lua::LuaFunction fn = std::move(*held);
            // An exception from the script is logged here, so the function reference is still
            // released afterwards.
            try {
                AppFramework::CallLuaFunction(fn, {});
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
            fn.Release();
        },
        this);
    // Finished tasks are dropped on each new call, which keeps the list from growing during a long
    // step.
    m_kDelayedCalls.erase(std::remove_if(m_kDelayedCalls.begin(), m_kDelayedCalls.end(),
                                         [](const auto& w) { return w.expired(); }),
                          m_kDelayedCalls.end());
    m_kDelayedCalls.push_back(task);
}

std::shared_ptr<DStepInfo> DialogueAction::GetStepInfo() const {
    if (!m_kStepInfo) DebugLog::LogE("{0}", "[Dialogue]GetStepInfo m_kStepInfo == null");
    return m_kStepInfo;
}

// Returns 0 when the step or its stage info is gone, so 0 does not prove that a stage with that id
// exists.
int DialogueAction::DStageID() const {
    DialogueStep* step = Step();
    return step && step->StageInfo() ? step->StageInfo()->StageID : 0;
}

int DialogueAction::DStepID() const { return m_kStepInfo ? m_kStepInfo->step_id : 0; }

int DialogueAction::DoNotOperating() const {
    DialogueStep* step = Step();
    return step && step->StageInfo() ? step->StageInfo()->DoNotOperating : 0;
}
