/*
 * Searches up to three units on each side of the caret for a token's brackets and turns the two
 * distances into a new caret place.
 */
#include "ui/text/EmojiTokens.h"

namespace uitext {

TokenAround FindTokenAround(const std::u16string& t, int c) {
    TokenAround r;
    const int n = static_cast<int>(t.size());
    for (int i = 0; i <= 2; ++i) {
        if (c + i < 0 || c + i >= n) break;
        if (t[static_cast<std::size_t>(c + i)] == u']') {
            r.close = i;
            break;
        }
    }
    for (int j = 0; j <= 2; ++j) {
        const int at = c - 1 - j;
        if (at < 0 || at >= n) break;
        if (t[static_cast<std::size_t>(at)] == u'[') {
            r.open = j;
            break;
        }
    }
    return r;
}

std::optional<int> SnapOutOfToken(int c, const std::u16string& t) {
    const TokenAround r = FindTokenAround(t, c);
    if (!r.found()) return std::nullopt;
    // In "a[bc]" a caret at 2 has open 0 and close 2 and goes to 1; at 4 the distances swap and it
    // goes to 5.
    return r.open < r.close ? c - 1 - r.open : c + r.close + 1;
}

}  // namespace uitext
