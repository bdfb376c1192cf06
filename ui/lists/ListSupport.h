#pragma once
// What the pooled lists share: the pool module, press detection, the nearest-child search and the
// snap step, the window walk, and the object names their error lines print.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/app/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScrollRect.h"
#include "resources/ResourceHooks.h"
#include "runtime/ScriptCall.h"
#include "runtime/pools/PoolModule.h"

namespace lists {

// The game manager's pool module, as the composition root reaches it; none without one.
inline GameBase::PoolModule* Pools() {
    if (!ResourceHooks::findGameModule) return nullptr;
    return dynamic_cast<GameBase::PoolModule*>(ResourceHooks::findGameModule("PoolModule"));
}

inline std::string NameOf(const engine::Object* o) { return o != nullptr ? o->name() : "null"; }

// The primary mouse button, or exactly one touch anywhere on the screen.
inline bool PointerHeld() { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() == 1; }

// The child of `parent` (shown or hidden) nearest to `anchor`; the first of equally near ones wins.
// `index` becomes its place among the children, -1 without children.
inline engine::Transform* NearestChild(engine::Transform* parent, const engine::Vector3& anchor, int& index) {
    index = -1;
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        const float d = engine::Vector3::Distance(child->position(), anchor);
        if (d < bestDistance) {
            bestDistance = d;
            best = child;
            index = i;
        }
    }
    return best;
}

// One critically damped step from rest that moves the view's content by part of `offset`; the
// view's inertia stays on only once the step has come to rest. The anchor lies at z = 0 while a
// camera canvas sits at its plane distance: the depth part is dropped, so the content stays on its
// canvas and the motion gate sees only the glide.
inline void SnapStep(engine::ScrollRect& view, engine::Vector3 offset) {
    offset.z = 0.0f;
    engine::RectTransform* content = view.content();
    if (content == nullptr) return;
    const engine::Vector3 from = content->position();
    engine::Vector3 speed;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 to =
        engine::Vector3::SmoothDamp(from, from + offset, speed, dt, std::numeric_limits<float>::infinity(), dt);
    view.SetInertia(speed.magnitude() < 0.01f);
    content->SetPosition(to);
}

// The press detection of a list's frame: a press since the last stop marks it dragged; its first
// frame calls the native begin-drag delegate, then the Lua one.
template <class List>
void PressStep(List& list) {
    const bool held = PointerHeld();
    if (held) {
        list.dragged = true;
        if (!list.pressedLastFrame) {
            if (list.onBeginDrag) {
                auto call = list.onBeginDrag;  // a handler may replace it
                call();
            }
            runtime::CallScript(list.onBeginDragLua, lua::LuaTable());
        }
    }
    list.pressedLastFrame = held;
}

// The rest of a list's late step once its content velocity is known: while released, the nearest
// child of the view's content, the one stop report when the content stands still, and the snap.
template <class List, class... StopArgs>
void SettleStep(List& list, engine::ScrollRect& view, engine::Transform* content, const StopArgs&... stopArgs) {
    if (PointerHeld()) return;
    engine::Transform* nearest = NearestChild(content, list.snapAnchor, list.lerpIndex);
    const float speed = list.contentVelocity.magnitude();
    if (speed == 0.0f && list.dragged) {
        if (list.onStop) {
            auto call = list.onStop;
            call();
        }
        runtime::CallScript(list.onStopLua, lua::LuaTable(), stopArgs...);
        list.dragged = false;
    }
    if (speed < 0.5f && list.CanLerp) {
        engine::Vector3 offset = nearest != nullptr ? list.snapAnchor - nearest->position() : engine::Vector3::zero();
        if (list.lerpType == decltype(list.lerpType)::Horizontal) offset.y = 0.0f;
        if (list.lerpType == decltype(list.lerpType)::Vertical) offset.x = 0.0f;
        SnapStep(view, offset);
    }
}

// Visits the entries of the old window [oldLo, oldHi) and the new one [lo, hi) once each, in index
// order, telling whether each is in the new window: a move costs what changes, not the count.
// The visit returns false to stop (a script callback rebuilt the list under it).
template <class Visit>
void WalkWindows(int oldLo, int oldHi, int lo, int hi, Visit&& visit) {
    const bool hasOld = oldLo < oldHi;
    const bool hasNew = lo < hi;
    if (!hasOld && !hasNew) return;
    int i = hasOld && hasNew ? std::min(oldLo, lo) : (hasOld ? oldLo : lo);
    const int end = hasOld && hasNew ? std::max(oldHi, hi) : (hasOld ? oldHi : hi);
    while (i < end) {
        const bool inNew = hasNew && i >= lo && i < hi;
        const bool inOld = hasOld && i >= oldLo && i < oldHi;
        if (!inNew && !inOld) {
            // The gap between two apart windows: jump to the start of the later one.
            i = (hasNew && lo > i) ? lo : oldLo;
            continue;
        }
        if (!visit(i, inNew)) return;
        ++i;
    }
}

}  // namespace lists
