#pragma once
// Owns one tap and one pan recognizer of the touch gesture hub and passes recognized gestures on
// to native receivers.
#include <map>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "core/Base.h"

namespace AppFramework {

// What the manager uses of the gesture hub's recognizers.
class IGestureRecognizer {
public:
    virtual ~IGestureRecognizer() = default;
    base::Event<IGestureRecognizer*> gestureRecognizedEvent;
    base::Event<IGestureRecognizer*> gestureCompleteEvent;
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
    std::shared_ptr<IGestureRecognizer> CreateTap(float, float) override { return std::make_shared<IGestureRecognizer>(); }
    std::shared_ptr<IGestureRecognizer> CreatePan(float) override { return std::make_shared<IGestureRecognizer>(); }
    void addGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& r) override { registered.push_back(r); }
    void removeGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& r) override;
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
