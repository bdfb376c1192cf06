#pragma once
// Owns one tap and one pan recognizer of the touch gesture hub and passes recognized gestures on
// to native receivers.
#include <map>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "core/Base.h"
#include "engine/math/Vector2.h"

namespace AppFramework {

// What the manager and the carousel use of the gesture hub's recognizers: their events (a
// completed tap; every pan step and the pan's end) and what the handlers read of the gesture.
class IGestureRecognizer {
public:
    virtual ~IGestureRecognizer() = default;
    base::Event<IGestureRecognizer*> gestureRecognizedEvent;
    base::Event<IGestureRecognizer*> gestureCompleteEvent;
    // Set at touch-down: a touch was over a UI object.
    bool isOnUI = false;
    // The mean position of the tracked touches, screen pixels.
    virtual engine::Vector2 touchLocation() const { return {}; }
    // A pan's first touch position and its touch centre when the touches last ended.
    virtual engine::Vector2 startPoint() const { return {}; }
    virtual engine::Vector2 endPoint() const { return {}; }
    // A pan's movement before it is recognized, centimetres.
    virtual void SetMinDistanceToPanCm(float) {}
};

class IGestureHub {
public:
    virtual ~IGestureHub() = default;
    virtual std::shared_ptr<IGestureRecognizer> CreateTap(float maxDuration, float maxDeltaMovement) = 0;
    virtual std::shared_ptr<IGestureRecognizer> CreatePan(float minDistance) = 0;
    virtual void addGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& recognizer) = 0;
    virtual void removeGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& recognizer) = 0;
};

class InputManager : public Manager {
public:
    class IInputReceiver {
    public:
        virtual ~IInputReceiver() = default;
        virtual void OnGestureTap(IGestureRecognizer* r) = 0;
        virtual void OnGesturePan(IGestureRecognizer* r) = 0;
        virtual void OnGesturePanComplete(IGestureRecognizer* r) = 0;
    };

    static constexpr float TapMaxDuration = 0.5f;
    static constexpr float TapMaxDeltaMovement = 5.0f;
    static constexpr float PanMinDistance = 0.5f;

    // The hub the managers use, which the composition root installs; none before that, and then
    // the manager holds no recognizers.
    static IGestureHub*& Hub();

    void Awake() override;
    void ResetInputManager();
    void AddReceiver(IInputReceiver* receiver);
    void RemoveReceiver(IInputReceiver* receiver);
    bool EnableTap() const { return enableTap_; }
    void SetEnableTap(bool on);
    bool EnablePan() const { return enablePan_; }
    void SetEnablePan(bool on);

    IGestureRecognizer* tapRecognizer() const { return tap_.get(); }
    IGestureRecognizer* panRecognizer() const { return pan_.get(); }

private:
    struct Subscriptions {
        base::EventHandle tap, pan, panComplete;
    };
    void Subscribe(IInputReceiver* receiver);
    void Unsubscribe(IInputReceiver* receiver);

    std::shared_ptr<IGestureRecognizer> tap_, pan_;
    bool enableTap_ = false, enablePan_ = false;
    std::vector<IInputReceiver*> receivers_;
    std::map<IInputReceiver*, Subscriptions> subscriptions_;
};

}  // namespace AppFramework
