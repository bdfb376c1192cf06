#pragma once
// A growable text joiner, and the builder clean-up helper.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class StringJoiner {
public:
    StringJoiner() = default;
    StringJoiner(std::string_view text) : buffer_(text) {}  // NOLINT: conversion from text
    StringJoiner& operator+(std::string_view text) {
        buffer_ += text;
        return *this;
    }
    template <class T>
        requires(!std::is_convertible_v<T, std::string_view>)
    StringJoiner& operator+(const T& value) {
        buffer_ += std::to_string(value);
        return *this;
    }
    StringJoiner& Replace(char oldChar, char newChar, size_t start = 0, std::optional<size_t> count = {});
    StringJoiner& Replace(std::string_view oldText, std::string_view newText, size_t start = 0,
                          std::optional<size_t> count = {});
    StringJoiner ToLower() const;
    size_t Length() const;  // UTF-16 units
    const std::string& ToString() const { return buffer_; }
    operator std::string() const { return buffer_; }  // NOLINT

private:
    std::string buffer_;
};

namespace StringBuilderExtension {
// Empties the builder and drops its storage.
inline void Clear(std::string& builder) {
    builder.clear();
    builder.shrink_to_fit();
}
}  // namespace StringBuilderExtension
