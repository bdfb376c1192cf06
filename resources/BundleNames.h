#pragma once
// Short names of bundle paths, as panels and bundle lists show them.
#include <string>
#include <string_view>

namespace resources {

// The text after the last "/" (all of it without one), with every ".orbit3d" in it removed.
std::string ShortBundleName(std::string_view path);

}  // namespace resources
