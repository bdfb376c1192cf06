#include "data/StringJoiner.h"

#include <stdexcept>

#include "base/Utf.h"

namespace {

void CheckRange(const std::string& s, size_t start, std::optional<size_t> count) {
    if (start > s.size() || (count && start + *count > s.size())) throw std::out_of_range("Index and count must refer to a location within the string.");
}

}  // namespace

StringJoiner& StringJoiner::Replace(char oldChar, char newChar, size_t start, std::optional<size_t> count) {
    CheckRange(buffer_, start, count);
    const size_t end = count ? start + *count : buffer_.size();
    for (size_t i = start; i < end; ++i)
        if (buffer_[i] == oldChar) buffer_[i] = newChar;
    return *this;
}

StringJoiner& StringJoiner::Replace(std::string_view oldText, std::string_view newText, size_t start,
                                    std::optional<size_t> count) {
    CheckRange(buffer_, start, count);
    if (oldText.empty()) throw std::invalid_argument("String cannot be of zero length.");
    size_t end = count ? start + *count : buffer_.size();
    for (size_t p = buffer_.find(oldText, start); p != std::string::npos && p + oldText.size() <= end;
         p = buffer_.find(oldText, p + newText.size())) {
        buffer_.replace(p, oldText.size(), newText);
        end = end + newText.size() - oldText.size();
    }
    return *this;
}

StringJoiner StringJoiner::ToLower() const { return StringJoiner(base::ToLowerInvariant(buffer_)); }

size_t StringJoiner::Length() const { return base::Utf16Length(buffer_); }
