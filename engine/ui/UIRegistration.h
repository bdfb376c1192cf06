#pragma once

namespace engine {

// Registers the UI components and their fields with the component registry, so object templates,
// scene documents and Instantiate cover them. Idempotent; also run at start-up by any program
// that links RectTransform.
void RegisterUIComponents();

}  // namespace engine
