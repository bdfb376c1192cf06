/*
 * Looks up the list in Start and, if there is one, sets its handlers around the Init call.
 */
#include "ui/lists/UILevelScrollView.h"

namespace {
// The one stop handler every level view shares.
const UIWarpContent::OnStopFun& SharedStop() {
    static const UIWarpContent::OnStopFun stop = UIWarpContent::OnStopFun::From([] {});
    return stop;
}
}  // namespace

void UILevelScrollView::Start() {
    warpContent = GetComponentInChildren<UIWarpContent>();
    UIWarpContent* list = warpContent.get();
    if (list == nullptr) return;
    // In place before Init, which may already show entries.
    list->onInitializeItem = UIWarpContent::OnInitializeItem::From([](engine::GameObject*, int) {});
    list->Init(50);
    list->onStop = SharedStop();
}
