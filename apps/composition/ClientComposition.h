#pragma once
// The composition root of the client runner: hands the core its binder and script folder, and
// walks the development road (root object, start-up, Init, scripts up) and tears the scene down.
#include <string>

namespace ClientComposition {

// The script bindings and, when given, the development content folder the scripts are read from.
void Compose(const std::string& scriptFolder);
// Creates the "GameManager" object, lets the start-up command run, calls Init and steps the frames
// the scripts need to come up. Empty on success, else the error that stopped them.
std::string Start();
// The scene torn down as the engine does on quit, after Application::Quit: every live object is
// destroyed (OnDisable, OnDestroy) while the scripts still run, then the root object with its
// managers, which closes them (the Lua state last of all).
void Shutdown();

}  // namespace ClientComposition
