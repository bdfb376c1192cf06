#pragma once
// What the loopback publisher service's handlers share to read a query and to write XML.
#include <optional>
#include <string>
#include <vector>

namespace devserver::querytext {

// The values of a query whose keys come in a fixed order. Values are not escaped, so each runs
// to the next key's marker ("&password=", ...) and may itself hold "&", "=" or "+". None when a
// marker is missing or the query does not start with the first.
inline std::optional<std::vector<std::string>> Ordered(const std::string& query, const std::vector<std::string>& markers) {
    if (markers.empty() || query.compare(0, markers[0].size(), markers[0]) != 0) return std::nullopt;
    std::vector<std::string> values;
    std::size_t start = markers[0].size();
    for (std::size_t i = 1; i <= markers.size(); ++i) {
        if (i == markers.size()) {
            values.push_back(query.substr(start));
            break;
        }
        const std::size_t at = query.find(markers[i], start);
        if (at == std::string::npos) return std::nullopt;
        values.push_back(query.substr(start, at - start));
        start = at + markers[i].size();
    }
    return values;
}

inline std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace devserver::querytext
