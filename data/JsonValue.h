#pragma once
// The JSON node type used across the data readers: ordered members, int64 / uint64 / double
// kept apart as the parser reads them.
#include <nlohmann/json.hpp>

using JsonValue = nlohmann::ordered_json;

// True for whole numbers that fit a signed 64-bit integer (the reader's integer kind).
bool JsonIsInt64(const JsonValue& v);
// The kind name used in type-error messages ("string", "number", "array", ...).
const char* JsonKindName(const JsonValue& v);
