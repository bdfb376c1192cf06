#pragma once
// What the composition root calls to put the world's classes in place.
namespace world {

// The world's components by name, for templates and scenes.
void RegisterWorldComponents();
// The components, and the world's classes behind the lower folders' hooks (the UI core's
// show flag of the bubbles' root).
void InstallWorld();

}  // namespace world
