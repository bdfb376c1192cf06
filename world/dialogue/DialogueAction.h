#pragma once
// The steps of a dialogue stage and their actions: one action component per step code, under the
// persistent "DialogueActionRoot", each reporting to the scripts' "GL_DialogueCtrl" table.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenChain.h"
#include "lua/LuaRef.h"
#include "runtime/timers/Timer.h"
#include "world/dialogue/DialogueMgr.h"

class DialogueAction;

class DialogueStep : public std::enable_shared_from_this<DialogueStep> {
public:
    using eEventType = DialogueMgr::eEventType;

    DialogueStep(std::weak_ptr<DialogueStage> stage, std::shared_ptr<DStageInfo> stageInfo)
        : m_kStage(std::move(stage)), m_kStageInfo(std::move(stageInfo)) {}
    virtual ~DialogueStep() = default;

    virtual void OnEnter();
    virtual void OnRemove(DialogueAction* action);
    virtual void DialogueFireEvent(eEventType type, int para);
    virtual void OnExit(int nextStep, bool notifyEnd);
    virtual void OnRemoveAll(int nextStep, bool notifyEnd);

    void SetDialogueStepInfo(std::shared_ptr<DStepInfo> info) { m_kStepInfoList.push_back(std::move(info)); }
    int GetCurStepActionCount() const { return static_cast<int>(m_kActionList.size()); }
    static engine::GameObject* GetRoot();
    void AddStepAction(const std::shared_ptr<DStepInfo>& info);
    DialogueAction* CreateAction(const std::shared_ptr<DStepInfo>& info, const std::string& name);

    // The owning stage's record; it outlives the stage for the actions still being ended.
    const DStageInfo* StageInfo() const { return m_kStageInfo.get(); }
    const std::vector<engine::Ref<DialogueAction>>& Actions() const { return m_kActionList; }

    static const char* const m_sLuaActionBaseName;

private:
    // The stage owns its steps; a step left inside its own call keeps itself alive for that call,
    // and a stage ended meanwhile is simply no longer told.
    std::weak_ptr<DialogueStage> m_kStage;
    std::shared_ptr<DStageInfo> m_kStageInfo;
    std::vector<engine::Ref<DialogueAction>> m_kActionList;
    std::vector<std::shared_ptr<DStepInfo>> m_kStepInfoList;
    static engine::Ref<engine::GameObject> m_kActionRoot;
};

class DialogueAction : public engine::Behaviour {
public:
    using eEventType = DialogueMgr::eEventType;

    void Init(DialogueStep* step, std::shared_ptr<DStepInfo> info);
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnStart();
    virtual void OnRelease();
    virtual void OnEnd();

    void DialogueFireEvent(eEventType type, int para);
    void DialogueFireEvent(int type, int para) { DialogueFireEvent(static_cast<eEventType>(type), para); }
    void DialogueFireEvent(eEventType type) { DialogueFireEvent(type, 0); }
    void DialogueFireEvent(int type) { DialogueFireEvent(type, 0); }
    void DialogueFireEvent(float delay, eEventType type, int para);
    void DialogueFireEvent(float delay, int type, int para) { DialogueFireEvent(delay, static_cast<eEventType>(type), para); }
    // A call whose action has been released by then is dropped; the function reference is let go
    // after the call or the drop.
    void DelayCallLuaFunction(float delay, const lua::LuaFunction& function);
    std::shared_ptr<DStepInfo> GetStepInfo() const;

    int DStageID() const;
    int DStepID() const;
    int DoNotOperating() const;

    std::string LuaScriptName;
    GameBase::TimerMgr& Timers() { return m_kTimerMgr; }
    DialogueStep* Step() const { return m_kStep.lock().get(); }

    void Update() override;
    void OnDestroy() override;

private:
    std::weak_ptr<DialogueStep> m_kStep;
    std::shared_ptr<DStepInfo> m_kStepInfo;
    GameBase::TimerMgr m_kTimerMgr;
    std::vector<std::weak_ptr<engine::ActionTask>> m_kDelayedCalls;
};
