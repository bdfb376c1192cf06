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
    virtual bool isOnUI() const { return false; }
    // The mean position of the tracked touches, screen pixels.
    virtual engine::Vector2 touchLocation() const { return {}; }
    // A pan's first touch position and its touch centre when the touches last ended.
    virtual engine::Vector2 startPoint() const { return {}; }
    virtual engine::Vector2 endPoint() const { return {}; }
    // A pan's movement before it is recognized, centimetres.
    virtual void SetMinDistanceToPanCm(float) {}
};

// The stand-in hub's recognizer: keeps what its creator set; tests set the gesture's results and
// raise its events as the hub's touch pass would.
class StandInGestureRecognizer : public IGestureRecognizer {
public:
    enum class Kind { Tap, Pan };
    explicit StandInGestureRecognizer(Kind k) : kind(k) {}
    bool isOnUI() const override { return onUI; }
    engine::Vector2 touchLocation() const override { return location; }
    engine::Vector2 startPoint() const override { return start; }
    engine::Vector2 endPoint() const override { return end; }
    void SetMinDistanceToPanCm(float cm) override { minDistanceCm = cm; }

    Kind kind;
    float maxDuration = 0.0f, maxDeltaMovementCm = 0.0f, minDistanceCm = 0.0f;
    bool onUI = false;
    engine::Vector2 location, start, end;
};

class IGestureHub {
public:
    virtual ~IGestureHub() = default;
    virtual std::shared_ptr<IGestureRecognizer> CreateTap(float maxDuration, float maxDeltaMovement) = 0;
    virtual std::shared_ptr<IGestureRecognizer> CreatePan(float minDistance) = 0;
    virtual void addGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& recognizer) = 0;
    virtual void removeGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& recognizer) = 0;
};

// Stand-in hub until the gesture subsystem lands: records what is registered.
class StandInGestureHub : public IGestureHub {
public:
    std::shared_ptr<IGestureRecognizer> CreateTap(float maxDuration, float maxDeltaMovement) override;
    std::shared_ptr<IGestureRecognizer> CreatePan(float minDistance) override;
    void addGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& r) override { registered.push_back(r); }
    void removeGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& r) override;
    // The first registered recognizer of a kind, or none.
    StandInGestureRecognizer* Registered(StandInGestureRecognizer::Kind kind) const;
    std::vector<std::shared_ptr<IGestureRecognizer>> registered;
    static StandInGestureHub& Instance();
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

    // The hub the managers use; the stand-in until replaced.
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
