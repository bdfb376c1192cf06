#pragma once

namespace engine {

// Brings the whole engine layer up for a program: registers every built-in component type with
// the component registry (so templates and scene documents can name any of them, whether or not
// the program's own code touches the class), feeds the UI's pointer input from Input and serves
// built-in resources from the application's package path.
// Idempotent. The runner calls it first; tests that load documents by type name call it too.
void SetUpEngine();

}  // namespace engine
