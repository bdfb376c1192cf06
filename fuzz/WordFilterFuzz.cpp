// The word filters on any word table and text: each filter's verdict agrees with a plain search
// of the text for the words, masking keeps the text's length, and the manager's separator pattern
// takes any text a script may hand it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "base/Utf.h"
#include "data/HashFilters.h"
#include "data/TrieFilter.h"
#include "data/WordFilterManager.h"
#include "data/WordHelper.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Tovik::Util::WordHelper;

std::u16string Sense(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = WordHelper::ToSenseWord(c);
    return out;
}

// Little-endian pairs of bytes as UTF-16 units.
std::u16string Units(const std::vector<uint8_t>& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

bool PlainSearch(const std::vector<std::u16string>& words, const std::u16string& text) {
    for (const auto& w : words)
        if (!w.empty() && text.find(w) != std::u16string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // A word table of up to 8 words (raw UTF-16 units, so lone surrogates and NULs come too).
    std::vector<std::u16string> words;
    const int count = in.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < count; ++i) {
        words.push_back(Units(in.ConsumeBytes<uint8_t>(2 * in.ConsumeIntegralInRange<size_t>(0, 20))));
    }
    const std::string pattern = in.ConsumeRandomLengthString(32);
    const std::u16string text = Units(in.ConsumeRemainingBytes<uint8_t>());

    Tovik::Util::TrieFilter trie;
    Tovik::Util::FastFilter fast;
    FilterTest::HashFilter hash;
    std::vector<std::u16string> senseWords, fastWords;
    for (const auto& w : words) {
        trie.AddKey(w);
        senseWords.push_back(Sense(w));
        hash.AddKey(w);
        try {
            fast.AddKey(w);
            fastWords.push_back(w);
        } catch (const std::length_error&) {
            // empty or longer than the filter takes
        }
    }
    const bool trieFound = trie.HasBadWord(text);
    FUZZ_CHECK(trieFound == PlainSearch(senseWords, Sense(text)));
    FUZZ_CHECK(trieFound == !trie.FindOne(text).empty());
    FUZZ_CHECK(trie.Replace(text, u'*').size() == text.size());
    const bool fastFound = fast.HasBadWord(text);
    FUZZ_CHECK(fastFound == PlainSearch(fastWords, text));
    FUZZ_CHECK(fastFound == !fast.FindOne(text).empty());
    FUZZ_CHECK(fast.Replace(text, u'*').size() == text.size());
    FUZZ_CHECK(hash.HasBadWord(text) == PlainSearch(words, text));
    FUZZ_CHECK(hash.Replace(text, u'*').size() == text.size());

    // The manager: a found word changes the text only by masking, no word leaves it as it was.
    WordFilterManager manager;
    (void)manager.SetWordFilterPattern(base::Utf8ToUtf16(pattern));
    for (const auto& w : words) manager.AddKey(w);
    manager.SortKey();
    const bool has = manager.HasFilterWord(text);
    const std::u16string masked = manager.Filter(text, u'*');
    FUZZ_CHECK(masked.size() == text.size());
    if (!has) FUZZ_CHECK(masked == text);
    for (size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(masked[i] == text[i] || masked[i] == u'*');
    (void)manager.HasNontext(text);
    return 0;
}
