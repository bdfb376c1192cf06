#pragma once
// Small independent helpers: emoji index, a growable text joiner, expression character check,
// and the no-op native message.
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct EmojiInfo {
    float x = 0, y = 0, size = 0;
    int32_t len = 0;
};

class EmojiConfigUtils {
public:
    // Loaded from "ui/UIEmojiConfig" on first use after start or Clear.
    static const std::map<std::string, EmojiInfo>& EmojiIndex();
    static void Clear();
};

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

class ExpressionChecker {
public:
    static bool IsOperator(char32_t c) { return std::u32string_view(U"+-*/%^").find(c) != std::u32string_view::npos; }
    static bool IsExpression(std::string_view text);
};

class NativeMessageStub {
public:
    static void ShowMessage(std::string_view, std::string_view) {}
};
