#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored preference: the three kinds stay apart, so GetInt never reads a float entry.
using PrefsValue = std::variant<std::int32_t, float, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

// The on-disk text form of a preference store. Line based so that keys and values may hold any
// bytes (not only valid UTF-8):
//
//   orbit-prefs 1
//   i<TAB>key<TAB>42
//   f<TAB>key<TAB>0.5          shortest round-trip float text
//   s<TAB>key<TAB>text         key and text escape \\ \t \n \r
//   end
//
// The closing "end" line lets a reader tell a complete file from a cut one.
namespace PrefsFile {

std::string Encode(const PrefsEntries& entries);
// nullopt when the text is not a complete, well-formed store.
std::optional<PrefsEntries> Decode(std::string_view text);

}  // namespace PrefsFile
}  // namespace engine
