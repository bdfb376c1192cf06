/*
 * Formats floats by editing decimal text instead of doing arithmetic on the value, so rounding
 * acts on the digits a reader would see.
 */
#include "engine/math/MathText.h"

#include <charconv>
#include <cmath>

namespace engine::mathtext {

std::string Fixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[128];
    // The sign is dropped here and restored at the end. Fixed notation of a float needs about 50
    // characters at most, so the buffer cannot run out.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::fixed);
    std::string shortest(buffer, result.ptr);
    std::size_t point = shortest.find('.');
    std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : shortest.substr(point + 1);

    // 2.675f is stored slightly below 2.675, but its shortest text is "2.675", so two decimals
    // give 2.68.
    bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) &&
                   fraction[static_cast<std::size_t>(decimals)] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string digits = whole + fraction;
    // Carries run right to left: 9.996 at two decimals goes from "999" to "000", then gains a
    // leading 1 and prints as 10.00.
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = digits.substr(0, wholeLength);
    if (decimals > 0) text += "." + digits.substr(wholeLength);
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero) ? "-" + text : text;
}

}  // namespace engine::mathtext
