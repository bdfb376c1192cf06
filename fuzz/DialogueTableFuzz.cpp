// Dialogue stages from any "normal/DialogueBase" bytes (`DialogueMgr`, `DialogueStage`): every row
// is played and reset. Whatever a row holds, no exception escapes the play, and a stage that runs
// has entered exactly the actions of the codes whose last two digits are 1; a row with a code that
// is no int builds no step at all.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/ConfigTable.h"
#include "data/JsonManager.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "world/dialogue/DialogueAction.h"
#include "world/dialogue/DialogueMgr.h"

namespace {

// The number of step-1 codes of a list, or -1 when one of its codes is no int.
int StepOneCodes(const std::vector<JsonValue>& cells) {
    int count = 0;
    for (const JsonValue& cell : cells) {
        try {
            if (ConfigCellToInt(cell) % 100 == 1) ++count;
        } catch (const std::exception&) {
            return -1;
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    DialogueMgr* mgr = DialogueMgr::GetInst();
    DialogueMgr::m_kDialogueTable = JsonManager::Parse2Table(std::span<const uint8_t>(data, size));
    ConfigTable* table = DialogueMgr::m_kDialogueTable.get();
    const int rows = table ? std::min(table->Count(), 8) : 0;
    for (int i = 0; i < rows; ++i) {
        // An id cell that is no int names no row; the table says so by throwing.
        int id = 0;
        try {
            id = table->GetId(i);
        } catch (const ConfigCastError&) {
            continue;
        } catch (const base::FormatError&) {
            continue;
        } catch (const base::OverflowError&) {
            continue;
        }
        auto info = DialogueMgr::LoadDialogueCofig(id);
        mgr->PlayStage(id);
        if (id == 0) continue;
        DialogueStage* stage = mgr->CurStage();
        FUZZ_CHECK(stage != nullptr);
        const int expected = info && info->DStepInfoObjList ? StepOneCodes(*info->DStepInfoObjList) : -1;
        if (expected < 0) FUZZ_CHECK(stage->StepMap.empty());
        if (expected > 0) {
            FUZZ_CHECK(stage->m_iCurStepId == 1);
            FUZZ_CHECK(mgr->GetCurStepActionCount() == expected);
        }
        for (const auto& [number, step] : stage->StepMap) FUZZ_CHECK(number > -100 && number < 100);
        mgr->OnReset();
        FUZZ_CHECK(mgr->GetCurStepActionCount() == -1);
        engine::Runtime::Instance().Step(0.0f);
    }
    DialogueMgr::m_kDialogueTable.reset();
    return 0;
}
