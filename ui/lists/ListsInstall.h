#pragma once

namespace ui {

// Registers the list components by name, so object templates can place them.
void RegisterListComponents();

}  // namespace ui
