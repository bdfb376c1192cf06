/*
 * Implements the emoji table, the text joiner's edits and the expression character test. The emoji
 * table is loaded on demand and shared by all callers through a function-local static, so
 * references from EmojiIndex end at the next Clear. Replace edits the joiner's own buffer and
 * returns the joiner for chaining, while ToLower makes a new one.
 */
#include "data/SmallUtilities.h"

#include <stdexcept>

#include "base/Number.h"
#include "base/Utf.h"
#include "data/ConfigSource.h"
#include "data/JsonManager.h"

namespace {

// No value means not loaded yet. An empty map can mean the config was missing or empty, and it is
// not looked up again before Clear.
std::optional<std::map<std::string, EmojiInfo>>& Index() {
    static std::optional<std::map<std::string, EmojiInfo>> index;
    return index;
}

// Strings come without JSON quotes and other values as JSON text, so the emoji keys 5 and "5"
// become the same text and count as duplicates.
std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

float ParseFloat(const JsonValue& obj, const char* name) { return base::ParseFloat(TextOf(obj.at(name))); }

void CheckRange(const std::string& s, size_t start, std::optional<size_t> count) {
    if (start > s.size() || (count && start + *count > s.size())) throw std::out_of_range("Index and count must refer to a location within the string.");
}

}  // namespace

const std::map<std::string, EmojiInfo>& EmojiConfigUtils::EmojiIndex() {
    if (Index()) return *Index();
    auto& index = Index().emplace();
    ConfigBytes bytes = LoadMultiVersionConfigBytes("ui/UIEmojiConfig");
    if (!bytes || bytes->empty()) return index;
    auto list = JsonManager::Deserialize<JsonValue>(std::span<const uint8_t>(*bytes));
    if (!list) return index;
    if (!list->is_array()) throw ConfigCastError("ui/UIEmojiConfig is not an array");
    for (const JsonValue& e : *list) {
        EmojiInfo info{ParseFloat(e, "X"), ParseFloat(e, "Y"), ParseFloat(e, "Size"), 0};
        if (!index.emplace(TextOf(e.at("Key")), info).second) throw std::invalid_argument("duplicate emoji key");
    }
    return index;
}

void EmojiConfigUtils::Clear() { Index().reset(); }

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
    // An empty search text would match at every position and the loop below would not end.
    if (oldText.empty()) throw std::invalid_argument("String cannot be of zero length.");
    size_t end = count ? start + *count : buffer_.size();
    // The search resumes after the inserted text, so replacing a with aa terminates. A match
    // reaching past end is left alone.
    for (size_t p = buffer_.find(oldText, start); p != std::string::npos && p + oldText.size() <= end;
         p = buffer_.find(oldText, p + newText.size())) {
        buffer_.replace(p, oldText.size(), newText);
        // The limit moves with the text: in aXbX, replacing X by YY with count 2 gives aYYbX and
        // end 3, so the second X stays.
        end = end + newText.size() - oldText.size();
    }
    return *this;
}

StringJoiner StringJoiner::ToLower() const { return StringJoiner(base::ToLowerInvariant(buffer_)); }

// Replace takes byte positions, so outside ASCII this length does not fit as its start or count.
size_t StringJoiner::Length() const { return base::Utf16Length(buffer_); }

// Checks characters only, not syntax: an empty text and +* pass, while capitals, spaces and
// brackets fail.
bool ExpressionChecker::IsExpression(std::string_view text) {
    for (unsigned char c : text)
        if (!(IsOperator(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}
