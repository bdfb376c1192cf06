#pragma once
// The launcher texts built into the client, by number and language variant, for the screens
// shown before any downloaded text table can be read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class StringConst {
public:
    // Variant code → number → composite format text.
    static const std::map<std::string, std::map<int32_t, std::string>>& LanguageDict();
    // The text in the current language's variant ("en" with a warning for an unknown variant);
    // none for a number that is not in the table.
    static std::optional<std::string> GetText(int32_t number);

    // Nothing fills the list; scripts read it as nil.
    static const std::vector<std::string>* CSLanguageTypeList() { return nullptr; }
    static void ReadCSLanguageType() {}
    static void SaveCSLanguageTypeToFile(const std::string&) {}
};
