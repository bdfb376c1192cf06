/*
 * Turns the end of a drag or a click into a target value for a scroll bar, which a per-frame
 * update then damps toward. InitPages has to run first: it hooks the view's delegates and fills
 * the page tables that the drag handler, the clicks and Update share through targetValue and
 * gliding. While the bar glides, Update reports the page it is heading for to the scripts. The
 * second class shares none of this state: listeners added in Start switch the arrows on bar
 * changes and tween the content on clicks, until OnDestroy removes them.
 */
#include "ui/lists/PageScrollTool.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ScrollRect.h"
#include "messages/FriendChatTools.h"
#include "runtime/ScriptCall.h"
#include "runtime/tweens/ValueTweens.h"

// Cuts 0..1 at the midpoints between neighbouring page values; the first and last ranges stop at
// the ends of the bar. Three pages give the step 0.5, the values 0, 0.5 and 1, and the ranges
// 0..0.25, 0.25..0.75 and 0.75..1. A count of 0 leaves both tables empty.
void PageScrollTool::BuildPageRanges(int count) {
    // A new count replaces every range: a range left from an earlier count would send drags to a
    // value that is no page.
    pageValues.clear();
    pageRanges.clear();
    // One page has the value 0 and the whole bar as its range (1 / 0 would make it NaN).
    const float step = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float value = step * static_cast<float>(i);
        ActiveValue range;
        range.minValue = i == 0 ? 0.0f : value - step / 2.0f;
        range.maxValue = i == count - 1 ? 1.0f : value + step / 2.0f;
        pageValues.push_back(value);
        // The key is the very float stored in pageValues, so exact comparisons between the two
        // hold later.
        pageRanges[value] = range;
    }
}

void PageScrollTool::InitPages(int count) {
    scrollView = GetComponent<ReScrollRect>();
    if (ReScrollRect* view = scrollView.get()) {
        // A bar assigned beforehand is kept; otherwise the view's horizontal bar is preferred to
        // its vertical one.
        if (!scrollbar) {
            scrollbar = view->horizontalScrollbar() != nullptr ? view->horizontalScrollbar() : view->verticalScrollbar();
        }
        view->OnPointerUp = [this] { OnDragEnded(); };
        // Update has to let go of the bar while it is dragged, or the glide would pull against the
        // finger.
        view->OnPointerDown = [this] { gliding = false; };
    }
    BuildPageRanges(count);
    pageCount = count;
    if (engine::GameObject* parent = bottomParent.get()) {
        FriendChatTools::DeleteAllChilds(parent);
        indicators.clear();
        if (engine::GameObject* prefab = bottomPrefab.get()) {
            for (int page = 0; page < count; ++page) {
                engine::GameObject* indicator = engine::Object::Instantiate(prefab);
                indicator->transform()->SetParent(parent->transform(), false);
                indicator->transform()->SetLocalPosition(engine::Vector3::zero());
                indicator->transform()->SetLocalScale(engine::Vector3::one());
                indicators[page] = indicator;
                // The page tables and pageCount are already filled here, so the script may ask for
                // a page.
                runtime::CallScript(onInitBottomItemLua, luaSelf, indicator, page);
            }
        }
    }
    if (count > 0) ShowCurrentPage(0);
}

// currentPage is stored before the scripts run, and also when there are no indicators. A page that
// matches no key, such as −1, shows every indicator as not current.
void PageScrollTool::ShowCurrentPage(int page) {
    currentPage = page;
    if (indicators.empty()) return;
    // A script called here may rebuild the indicators; walk a copy.
    const auto shown = indicators;
    for (const auto& [key, indicator] : shown) {
        runtime::CallScript(OnShowBottomItemLua, luaSelf, indicator.get(), key, key == page);
    }
}

void PageScrollTool::OnDragEnded() {
    if (engine::Scrollbar* bar = scrollbar.get()) {
        const float value = bar->value();
        for (const auto& [pageValue, range] : pageRanges) {
            // Open below and closed above, so a border belongs to the lower page alone: with three
            // pages 0.25 picks page 0, while 0.3 picks page 1 and the target 0.5.
            if (range.minValue < value && value <= range.maxValue) {
                targetValue = pageValue;
                break;
            }
        }
    }
    gliding = true;
    glideVelocity = 0.0f;
}

// The index is not checked here; each caller compares it with pageValues first.
void PageScrollTool::GlideTo(int page) {
    targetValue = pageValues[static_cast<std::size_t>(page)];
    gliding = true;
}

void PageScrollTool::OnBottomClick(int page) {
    if (page < 0 || page >= static_cast<int>(pageValues.size())) return;
    ShowCurrentPage(page);
    GlideTo(page);
}

// Moves one page forward. currentPage does not change here but in Update, so two clicks within one
// frame aim at the same page.
void PageScrollTool::OnLeftClick() {
    const int next = currentPage + 1;
    // SetSelectPage stores any number, so both sides are checked: −3 passes the first test but
    // gives next −2.
    if (currentPage < pageCount - 1 && next >= 0 && next < static_cast<int>(pageValues.size())) GlideTo(next);
}

