/*
 * Checks addresses and percent-escapes text for sending. Parsing only validates and keeps the text
 * as it came; escaping waits until the sendable form is asked for, so the query is cut from
 * unescaped text. Both public escaping routes share one byte loop and differ only in how they
 * treat "%".
 */
#include "sdk/store/StoreUri.h"

#include <cctype>

namespace BrightArcade {

namespace {

// "%" is left out on purpose, since its treatment depends on the caller. The unsigned parameter
// keeps bytes from 0x80 up valid for the character test.
bool KeptInUri(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~':                                              // unreserved
        case ':': case '/': case '?': case '#': case '[': case ']': case '@':                // gen-delims
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}

std::string Escape(std::string_view text, bool keepPercent) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (KeptInUri(c) || (keepPercent && c == '%')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string EscapeUriString(std::string_view text) { return Escape(text, false); }

AbsoluteUri AbsoluteUri::Parse(std::string_view text) {
    const auto fail = [] { throw UriFormatError("Invalid URI: the format of the URI could not be determined."); };
    if (text.empty()) fail();
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) fail();
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) fail();
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') fail();
    }
    const std::string scheme = Lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") fail();
        // The search starts behind the "//". For "//user@host:1/x" it stops at 13, so the
        // authority is the 11 characters "user@host:1" and the host part "host:1". Without a
        // delimiter the length stays huge and the cut runs to the end.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
        if (host.empty() || host[0] == ':' || host.find(' ') != std::string_view::npos) fail();
    } else if (rest.empty()) {
        fail();
    }
    AbsoluteUri uri;
    uri.text_ = std::string(text);
    return uri;
}

std::string AbsoluteUri::Query() const {
    const std::size_t q = text_.find('?');
    if (q == std::string::npos) return {};
    const std::size_t hash = text_.find('#', q);
    return text_.substr(q, hash == std::string::npos ? std::string::npos : hash - q);
}

// Keeping "%" stops a "%20" already present from turning into "%2520".
std::string AbsoluteUri::AbsoluteString() const { return Escape(text_, true); }

}  // namespace BrightArcade
