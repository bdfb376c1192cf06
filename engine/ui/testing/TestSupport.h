#pragma once

// Helpers shared by the UI tests: rectangles under a screen-space overlay canvas on a fixed screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

inline void SetScreen(int width, int height) {
    ScreenSize::SetProvider([width, height] { return ScreenSize::Size{width, height}; });
}

// A rectangle object under `parent` (a root when null) with the given anchors, pivot, size and position.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin = {0.5f, 0.5f},
                               Vector2 anchorMax = {0.5f, 0.5f}, Vector2 sizeDelta = {100.0f, 100.0f},
                               Vector2 anchoredPosition = {0.0f, 0.0f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    if (parent != nullptr) rt->SetParent(parent, false);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

// An overlay canvas covering a screen of the given size (scale factor 1).
inline Canvas* MakeOverlayCanvas(int width = 1334, int height = 750, const std::string& name = "Canvas") {
    SetScreen(width, height);
    GameObject* go = GameObject::Create<RectTransform>(name);
    return go->AddComponent<Canvas>();
}

// An overlay canvas that the pointer reaches: its graphic ray caster and an event system with the
// standard input module, which injected pointers drive.
inline Canvas* MakePointerCanvas(int width, int height) {
    Canvas* canvas = MakeOverlayCanvas(width, height);
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    return canvas;
}

}  // namespace engine::uitest
