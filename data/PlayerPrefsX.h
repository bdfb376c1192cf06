#pragma once
// JSON values and day stamps kept in the engine's preference store.
#include <optional>
#include <string>
#include <string_view>

#include "data/JsonManager.h"

class PlayerPrefsX {
public:
    template <class T>
    static void Set(std::string_view key, const T& value) {
        SetText(key, JsonManager::Serialize(value));
    }
    // None for a missing key (or a stored JSON null, which logs).
    static std::optional<JsonValue> Get(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Stores the local wall clock's tick count as decimal text.
    static void SaveNowTickByKey(std::string_view key);
    // True once the first midnight after the stored stamp has passed; true for no stamp,
    // false for text that is not a number.
    static bool ChecIsNewDayByKey(std::string_view key);

private:
    static void SetText(std::string_view key, const std::string& json);
};
