#pragma once
// The dialogue stages, the UI model displays, the decorations and the layout helpers: their
// components by name, and the singletons the scripts reach through the core by name.
namespace AppFramework {
struct CoreServices;
}

namespace world {

void RegisterDisplayComponents();
// Puts "DialogueMgr" behind the core's singleton hook and "ShowUIModel" and "ShowCharacterModel"
// behind its plain-object hook; other names go on to what was installed before.
void InstallDisplays(AppFramework::CoreServices& services);

}  // namespace world
