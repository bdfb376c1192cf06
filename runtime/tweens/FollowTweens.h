#pragma once
// Tweens that move their object between two other objects: from where a start object stood to an
// end object, or from a start object to the screen point just above a world object.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "runtime/tweens/uTweener.h"

namespace uTools {

// The engine-object value base; `from` and `to` are the start and end objects. The position of
// the moved object is its own property (worldValue; "value" for scripts).
class uTweenObjectBase : public uTween<engine::Ref<engine::GameObject>> {
public:
    engine::Vector3 worldValue() const { return transform()->position(); }
    void SetWorldValue(const engine::Vector3& v) { transform()->SetPosition(v); }

protected:
    // `finish`: end an instant run here (a subclass with more to set up does it itself).
    template <class T>
    static T* BeginFollow(engine::GameObject* go, engine::GameObject* from, engine::GameObject* to, float duration,
                          float delay, bool finish);
    // Start and end of this sample; false when an end object is gone or no camera projects.
    virtual bool Ends(engine::Vector3& start, engine::Vector3& end) = 0;
    // From the start object's position to the screen point one unit above the end object.
    bool ScreenEnds(engine::Vector3& start, engine::Vector3& end) const;
    void ApplyFactor(float v, bool finished) override;
};

class uTweenGameObjectTranslate : public uTweenObjectBase {
public:
    static uTweenGameObjectTranslate* Begin(engine::GameObject* go, engine::GameObject* from, engine::GameObject* to,
                                            float duration, float delay);

protected:
    bool Ends(engine::Vector3& start, engine::Vector3& end) override;

private:
    engine::Vector3 startPosition_ = engine::Vector3::zero();
};

// Flies toward the point one unit above `to`, as the main camera sees it, carried into the UI
// camera's space.
class uTweenGameObjectTranslatePosToScreen : public uTweenObjectBase {
public:
    static uTweenGameObjectTranslatePosToScreen* Begin(engine::GameObject* go, engine::GameObject* from,
                                                       engine::GameObject* to, float duration, float delay);

protected:
    bool Ends(engine::Vector3& start, engine::Vector3& end) override { return ScreenEnds(start, end); }
};

// The same flight as uTweenGameObjectTranslatePosToScreen, as a class of its own so that the
// start functions of the two never pick up each other's component.
class uTweenGameObject : public uTweenObjectBase {
public:
    static uTweenGameObject* Begin(engine::GameObject* go, engine::GameObject* from, engine::GameObject* to,
                                   float duration, float delay);

protected:
    bool Ends(engine::Vector3& start, engine::Vector3& end) override { return ScreenEnds(start, end); }
};

template <class T>
T* uTweenObjectBase::BeginFollow(engine::GameObject* go, engine::GameObject* from, engine::GameObject* to,
                                 float duration, float delay, bool finish) {
    T* tw = uTweener::Begin<T>(go, duration);
    if (tw == nullptr) return nullptr;
    if (from != nullptr) tw->SetWorldValue(from->transform()->position());
    tw->SetFrom(from);
    tw->SetTo(to);
    tw->SetDuration(duration);
    tw->SetDelay(delay);
    if (finish) tw->EndIfInstant(duration);
    return tw;
}

}  // namespace uTools
