#pragma once
// "product.json": the store's product ids by the game's local item id.
#include <map>
#include <string>

class ProductConfig {
public:
    static ProductConfig& Instance();
    // Reads a flat JSON object of texts; sets hasSeverConfig to the result.
    bool Load(const std::string& path);
    // Empties the table; hasSeverConfig stays as it is.
    void Clear();
    // The store id of a local item id; an id missing from the table, or mapped to "" or null,
    // maps to itself.
    std::string GetProductId(const std::string& localId) const;
    const std::map<std::string, std::string>& table() const { return table_; }

    static bool hasSeverConfig;

private:
    std::map<std::string, std::string> table_;
};
