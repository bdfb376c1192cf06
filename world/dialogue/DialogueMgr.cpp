/*
 * Runs one dialogue stage at a time: a table row becomes steps keyed by number, and events fired
 * by the scripts move the stage between them until it closes. PlayStage ends the current stage,
 * then builds the new one, which loads its row and enters step 1 before the manager holds it.
 * DialogueStage::OnExit ends the step, empties the stage and tells the scripts. Script callbacks
 * can come back into this code in the middle of a call, so local shared pointers keep the stage
 * and step alive meanwhile.
 */
#include "world/dialogue/DialogueMgr.h"

#include <exception>

#include "core/DebugLog.h"
#include "core/Util.h"
#include "data/JsonManager.h"
#include "engine/core/Debug.h"
#include "resources/MyComponentCtrl.h"
#include "resources/ResourceManager.h"
#include "world/dialogue/DialogueAction.h"

std::unique_ptr<ConfigTable> DialogueMgr::m_kDialogueTable;
engine::Ref<DialogueMgr> DialogueMgr::m_kInstance;

DialogueMgr* DialogueMgr::GetInst() {
    if (m_kInstance.get() == nullptr) {
        m_kInstance = MyComponentCtrl::Attach<DialogueMgr>("_DialogueMgr", true, nullptr, false, true);
    }
    return m_kInstance.get();
}

void DialogueMgr::ResetForTests() {
    m_kInstance = nullptr;
    m_kDialogueTable.reset();
}

// Null stands for no table, no such row or a row whose cells cannot be read; an exception is
// logged and goes no further.
std::shared_ptr<DStageInfo> DialogueMgr::LoadDialogueCofig(int id) {
    auto info = std::make_shared<DStageInfo>();
    if (!m_kDialogueTable) {
        auto bytes = AppFramework::ResourceManager::LoadMultiVersionConfigBytes("normal/DialogueBase");
        // Missing or empty bytes cache nothing, so the next call reads the file again.
        if (bytes && !bytes->empty()) m_kDialogueTable = JsonManager::Parse2Table(std::span<const uint8_t>(*bytes));
    }
    if (!m_kDialogueTable) return nullptr;
    try {
        ConfigRow* row = m_kDialogueTable->UseRow(id);
        if (row == nullptr) return nullptr;
        info->StageID = row->GetInt("id");
        info->DStepInfoObjList = row->GetList("step_index");
        return info;
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return nullptr;
    }
}

void DialogueMgr::PlayStage(int id) {
    if (id == 0) return;
    // The local copy keeps the old stage alive, because its OnExit resets m_kCurStage while still
    // running.
    if (auto cur = m_kCurStage) {
        cur->OnExit(0, true);
        m_kCurStage = nullptr;
    }
    // The new stage enters its first step before it becomes current.
    m_kCurStage = DialogueStage::Make(id);
}

void DialogueMgr::OnReset() { EndStage(true); }
void DialogueMgr::EndStep() { EndStage(true); }

void DialogueMgr::EndStage(bool notifyEnd) {
    if (auto cur = m_kCurStage) {
        cur->OnExit(0, notifyEnd);
        m_kCurStage = nullptr;
    }
}

// Skips OnExit, so the scripts hear neither the end of the actions nor the close, unlike with
// EndStage.
void DialogueMgr::ClearStage() { m_kCurStage = nullptr; }
void DialogueMgr::Clear() { m_kDialogueTable.reset(); }

int DialogueMgr::StageId() const {
    const DStageInfo* info = m_kCurStage ? m_kCurStage->GetStageInfo() : nullptr;
    return info ? info->StageID : 0;
}

// -1 means there is no stage; a stage without a current step, such as one that failed to load,
// gives 0.
int DialogueMgr::GetCurStepActionCount() const { return m_kCurStage ? m_kCurStage->GetCurStepActionCount() : -1; }

void DialogueMgr::FireEvent(eConditionType cond, int para) {
    if (auto cur = m_kCurStage) cur->FireEvent(cond, para);
}

// ---- stage

DialogueStage::DialogueStage() : m_kStageInfo(std::make_shared<DStageInfo>()) {}
DialogueStage::~DialogueStage() = default;

// Load must wait until make_shared has returned: before a shared_ptr owns the stage,
// weak_from_this is empty and shared_from_this throws.
std::shared_ptr<DialogueStage> DialogueStage::Make(int id) {
    auto stage = std::make_shared<DialogueStage>();
    stage->Load(id);
    return stage;
}

