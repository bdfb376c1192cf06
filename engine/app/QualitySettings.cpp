#include "engine/app/QualitySettings.h"

#include <algorithm>

#include "engine/app/Guarded.h"

namespace engine {
namespace {

struct QualityState {
  std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level = 2;
  int vSyncCount = 1;
  int antiAliasing = 0;
  int masterTextureLimit = 0;
};

Guarded<QualityState>& State() {
  static Guarded<QualityState> state;
  return state;
}

int Clamp(int index, const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(names.size()) - 1);
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
  return State().Read([](auto& s) { return s.names; });
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  State().Write([&](auto& s) {
    s.names = std::move(names);
    s.level = Clamp(s.level, s.names);
  });
}

int QualitySettings::GetQualityLevel() {
  return State().Read([](auto& s) { return s.level; });
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  State().Write([&](auto& s) { s.level = Clamp(index, s.names); });
}

int QualitySettings::vSyncCount() {
  return State().Read([](auto& s) { return s.vSyncCount; });
}

void QualitySettings::SetVSyncCount(int count) {
  State().Write([&](auto& s) { s.vSyncCount = std::clamp(count, 0, 4); });
}

int QualitySettings::antiAliasing() {
  return State().Read([](auto& s) { return s.antiAliasing; });
}

void QualitySettings::SetAntiAliasing(int samples) {
  State().Write([&](auto& s) { s.antiAliasing = samples; });
}

int QualitySettings::masterTextureLimit() {
  return State().Read([](auto& s) { return s.masterTextureLimit; });
}

void QualitySettings::SetMasterTextureLimit(int limit) {
  State().Write([&](auto& s) { s.masterTextureLimit = std::max(limit, 0); });
}

}  // namespace engine
