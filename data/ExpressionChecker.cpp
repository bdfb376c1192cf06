#include "data/ExpressionChecker.h"

bool ExpressionChecker::IsExpression(std::string_view text) {
    for (unsigned char c : text)
        if (!(IsOperator(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}
