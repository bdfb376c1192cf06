#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, in drawing order. "Default" (id 0) always exists; further layers
// are settings added by name, each with a unique id that stays when layers are added.
class SortingLayer {
public:
    int id = 0;
    std::string name;

    static std::vector<SortingLayer> layers();
    // Appends a layer (or returns the id of an existing one with that name).
    static int Add(std::string name);
    // 0 ("Default") for an unknown name, as the engine does.
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The drawing order of the layer: its position in the list; 0 for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    // Only "Default" again: a fresh process, for tests.
    static void ResetForTests();
};

}  // namespace engine
