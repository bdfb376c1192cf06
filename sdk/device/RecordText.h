#pragma once
// The text form of one record value, shared by the device bridge's and the maker SDK's records:
// a string's content, nothing for null, any other value as its JSON text.
#include <string>

#include "data/JsonValue.h"

inline std::string RecordValueText(const JsonValue& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}
