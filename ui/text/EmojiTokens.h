#pragma once
// Emoji tokens ("[" code "]") around a caret in UTF-16 text: what deletion widens to and where a
// caret inside a token snaps to.
#include <optional>
#include <string>

namespace uitext {

struct TokenAround {
    int close = -1;  // i: distance from the caret to the "]" (0..2), -1 when none
    int open = -1;   // j: distance from the unit before the caret back to the "[" (0..2), -1 when none
    bool found() const { return close >= 0 && open >= 0 && !(close == 2 && open == 2); }
};

TokenAround FindTokenAround(const std::u16string& t, int caret);
// The nearer edge of the token the caret sits in (a tie goes past the "]"), or none.
std::optional<int> SnapOutOfToken(int caret, const std::u16string& t);

}  // namespace uitext
