#pragma once
// The client's languages: the eight fixed configurations, the build's offered subset and the
// current language with its bundle variant code.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"

class LanguageMgr {
public:
    struct Config {
        Config() = default;
        Config(engine::SystemLanguage language, std::string display, std::string variant)
            : Language(language), Display(std::move(display)), Variant(std::move(variant)) {}
        engine::SystemLanguage Language = engine::SystemLanguage::Chinese;
        std::string Display;
        std::string Variant;
        std::string LanguageName() const { return std::string(engine::ToString(Language)); }
        const std::string& VariantName() const { return Variant; }
    };

    static LanguageMgr& Instance();

    // Settles the offered list and the current language. An absent or empty list changes
    // nothing (an empty one at construction takes the first configuration).
    void SetSupport(const std::optional<std::vector<std::string>>& names, bool pickDefault);
    void SetSavedLanguage(std::string_view name);
    int32_t IsSupport(engine::SystemLanguage language) const;
    std::optional<std::string> FindVariant(std::string_view name) const;
    // std::invalid_argument for a name that is none of the eight.
    std::set<std::string> GetUnusedVariant(std::string_view name) const;

    // Slots stay empty (none) for names that are not one of the eight.
    const std::vector<const Config*>& SupportList() const { return supportList_; }
    const std::array<Config, 8>& AllLanguages() const { return allLanguages_; }
    const Config* CurrentConfig() const { return current_; }
    std::string Variant() const { return current_ ? current_->Variant : std::string(); }
    const std::string& LanguageName() const { return languageName_; }

    LanguageMgr();

private:
    const Config* FindByName(std::string_view name) const;
    void MakeCurrent(const Config* config);
    int32_t PositionOf(engine::SystemLanguage language) const;

    std::array<Config, 8> allLanguages_;
    std::vector<const Config*> supportList_;
    const Config* current_ = nullptr;
    std::string languageName_;
};
