#pragma once

#include <string>
#include <vector>

namespace engine {

// The quality levels of the build: names in order and the current index, plus the two settings
// the client reads. Defaults: six levels from "Very Low" to "Ultra", level 2 ("Medium").
class QualitySettings {
 public:
  static std::vector<std::string> names();
  // Replaces the level list; the current level is clamped into the new list.
  static void SetNames(std::vector<std::string> names);
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the list, as the engine does.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  static int antiAliasing();
  static void SetAntiAliasing(int samples);
  // Mip levels every texture skips (0 is full resolution); negative values count as 0.
  static int masterTextureLimit();
  static void SetMasterTextureLimit(int limit);
};

}  // namespace engine
