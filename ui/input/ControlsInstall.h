#pragma once

namespace AppFramework {
struct CoreServices;
}

namespace ui {

// The core's long-press seam (CoreServices::longPress) on LongPressEventTrigger.
void InstallLongPress(AppFramework::CoreServices& services);

// Registers the joysticks, the long press trigger and the drag object by type name with their
// template fields, so templates and copies carry their settings into the component's creation.
void RegisterInputControls();

}  // namespace ui
