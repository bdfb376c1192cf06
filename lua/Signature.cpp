/*
 * Keeps, for the whole process, the texts the script reference is built from. Descriptions are
 * found by C entry point and hold a function that makes the text; argument names and table
 * descriptions are found by full Lua name, behind a mutex. In each table the first filing under a
 * key wins, and a lookup with no match returns an empty result.
 */
#include "lua/Signature.h"

#include <mutex>
#include <unordered_map>

namespace lua {

namespace {
// Filled before main by the wrappers' statics, read only by the reference's generator.
struct Filed {
    Calling calling;
    DescribeFn describe;
};
// Built on first use, because filings come from static initialisers in other source files, whose
// order is not fixed.
std::unordered_map<lua_CFunction, Filed>& Descriptions() {
    static std::unordered_map<lua_CFunction, Filed> table;
    return table;
}

// Filed by registrations, which run on whichever thread binds a state.
struct Notes {
    std::mutex lock;
    std::unordered_map<std::string, std::vector<std::string>> argumentNames;
    std::unordered_map<std::string, std::string> tableDescriptions;
};
Notes& TheNotes() {
    // Never deleted, so a registration that runs while the program exits still finds the mutex and
    // maps alive.
    static Notes* notes = new Notes();
    return *notes;
}
}  // namespace

void FileArgumentNames(const std::string& fullName, std::initializer_list<std::string_view> names) {
    Notes& n = TheNotes();
    std::lock_guard<std::mutex> hold(n.lock);
    auto [at, added] = n.argumentNames.try_emplace(fullName);
    if (added) at->second.assign(names.begin(), names.end());
}

std::vector<std::string> ArgumentNamesOf(const std::string& fullName) {
    Notes& n = TheNotes();
    std::lock_guard<std::mutex> hold(n.lock);
    const auto found = n.argumentNames.find(fullName);
    return found == n.argumentNames.end() ? std::vector<std::string>{} : found->second;
}

void FileTableDescription(const std::string& fullName, std::string_view text) {
    Notes& n = TheNotes();
    std::lock_guard<std::mutex> hold(n.lock);
    n.tableDescriptions.try_emplace(fullName, text);
}

std::string TableDescriptionOf(const std::string& fullName) {
    Notes& n = TheNotes();
    std::lock_guard<std::mutex> hold(n.lock);
    const auto found = n.tableDescriptions.find(fullName);
    return found == n.tableDescriptions.end() ? std::string() : found->second;
}

bool FileDescription(lua_CFunction entry, Calling calling, DescribeFn describe) {
    Descriptions().emplace(entry, Filed{calling, describe});
    return true;
}

std::optional<Description> DescriptionOf(lua_CFunction entry) {
    const auto found = Descriptions().find(entry);
    if (found == Descriptions().end()) return std::nullopt;
    // The text is made now, not at filing: class names are read from nodes that may get their
    // names only at registration.
    return Description{found->second.calling, found->second.describe()};
}

std::string WithOptional(std::string_view leading, std::initializer_list<std::string_view> optional,
                         std::string_view results) {
    const std::string tail = results.empty() ? std::string() : " -> " + std::string(results);
    std::string params(leading), out;
    out += "(" + params + ")" + tail;
    // The comma is left out while params is empty: an empty leading part with {"number"} gives
    // "()" and then "(number)".
    for (std::string_view next : optional) {
        params += (params.empty() ? "" : ", ") + std::string(next);
        out += "\n(" + params + ")" + tail;
    }
    return out;
}

}  // namespace lua
