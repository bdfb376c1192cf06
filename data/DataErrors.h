#pragma once
// Error kinds the data readers raise to their callers, named after what went wrong with a cell.
// Number text and range failures are the base library's own kinds.
#include <stdexcept>

#include "base/Errors.h"

// A value of another kind than the one asked for (text where a number was expected, ...).
class ConfigCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
