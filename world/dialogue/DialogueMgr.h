#pragma once
// Dialogue stages: one row of "normal/DialogueBase" (a stage id and its step codes) played step by
// step for the scripts, which perform each action's content and fire the events that move it on.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/ConfigTable.h"
#include "data/JsonValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DialogueStep;
class DialogueStage;

// Conditions the scripts report to the running stage.
enum class eConditionType : int {
    CT_NONE = 0,
    CT_BATTLE_BEGIN = 1,
    CT_BATTLE_END = 2,
    CT_BATTLE_NUM = 3,
    CT_BATTLE_END_RETURN_TOWN = 4,
    CT_COUNT = 5,
};

struct DStageInfo {
    int StageID = 0;
    int DoNotOperating = 0;
    // None when the row has no step list.
    std::optional<std::vector<JsonValue>> DStepInfoObjList;
};

// One step code of a stage; the scripts can make their own.
struct DStepInfo {
    int stage_id = 0;
    int step_index = 0;
    int step_id = 0;
};

class DialogueMgr : public engine::Behaviour {
public:
    // The events that travel from an action to its step and stage; the parameter is an int.
    enum class eEventType : int { ET_DESTROY = 0, ET_GO_NEXT_STEP = 1, ET_CLOSE_STAGE = 2, ET_GO_NEXT_STAGE = 3, ET_NUM = 4 };

    static DialogueMgr* GetInst();
    static std::shared_ptr<DStageInfo> LoadDialogueCofig(int id);

    void PlayStage(int id);
    void OnReset();
    void EndStep();
    void EndStage(bool notifyEnd);
    void ClearStage();
    void Clear();
    int StageId() const;
    int GetCurStepActionCount() const;
    void FireEvent(eConditionType cond, int para);

    DialogueStage* CurStage() const { return m_kCurStage.get(); }
    // Forgets the singleton and the cached table (tests start each case afresh).
    static void ResetForTests();

    static std::unique_ptr<ConfigTable> m_kDialogueTable;

private:
    friend class DialogueStage;
    // Stages are held shared: a stage may be replaced while its own call is still on the stack.
    std::shared_ptr<DialogueStage> m_kCurStage;
    static engine::Ref<DialogueMgr> m_kInstance;
};

class DialogueStage : public std::enable_shared_from_this<DialogueStage> {
public:
    using eEventType = DialogueMgr::eEventType;

    // Builds the stage of row id and enters its step 1, as constructing one does: the stage is
    // made shared first so that callbacks which replace it cannot free it under its own calls.
    static std::shared_ptr<DialogueStage> Make(int id);
    DialogueStage();
    virtual ~DialogueStage();

    void Load(int id);
    virtual void OnEnter();
    void GoNextStep(int para);
    virtual void DialogueFireEvent(eEventType type, int para);
    virtual void OnExit(int nextStageId, bool notifyEnd);

    const DStageInfo* GetStageInfo() const { return m_kStageInfo.get(); }
    int GetCurStepActionCount() const;
    void FireEvent(eConditionType cond, int para);

    std::shared_ptr<DStageInfo> m_kStageInfo;
    int m_iCurStepId = 0;
    std::shared_ptr<DialogueStep> m_kCurStep;
    std::map<int, std::shared_ptr<DialogueStep>> StepMap;
};
