#pragma once
// A scene controller that keeps one head bubble per doll id and shows timed quick-chat lines over
// its characters.
#include <map>
#include <memory>
#include <string>

#include "world/characters/BubbleInfo.h"
#include "world/scenes/SceneDollBase.h"

class SceneCharCtrl : public SceneDollBase {
public:
    DollControl* GetDoll(const std::string& id) const { return FindDoll(id + "_doll"); }
    BubbleInfo* GetBubbleInfo(const std::string& id);
    void ShowPlayerQuickChat(const std::string& id, const std::string& text, float seconds);
    void RemoveBubbleInfo(const std::string& id);
    void StopQuickChatTimer(const std::string& id);
    virtual void Clear();

    engine::Vector3 BubbleUIOffset{0.0f, 2.0f, 0.0f};

protected:
    std::map<std::string, engine::Ref<BubbleInfo>> m_BubbleDict;
    std::map<std::string, std::shared_ptr<GameBase::Timer>> m_QuickChatTimers;
};