void DialogueStage::Load(int id) {
    StepMap.clear();
    m_kStageInfo = DialogueMgr::LoadDialogueCofig(id);
    if (!m_kStageInfo || !m_kStageInfo->DStepInfoObjList) {
        DebugLog::LogE("LoadDialogueCofig Error, _iIndex : {0}", id);
        return;
    }
    try {
        for (const JsonValue& cell : *m_kStageInfo->DStepInfoObjList) {
            auto info = std::make_shared<DStepInfo>();
            info->stage_id = m_kStageInfo->StageID;
            info->step_index = ConfigCellToInt(cell);
            info->step_id = info->step_index % 100;  // truncating: the remainder keeps the code's sign
            // Codes with the same remainder share a step: 1002 and 2002 both give 2, so the second
            // finds the step the first one made and is added behind it.
            auto& step = StepMap[info->step_id];
            if (!step) step = std::make_shared<DialogueStep>(weak_from_this(), m_kStageInfo);
            step->SetDialogueStepInfo(std::move(info));
        }
    } catch (const std::exception& e) {
        // A code that is no int (text, a list, out of range) fails the stage as a bad row does,
        // instead of escaping into the script that played it.
        engine::Debug::LogException(e);
        // Codes ahead of the bad one have already made their steps; emptying the map keeps a
        // half-read row from being played.
        StepMap.clear();
        DebugLog::LogE("LoadDialogueCofig Error, _iIndex : {0}", id);
        return;
    }
    OnEnter();
}

void DialogueStage::OnEnter() {
    auto self = shared_from_this();
    m_iCurStepId = 1;
    auto it = StepMap.find(1);
    m_kCurStep = it == StepMap.end() ? nullptr : it->second;
    if (auto step = m_kCurStep) {
        step->OnEnter();
    } else {
        OnExit(0, true);
    }
}

void DialogueStage::GoNextStep(int para) {
    auto self = shared_from_this();
    if (m_iCurStepId == 0) {
        OnExit(0, true);
        return;
    }
    // Parameter 0 means the following number: from step 1 it gives 2, while 4 jumps straight to
    // step 4. A gap is not skipped; a number without a step ends the stage.
    const int target = para != 0 ? para : m_iCurStepId + 1;
    auto prev = m_kCurStep;
    m_iCurStepId = target;
    auto it = StepMap.find(target);
    // The switch comes before the old step's exit, so events fired from its end callbacks already
    // meet the new step. With no target step this becomes null, and the OnExit below has no step
    // left to end.
    m_kCurStep = it == StepMap.end() ? nullptr : it->second;
    if (auto next = m_kCurStep) {
        if (prev) prev->OnExit(-1, true);
        next->OnEnter();
    } else {
        OnExit(0, true);
    }
}

void DialogueStage::DialogueFireEvent(eEventType type, int para) {
    switch (type) {
        case eEventType::ET_GO_NEXT_STEP: GoNextStep(para); break;
        case eEventType::ET_CLOSE_STAGE:
        // For both events the parameter is the id of the stage to play next, 0 for none.
        case eEventType::ET_GO_NEXT_STAGE: OnExit(para, true); break;
        default: break;
    }
}

void DialogueStage::OnExit(int nextStageId, bool notifyEnd) {
    auto self = shared_from_this();
    if (auto step = m_kCurStep) {
        step->OnExit(-1, notifyEnd);
        m_kCurStep = nullptr;
    }
    // 0 marks the stage as finished; a late GoNextStep then just closes it again.
    m_iCurStepId = 0;
    StepMap.clear();
    DialogueMgr* mgr = DialogueMgr::GetInst();
    if (nextStageId != 0) {
        // If this stage is still current, PlayStage calls its OnExit a second time with 0. That
        // pass finds no step and sends the close callback, so closing stage 10 into 60 gives the
        // end of 1001, the close, then the start of 6001.
        mgr->PlayStage(nextStageId);
        return;
    }
    mgr->m_kCurStage = nullptr;
    AppFramework::Util::CallMethod("GL_DialogueCtrl", "OnCloseUICallBack");
}

int DialogueStage::GetCurStepActionCount() const {
    auto it = StepMap.find(m_iCurStepId);
    return it == StepMap.end() ? 0 : it->second->GetCurStepActionCount();
}

void DialogueStage::FireEvent(eConditionType cond, int /*para*/) {
    const int value = static_cast<int>(cond);
    // Values 1 to 4 are accepted without any effect; 0 and 5 lie outside and are logged.
    if (value >= static_cast<int>(eConditionType::CT_BATTLE_BEGIN) &&
        value <= static_cast<int>(eConditionType::CT_BATTLE_END_RETURN_TOWN)) {
        return;
    }
    DebugLog::LogE("{0}", "[Dialogue]Stage event out of range!");
}
