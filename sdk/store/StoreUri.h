#pragma once
// Absolute addresses of the publisher's store: parsed once, kept as the text they came from.
#include <stdexcept>
#include <string>
#include <string_view>

namespace BrightArcade {

class UriFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AbsoluteUri {
public:
    // A scheme ("https:", ...) and, for http and https, "//" and a host. Throws UriFormatError on
    // anything else, on control characters and on an empty text.
    static AbsoluteUri Parse(std::string_view text);

    // The text it was parsed from, unchanged.
    const std::string& OriginalString() const { return text_; }
    // From the first "?" (included) to the fragment; empty without one.
    std::string Query() const;
    // The text with every character that may not stand in an address percent-escaped (existing
    // escapes kept): what is sent.
    std::string AbsoluteString() const;

private:
    std::string text_;
};

// Escapes a text as a whole address is escaped: letters, digits, the unreserved marks and the
// reserved delimiters stay; every other byte of the UTF-8 text (space, "%", non-ASCII) becomes
// "%" and two upper-case hex digits.
std::string EscapeUriString(std::string_view text);

}  // namespace BrightArcade
