#pragma once
// Pagers on scroll views. PageScrollTool divides the scroll bar's 0..1 into evenly spaced page
// values, glides the bar to the page whose range holds it when a drag ends, and keeps one
// indicator per page whose look the scripts set. UI_ScrollerCtrl moves the content a fixed step
// per arrow button and hides the arrows at the ends.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "lua/LuaRef.h"
#include "ui/lists/ReScrollRect.h"

class PageScrollTool : public engine::Behaviour {
public:
    struct ActiveValue {
        float minValue = 0.0f;
        float maxValue = 0.0f;
    };

    engine::Ref<ReScrollRect> scrollView;
    engine::Ref<engine::GameObject> bottomParent;
    engine::Ref<engine::GameObject> bottomPrefab;
    lua::LuaTable luaSelf;
    lua::LuaFunction onInitBottomItemLua;
    lua::LuaFunction OnShowBottomItemLua;
    float targetValue = 0.0f;
    bool gliding = false;
    float glideVelocity = 0.0f;
    engine::Ref<engine::Scrollbar> scrollbar;
    int currentPage = 0;
    int pageCount = 0;
    std::map<float, ActiveValue> pageRanges;
    std::map<int, engine::Ref<engine::GameObject>> indicators;
    std::vector<float> pageValues;

    void Update() override;
    void OnDestroy() override;

    void InitPages(int count);
    void OnBottomClick(int page);
    void OnLeftClick();
    void OnRightClick();
    void SetSelectPage(int page) { currentPage = page; }
    void SetSelf(lua::LuaTable self) { luaSelf = std::move(self); }

private:
    void BuildPageRanges(int count);
    void ShowCurrentPage(int page);
    void OnDragEnded();
    void GlideTo(int page);
};

class UI_ScrollerCtrl : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button_L;
    engine::Ref<engine::Button> button_R;
    engine::Ref<engine::Button> button_U;
    engine::Ref<engine::Button> button_D;
    engine::Ref<engine::GameObject> obj_Content;
    engine::Ref<engine::Scrollbar> horizontalBar;
    engine::Ref<engine::Scrollbar> verticalBar;
    float move_offset = 200.0f;

    void Start() override;
    void OnDestroy() override;

    // 1 left, 2 right, 3 up, 4 down: one move_offset step of the content in half a second.
    void ArrowStep(int direction);

private:
    void OnHorizontalValue(float v);
    void OnVerticalValue(float v);

    engine::Action<float> horizontalListener_;
    engine::Action<float> verticalListener_;
    engine::Action<> arrows_[4];
};
