#pragma once

#include <string>

namespace engine::mathtext {

// Fixed-point text with `decimals` digits, as the project's "F<n>" format writes floats: the
// shortest round-trip digits rounded half away from zero, '.' whatever the process locale, and
// no sign on a result that reads as zero.
std::string Fixed(float value, int decimals);

}  // namespace engine::mathtext
