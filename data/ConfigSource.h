#pragma once
// How this folder reaches configuration bytes inside the bundles. The resource facade owns that
// job; until it exists, a stand-in that reads the same "Config/<name>.json" layout from a folder
// is installed (FolderConfigSource), and the facade replaces it by calling SetConfigSource.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using ConfigBytes = std::optional<std::vector<uint8_t>>;

class ConfigSource {
public:
    virtual ~ConfigSource() = default;
    // "client/AudioConfig" → bytes of that table, or none when missing or not ready.
    virtual ConfigBytes LoadConfigBytes(std::string_view path) = 0;
    virtual ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) = 0;
    // "string/<table>" in the variant selected for the current language.
    virtual ConfigBytes LoadMultiLngConfigBytes(std::string_view name) = 0;
    // Where a table is read from, for messages: by default its place in the bundles' layout.
    virtual std::string Location(std::string_view name) const { return "Config/" + std::string(name) + ".json"; }

    // The installed source; none until something installs one (every load then gives none).
    static ConfigSource* Current();
    static void Set(std::shared_ptr<ConfigSource> source);
};

// Stand-in: "<root>/Config/<name>.json", read as the bundle tool builds the folder. A table folder
// with variants ("<root>/<variant>/Config/<folder>/") is read in the variant the bundle loader
// would choose for the current language: the language's own when the folder has it or the build
// offers the language (the tool gives those the base tables), else the first with the loader's
// "Ambigious" error; within the variant, file by file over the base.
class FolderConfigSource : public ConfigSource {
public:
    explicit FolderConfigSource(std::string root) : root_(std::move(root)) {}
    ConfigBytes LoadConfigBytes(std::string_view path) override;
    ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) override { return LoadConfigBytes(name); }
    ConfigBytes LoadMultiLngConfigBytes(std::string_view name) override { return LoadConfigBytes(name); }
    std::string Location(std::string_view name) const override;
    // From now on the tables come in the current language's variant as it is at this call, as
    // the bundle loader keeps the string bundle its start-up chose: a later switch of the
    // language shows once the resource system starts again. Until the first call, each read
    // takes the current language's.
    void SelectLanguageVariant();

private:
    // The folder (below the root) of the variant chosen for a table's folder; none for the base.
    std::optional<std::string> VariantFolder(std::string_view tableFolder);

    std::string root_;
    std::optional<std::string> languageVariant_;
    std::set<std::string> reportedAmbiguous_;  // the loader reports a bundle's choice once
};

// Convenience for callers: none when no source is installed.
ConfigBytes LoadConfigBytes(std::string_view path);
ConfigBytes LoadMultiVersionConfigBytes(std::string_view name);
ConfigBytes LoadMultiLngConfigBytes(std::string_view name);
// The installed source's Location of a table, saying so when no source is installed.
std::string ConfigLocation(std::string_view name);
