#pragma once
// The servers this device has logged in on: one record per zone, in the order the zones were
// first added, kept as JSON text under the preference "LoginRecord" and read once per process.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LoginRecord {
public:
    class Data {
    public:
        std::int32_t zone = 0;
        std::int32_t level = 0;
    };

    static constexpr const char* kPrefsKey = "LoginRecord";

    // The one in-memory list itself (loaded at the first use).
    static std::vector<Data>& GetAll();
    // The zone's record, or none; valid until the next Add.
    static Data* Get(std::int32_t zone);
    // The zone's record takes the level, or the record is appended; saved at once.
    static void Add(const Data& record);
    static void Save();
    // Reads the stored list. A stored value that is not an array of records with 32-bit integer
    // "zone" and "level" keeps the records read before the bad element and logs an error.
    static void Load();
    static void Show();

    // Forgets the in-memory list, so the next use reads the preference again (tests).
    static void ResetForTests() { records_.reset(); }

private:
    static inline std::optional<std::vector<Data>> records_;
};
