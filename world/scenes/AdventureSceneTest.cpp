/*
 * Turns the test scene's key presses and button clicks into calls on the adventure script table.
 * Update sends the one-off entry call once the game reports itself ready, and forwards the
 * number-pad keys. The buttons move the unit index and go through Play, which has SelectActorId
 * settle on a usable row and then picks the script function by `BossShow`. That search moves the
 * shared index, so the next click goes on from the row last settled on.
 */
#include "world/scenes/AdventureSceneTest.h"

#include <algorithm>
#include <span>

#include "core/CoreServices.h"
#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/JsonManager.h"
#include "engine/app/Input.h"
#include "engine/core/GUI.h"
#include "resources/ResourceManager.h"

namespace {
constexpr const char* kScripts = "GL_AdventureLevelCtrl";

// `gameInitialized` is a callable that may be unset, which counts as not started.
bool GameStarted() {
    auto& ready = AppFramework::CoreServices::Get().gameInitialized;
    return ready && ready();
}
}  // namespace

AdventureSceneTest::AdventureSceneTest() = default;
AdventureSceneTest::~AdventureSceneTest() = default;

void AdventureSceneTest::Update() {
    using AppFramework::Util;
    if (GameStarted() && !m_Entered) {
        // Latched before the call, so later frames don't enter again.
        m_Entered = true;
        // The monostate arrives in Lua as a leading nil, so the ids are the second and third
        // arguments.
        Util::CallMethod(kScripts, "AdventureEnter",
                         {std::monostate{}, static_cast<double>(AreaID), static_cast<double>(CloneID)});
    }
    const engine::KeyCode scenes[] = {engine::KeyCode::Keypad1, engine::KeyCode::Keypad2, engine::KeyCode::Keypad3};
    for (int i = 0; i < 3; ++i) {
        if (engine::Input::GetKeyDown(scenes[i])) {
            Util::CallMethod(kScripts, "ChangeScene", {std::monostate{}, static_cast<double>(i + 1)});
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad4)) Util::CallMethod(kScripts, "Test");
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad5)) Util::CallMethod(kScripts, "Test2");
}

void AdventureSceneTest::OnGUI() {
    if (engine::GUI::Button(engine::Rect(100, 60, 200, 80), "PlayBossShow")) Play();
    if (engine::GUI::Button(engine::Rect(100, 160, 200, 80), "Pre")) {
        m_UnitIndex = std::max(m_UnitIndex - 1, 0);
        Play();
    }
    if (engine::GUI::Button(engine::Rect(300, 160, 200, 80), "Next")) {
        ++m_UnitIndex;
        Play();
    }
}

void AdventureSceneTest::Play() {
    if (!GameStarted()) return;
    ActorID = SelectActorId();
    if (BossShow) {
        AppFramework::Util::CallMethod(kScripts, "DebugShowBossShow",
                                       {static_cast<double>(ActorID), static_cast<double>(YOffset), NeedMask});
    } else {
        AppFramework::Util::CallMethod(kScripts, "DebugLoadNode", {static_cast<double>(ActorID), ModelMove});
    }
}

int AdventureSceneTest::SelectActorId() {
    int r = LoadUnitCofig(m_UnitIndex);
    // Without a table `last` is -1 and the id is 0, so the forward search doesn't run. With ids
    // 50, 150, 20000 and 300 and the default range, index 0 moves on to 150, and index 2 goes back
    // to 150.
    const int last = m_UnitTable ? m_UnitTable->Count() - 1 : -1;
    while (r < ActorIDMin && m_UnitIndex < last) r = LoadUnitCofig(++m_UnitIndex);
    while (r >= ActorIDMax && m_UnitIndex > 0) r = LoadUnitCofig(--m_UnitIndex);
    return r;
}

int AdventureSceneTest::LoadUnitCofig(int index) {
    // Loaded on first use; after a failed load the table stays null and the next call tries again.
    if (!m_UnitTable) {
        auto bytes = AppFramework::ResourceManager::LoadMultiVersionConfigBytes("normal/Unit");
        if (bytes && !bytes->empty()) m_UnitTable = JsonManager::Parse2Table(std::span<const std::uint8_t>(*bytes));
    }
    return m_UnitTable ? m_UnitTable->GetId(index) : 0;
}
