#pragma once
// Text tables by text type, read from the configuration bundles in the current language's
// variant. Missing texts read as "ERROR_TEXT".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Format.h"

enum class TextType : int32_t {
    INTERFACE = 0, HINT = 1, DESC = 2, BATTLE = 3, DIALOGUE = 4, TASK = 5, ARENA = 6, NPC = 7,
    BEASTIEEGG = 8, ITEM = 9, UNIT = 10, SKILL = 11, ACTIVITY = 12, NAME = 13, REVIEW = 14,
};
std::string_view TextTypeName(TextType type);

class LanguageService {
public:
    static constexpr std::string_view kErrorText = "ERROR_TEXT";

    static LanguageService& Instance();
    // The same instance as a shared owner, for holders that may outlive a Clear (scripts).
    static std::shared_ptr<LanguageService> SharedInstance();
    // Forgets the singleton; the next Instance() loads every table again.
    static void Clear();

    std::string GetFromFile(TextType type, int32_t id) const;
    std::string GetFromFileWithParam(TextType type, int32_t id, std::span<const base::FormatArg> args) const;
    template <class... Args>
    std::string GetFromFileWithParam(TextType type, int32_t id, const Args&... args) const {
        const base::FormatArg list[] = {base::FormatArg(args)..., base::FormatArg()};
        return GetFromFileWithParam(type, id, std::span<const base::FormatArg>(list, sizeof...(Args)));
    }

    const std::string& Language() const { return language_; }
    void SetLanguage(std::string_view name);

    static std::vector<std::string>& Languages();
    static const std::string& Default();

    const std::map<int32_t, std::map<int32_t, std::string>>& StringsByFile() const { return stringsByFile_; }

    LanguageService();

private:
    void LoadTables();
    void ReadTable(TextType type, std::string_view table);

    std::map<int32_t, std::map<int32_t, std::string>> stringsByFile_;
    std::string language_;
};