void PageScrollTool::OnRightClick() {
    const int previous = currentPage - 1;
    // currentPage above 0 keeps previous from going negative; the upper check stops a page set
    // past the end, such as 9 of 5.
    if (currentPage > 0 && previous < static_cast<int>(pageValues.size())) GlideTo(previous);
}

void PageScrollTool::Update() {
    if (!gliding) return;
    engine::Scrollbar* bar = scrollbar.get();
    if (bar == nullptr) return;
    const float value = bar->value();
    // Damping only creeps up on its target, so the last 0.01 is closed by writing the exact value.
    if (std::fabs(value - targetValue) < 0.01f) {
        bar->SetValue(targetValue);
        gliding = false;
        return;
    }
    // SmoothDamp updates glideVelocity in place, which is why the speed lives in a field between
    // frames.
    bar->SetValue(engine::Mathf::SmoothDamp(value, targetValue, glideVelocity, 0.1f,
                                            std::numeric_limits<float>::infinity(), engine::Time::deltaTime()));
    int page = -1;
    for (std::size_t i = 0; i < pageValues.size(); ++i) {
        if (pageValues[i] == targetValue) {
            page = static_cast<int>(i);
            break;
        }
    }
    ShowCurrentPage(page);
}

void PageScrollTool::OnDestroy() {
    if (ReScrollRect* view = scrollView.get()) {
        view->OnPointerUp = nullptr;
        view->OnPointerDown = nullptr;
    }
    luaSelf.Release();
    onInitBottomItemLua.Release();
    OnShowBottomItemLua.Release();
}

void UI_ScrollerCtrl::Start() {
    if (auto* view = GetComponent<engine::ScrollRect>()) {
        horizontalBar = view->horizontalScrollbar();
        verticalBar = view->verticalScrollbar();
    }
    // A bar whose handle nearly fills it has nothing to scroll; its arrows keep their state.
    if (engine::Scrollbar* bar = horizontalBar.get(); bar != nullptr && bar->size() < 0.98f) {
        // Kept in a member so that OnDestroy can hand the same action to RemoveListener.
        horizontalListener_ = [this](float v) { OnHorizontalValue(v); };
        bar->onValueChanged().AddListener(horizontalListener_);
    }
    if (engine::Scrollbar* bar = verticalBar.get(); bar != nullptr && bar->size() < 0.99f) {
        verticalListener_ = [this](float v) { OnVerticalValue(v); };
        bar->onValueChanged().AddListener(verticalListener_);
    }
    engine::Button* buttons[4] = {button_L.get(), button_R.get(), button_U.get(), button_D.get()};
    for (int k = 0; k < 4; ++k) {
        if (buttons[k] == nullptr) continue;
        // k is captured by value. The array order has to match ArrowStep's cases: slot 0, left,
        // sends 1 and slot 3, down, sends 4.
        arrows_[k] = [this, k] { ArrowStep(k + 1); };
        buttons[k]->onClick().AddListener(arrows_[k]);
    }
}

void UI_ScrollerCtrl::OnDestroy() {
    // Bars and buttons may outlive the controller; none of them may call into it afterwards.
    if (engine::Scrollbar* bar = horizontalBar.get()) bar->onValueChanged().RemoveListener(horizontalListener_);
    if (engine::Scrollbar* bar = verticalBar.get()) bar->onValueChanged().RemoveListener(verticalListener_);
    engine::Button* buttons[4] = {button_L.get(), button_R.get(), button_U.get(), button_D.get()};
    for (int k = 0; k < 4; ++k) {
        if (buttons[k] != nullptr) buttons[k]->onClick().RemoveListener(arrows_[k]);
    }
}

void UI_ScrollerCtrl::ArrowStep(int direction) {
    engine::GameObject* content = obj_Content.get();
    if (content == nullptr) return;
    // The step counts from where the content is now, so a click during a running tween does not
    // add to that tween's end.
    const engine::Vector3 from = content->transform()->localPosition();
    engine::Vector3 to = from;
    switch (direction) {
        case 1: to.x += move_offset; break;
        case 2: to.x -= move_offset; break;
        case 3: to.y -= move_offset; break;
        case 4: to.y += move_offset; break;
        default: return;
    }
    uTools::uTweenLocalPosition::Begin(content, from, to, 0.5f, 0.0f);
}

void UI_ScrollerCtrl::OnHorizontalValue(float v) {
    if (engine::Button* b = button_R.get()) b->gameObject()->SetActive(v < 1.0f);
    if (engine::Button* b = button_L.get()) b->gameObject()->SetActive(v > 0.0f);
}

void UI_ScrollerCtrl::OnVerticalValue(float v) {
    if (engine::Button* b = button_U.get()) b->gameObject()->SetActive(v < 1.0f);
    if (engine::Button* b = button_D.get()) b->gameObject()->SetActive(v > 0.0f);
}
