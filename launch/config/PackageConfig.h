#pragma once
// "package.json" (PackageConfig): package identifiers in numbered groups; and
// "package_config.json" (EnhancedPackageConfig): package identifiers in product groups, each with
// the address of its "product.json". A package key is an identifier, or identifier "@" version
// code for one build; lookups try the build's key first, then the bare identifier.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The two candidate keys of the running build: identifier@versioncode, identifier.
std::vector<std::string> PackageKeys(const std::string& identifier);

class PackageConfig {
public:
    struct Group {
        std::int32_t id = 0;
        std::optional<std::string> name;
        std::set<std::string> packages;
        bool HasPackage(const std::string& key) const { return packages.count(key) != 0; }
    };

    // False on any failure; the groups read before a bad element stay.
    bool Load(const std::string& path);
    const Group* FindPackage(const std::string& identifier) const;
    void Clear() { groups.reset(); }

    std::optional<std::vector<Group>> groups;
};

class EnhancedPackageConfig {
public:
    struct ProductUrlGroup {
        std::string productUrl;
        std::set<std::string> packages;
        bool HasPackage(const std::string& key) const { return packages.count(key) != 0; }
    };

    // As PackageConfig.Load; an element without "surl" is skipped.
    bool Load(const std::string& path);
    // The group of the running application's identifier.
    const ProductUrlGroup* FindProductPackage() const;
    void Clear() { groups.reset(); }

    std::optional<std::vector<ProductUrlGroup>> groups;
};
