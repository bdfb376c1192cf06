#pragma once
// Exceptions shared by the formatting, parsing and time helpers.
#include <stdexcept>

namespace base {

// A format string or a text to parse is malformed.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A parsed number does not fit its type.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

}  // namespace base
