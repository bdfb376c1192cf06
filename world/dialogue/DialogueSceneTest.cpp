/*
 * Waits until the game reports that it is initialized, then sends the scripts one
 * "CustomPlayStage" call with the speaker and picture settings. Each play picks the speaker afresh
 * from a table row index, moving that index until the id fits the accepted range. The debug
 * buttons only change the index and play again, so the pick functions do the range handling.
 */
#include "world/dialogue/DialogueSceneTest.h"

#include <algorithm>

#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/LuaValue.h"
#include "core/Util.h"
#include "data/JsonManager.h"
#include "engine/core/GUI.h"
#include "lua/EngineValues.h"
#include "resources/ResourceManager.h"

namespace {
bool GameStarted() {
    // An unset callback counts as not started, and is never called.
    auto& ready = AppFramework::CoreServices::Get().gameInitialized;
    return ready && ready();
}

template <class V>
AppFramework::LuaValue Value(const V& v) {
    // The value is captured by copy, because the pusher runs later, when a Lua state is at hand.
    return AppFramework::LuaPusher{[v](lua_State* L) { lua::Stack<V>::Push(L, v); }};
}
}  // namespace

void DialogueSceneTest::TryStart() {
    if (!GameStarted() || isStarted) return;
    // Set before playing, so later frames do not play again; the buttons call PlayTestStage
    // directly and are not held back by it.
    isStarted = true;
    PlayTestStage();
}

void DialogueSceneTest::PlayTestStage() {
    if (!GameStarted()) return;
    if (TamerMode) {
        TamerID = PickTamerId();
        ActorID = 0;
    } else {
        ActorID = PickActorId();
        TamerID = 0;
    }
    AppFramework::Util::CallMethod(
        "GL_DialogueCtrl", "CustomPlayStage",
        {static_cast<double>(DialogueID), static_cast<double>(ActorID), static_cast<double>(ActorPos.x),
         static_cast<double>(ActorPos.y), static_cast<double>(ActorScale), static_cast<double>(TamerID),
         Value(RawImageSize), Value(RawImageAnchoredPosition), static_cast<double>(RenderTextureSizeRatio),
         Value(ModelPosToCamera), static_cast<double>(ModelRotate), static_cast<double>(static_cast<int>(antiAliasing))});
}

bool DialogueSceneTest::LoadTable(const char* name) {
    if (!configTable) {
        auto bytes = AppFramework::ResourceManager::LoadMultiVersionConfigBytes(name);
        // Without usable bytes nothing is kept, so the next lookup tries to load again.
        if (bytes && !bytes->empty()) configTable = JsonManager::Parse2Table(std::span<const uint8_t>(*bytes));
    }
    return configTable != nullptr;
}

int DialogueSceneTest::LoadUnitCofig(int index) {
    if (!LoadTable("normal/Unit")) return 0;
    return configTable->GetId(index);
}

int DialogueSceneTest::PickActorId() {
    const int last = std::max(0, LoadTable("normal/Unit") ? configTable->Count() - 1 : 0);
    // With ids 50, 150, 20000, 300 and the range 101 up to but not including 10000, index 0 moves
    // up to 150, and index 2 moves back down to 150. The moved index is kept, so the next button
    // press starts from the row really shown.
    int id = LoadUnitCofig(unitIndex);
    while (id < ActorIDMin && unitIndex < last) id = LoadUnitCofig(++unitIndex);
    while (id >= ActorIDMax) id = LoadUnitCofig(--unitIndex);
    return id;
}

bool DialogueSceneTest::LoadTamerCofig(int index, int& id) {
    // Cleared first, so each failure leaves 0 in the caller's id.
    id = 0;
    if (!LoadTable("normal/Tamer")) return false;
    if (index >= configTable->Count()) {
        DebugLog::LogE("LoadTamerCofig Error:_index {0} out of range({1})!", index, configTable->Count());
        return false;
    }
    id = configTable->GetId(index);
    return true;
}

int DialogueSceneTest::PickTamerId() {
    int id = 0;
    LoadTamerCofig(tamerIndex, id);
    while (id < ActorIDMin) {
        // A failed load has to leave the loop: it sets id to 0, which is below ActorIDMin and
        // would keep the search going past the table.
        if (!LoadTamerCofig(++tamerIndex, id)) break;
    }
    while (id >= ActorIDMax) {
        if (!LoadTamerCofig(--tamerIndex, id)) break;
    }
    return id;
}

void DialogueSceneTest::OnGUI() {
    if (engine::GUI::Button(engine::Rect(100, 60, 200, 80), "Reload")) PlayTestStage();
    // A reference, so the buttons move the stored index of the mode in use and leave the other one
    // alone.
    int& index = TamerMode ? tamerIndex : unitIndex;
    if (engine::GUI::Button(engine::Rect(100, 160, 200, 80), "Pre")) {
        index = std::max(0, index - 1);
        PlayTestStage();
    }
    if (engine::GUI::Button(engine::Rect(300, 160, 200, 80), "Next")) {
        ++index;
        PlayTestStage();
    }
}
