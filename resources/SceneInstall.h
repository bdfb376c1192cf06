#pragma once
// Plugs the scene scheduler, the panel manager and the script download manager into the
// application core: the start-up command's three manager factories, the facade's panel clearing,
// and the bundle loader's question whether the current transition collects.
#include <filesystem>

namespace resources {

// The panel layout components templates name (AutoAdjustAllScreen); InstallScenesAndPanels calls it.
void RegisterPanelComponents();

// The package's build list: `listFile` is {"scenes": [names]}, each scene the document
// "<name>.scene.json" beside it. False (error logged) when it is unreadable; no file, no list.
bool LoadBuildList(const std::filesystem::path& listFile);

// Also loads the build list "Scenes/BuildList.json" of the package's built-in resources folder.
void InstallScenesAndPanels(const std::filesystem::path& resourcesFolder);

}  // namespace resources
