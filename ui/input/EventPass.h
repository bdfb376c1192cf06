#pragma once
// Clicks on an overlay handed on to what lies beneath it, and clicks turned into an engine event.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

// Hands a click on its object to the objects under the pointer, front-most first and bubbling
// to each one's handler, until the first UI graphic that takes ray casts has had it. Its own
// object never gets the click; a passed click that comes back to this overlay (through a second
// overlay, or bubbling up from a child) is ignored, so overlays never pass in a circle.
class EventPass : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    bool passing_ = false;
};

// Raises OnClick on every click. Scripts may replace the event or set it to nothing; a click
// then does nothing.
class PointerTrigger : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    using Event = engine::UIEvent<>;

    std::shared_ptr<Event> OnClick = std::make_shared<Event>();

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
