/*
 * Translates between key codes and their names by scanning one table, generated from
 * ORBIT_KEYCODES, from the front in both directions.
 */
#include "engine/app/KeyCode.h"

namespace engine {
namespace {

struct KeyName {
  KeyCode key;
  // Views a string literal, so KeyCodeName can hand it out without tying it to a lifetime.
  std::string_view name;
};

constexpr KeyName kKeyNames[] = {
#define ORBIT_KEYCODE_NAME(name, value) {KeyCode::name, #name},
    ORBIT_KEYCODES(ORBIT_KEYCODE_NAME)
#undef ORBIT_KEYCODE_NAME
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  for (const auto& entry : kKeyNames) {
    if (entry.key == key) return entry.name;
  }
  return {};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  for (const auto& entry : kKeyNames) {
    if (entry.name == name) return entry.key;
  }
  return std::nullopt;
}

}  // namespace engine
