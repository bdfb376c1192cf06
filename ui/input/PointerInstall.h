#pragma once

namespace ui {

// Registers the drag, pass-through and card components by name, so object templates can place
// them and copies keep their settings.
void RegisterPointerComponents();

}  // namespace ui
