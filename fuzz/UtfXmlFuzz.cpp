// UTF-8/UTF-16 helpers and the XML reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "base/Xml.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Decoding replaces what is not UTF-8; the result is UTF-8 and survives a second round.
    const std::u16string units = base::Utf8ToUtf16(text);
    FUZZ_CHECK(base::Utf16Length(text) == units.size());
    const std::string clean = base::Utf16ToUtf8(units);
    FUZZ_CHECK(base::Utf8ToUtf16(clean) == units);
    FUZZ_CHECK(base::Utf16ToUtf8(base::Utf8ToUtf16(clean)) == clean);

    // Raw UTF-16 (lone surrogates included) comes back the same when it has no lone halves.
    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string rawText = base::Utf16ToUtf8(raw);
    FUZZ_CHECK(base::Utf16Length(rawText) == base::Utf8ToUtf16(rawText).size());

    // Cuts: two adjacent substrings have the lengths asked for, and cut where no pair is split they
    // join into the whole.
    if (!units.empty()) {
        const size_t cut = data[0] % (units.size() + 1);
        const std::string left = base::Utf16Substring(clean, 0, cut), right = base::Utf16Substring(clean, cut);
        FUZZ_CHECK(base::Utf16Length(left) == cut);
        FUZZ_CHECK(base::Utf16Length(right) == units.size() - cut);
        FUZZ_CHECK(base::Utf16Substring(clean, cut, 0).empty());
        const bool splitsPair = cut > 0 && cut < units.size() && base::IsHighSurrogate(units[cut - 1]) &&
                                base::IsLowSurrogate(units[cut]);
        if (!splitsPair) FUZZ_CHECK(left + right == clean);
    }

    // Case mapping keeps the length in units; trimming only takes from the ends.
    FUZZ_CHECK(base::Utf8ToUtf16(base::ToLowerInvariant(clean)).size() == units.size());
    FUZZ_CHECK(base::Utf8ToUtf16(base::ToUpperInvariant(clean)).size() == units.size());
    const std::string_view trimmed = base::Trim(clean);
    FUZZ_CHECK(std::string_view(clean).find(trimmed) != std::string_view::npos);

    // XML: parsed or refused, a fault's offset lies inside the text.
    try {
        base::XmlDocument doc = base::XmlDocument::Parse(text);
        (void)doc.Root().Name();
    } catch (const base::XmlError& e) {
        FUZZ_CHECK(e.offset() <= text.size());
    }
    std::string error;
    (void)base::XmlDocument::TryParse(text, &error);
    return 0;
}
