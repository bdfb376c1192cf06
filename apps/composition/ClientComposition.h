#pragma once
// The composition root of the client runner: hands the core its binder and script folder, and
// walks the development road (root object, start-up, Init, scripts up).
#include <string>

namespace ClientComposition {

// The script bindings and, when given, the development content folder the scripts are read from.
void Compose(const std::string& scriptFolder);
// Creates the "GameManager" object, lets the start-up command run, calls Init and steps the frames
// the scripts need to come up. Empty on success, else the error that stopped them.
std::string Start();

}  // namespace ClientComposition
