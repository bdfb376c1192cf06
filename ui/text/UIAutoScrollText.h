#pragma once
// A ticker: every 3 s of unscaled time the next text comes in as a new line from bornPoint to the
// display position (chatText's), while the line shown so far leaves for gonePoint and is removed.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "runtime/timers/Timer.h"

class UIAutoScrollText : public engine::Behaviour {
public:
    UIAutoScrollText() = default;

    engine::Ref<engine::GameObject> chatText;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> bornPoint;
    engine::Ref<engine::GameObject> gonePoint;
    std::vector<std::string> tempText;

    void AddText(const std::string& text);
    void Start() override;
    void Update() override;

    engine::GameObject* currentItem() const { return currentItem_.get(); }

private:
    void ShowNextText();
    void MoveLines(engine::GameObject* line);

    int textIndex = 0;
    GameBase::TimerMgr timers;
    engine::Ref<engine::GameObject> currentItem_;
};
