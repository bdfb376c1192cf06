#pragma once
// Tells whether a text holds only the characters of an arithmetic expression.
#include <string_view>

class ExpressionChecker {
public:
    static bool IsOperator(char32_t c) { return std::u32string_view(U"+-*/%^").find(c) != std::u32string_view::npos; }
    static bool IsExpression(std::string_view text);
};
