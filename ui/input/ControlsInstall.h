#pragma once

namespace ui {

// Registers the joysticks, the long press trigger and the drag object by type name with their
// template fields, so templates and copies carry their settings into the component's creation.
void RegisterInputControls();

}  // namespace ui
