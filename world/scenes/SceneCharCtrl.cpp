/*
 * Hangs speech bubbles on the scene's dolls and takes them down again. A bubble is created on
 * first request and remembered by doll id through a weak lookup that tolerates its destruction.
 * Quick chats fill that bubble and may start a timer in the base class's timer manager, which ends
 * in RemoveBubbleInfo.
 */
#include "world/scenes/SceneCharCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "world/characters/BubbleInfo.h"

BubbleInfo* SceneCharCtrl::GetBubbleInfo(const std::string& id) {
    if (auto it = m_BubbleDict.find(id); it != m_BubbleDict.end()) {
        if (BubbleInfo* bubble = it->second.get()) return bubble;
        // The component was destroyed elsewhere, so the dead entry goes and a new bubble is made
        // if the doll still exists.
        m_BubbleDict.erase(it);
    }
    DollControl* doll = GetDoll(id);
    engine::GameObject* go = doll != nullptr ? doll->DollObj() : nullptr;
    if (go == nullptr) return nullptr;
    auto* bubble = go->AddComponent<BubbleInfo>();
    bubble->UIOffset = BubbleUIOffset;
    bubble->RotateSameCamera = true;
    m_BubbleDict[id] = bubble;
    return bubble;
}

void SceneCharCtrl::ShowPlayerQuickChat(const std::string& id, const std::string& text, float seconds) {
    BubbleInfo* bubble = GetBubbleInfo(id);
    if (bubble == nullptr) return;
    bubble->EBubbleType = BubbleInfo::BubbbleTypeEnum::BUBBLE_WORD;
    bubble->SetText(text, "");
    // With no time given the new text stays under any earlier timer, which still removes the
    // bubble when it runs out.
    if (seconds <= 0.0f) return;
    // Stops the earlier countdown first, or it would take the new line away too soon.
    StopQuickChatTimer(id);
    m_QuickChatTimers[id] = m_TimerMgr.Wait(seconds, GameBase::Timer::EventHandler::From([this, id] {
        RemoveBubbleInfo(id);
        StopQuickChatTimer(id);
    }));
}

void SceneCharCtrl::StopQuickChatTimer(const std::string& id) {
    if (auto it = m_QuickChatTimers.find(id); it != m_QuickChatTimers.end() && it->second) {
        m_TimerMgr.Clear(it->second.get());
    }
}

void SceneCharCtrl::RemoveBubbleInfo(const std::string& id) {
    auto it = m_BubbleDict.find(id);
    if (it == m_BubbleDict.end()) return;
    BubbleInfo* bubble = it->second.get();
    // The entry goes before the component, so the map never holds a bubble that is being
    // destroyed.
    m_BubbleDict.erase(it);
    if (bubble == nullptr) return;
    bubble->Release3DUI(false);
    engine::Object::DestroyImmediate(bubble);
}

void SceneCharCtrl::Clear() {
    // Dolls and timers go first; the loop then releases the UI of those bubbles that still exist.
    ReleaseAll();
    for (auto& [id, bubble] : m_BubbleDict) {
        if (BubbleInfo* b = bubble.get()) b->Release3DUI(false);
    }
    m_BubbleDict.clear();
    for (auto& [id, timer] : m_QuickChatTimers) {
        if (timer) m_TimerMgr.Clear(timer.get());
    }
    m_QuickChatTimers.clear();
}
