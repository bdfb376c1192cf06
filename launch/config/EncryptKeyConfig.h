#pragma once
// The scripts' key number: derived once per process from the decimal number of the built-in text
// resource "encrypt_key" (Resources/encrypt_key.txt) and kept.
#include <cstdint>

class EncryptKeyConfig {
public:
    static EncryptKeyConfig& Instance();
    // A missing or unparsable resource counts as 0 (logged, without the text itself).
    std::int32_t GetKey();
    // Forgets the kept number (tests).
    void Reset() { cached_ = -1; }

    // The one rearrangement of the stored number's decimal digits: the sign kept, the digits
    // swapped in pairs from the left ("123456789" → "214365879"; an odd last digit stays), the
    // result taken modulo 2147483647 so it stays a 32-bit number. Whatever else produces or uses
    // the key number must use this function.
    static std::int32_t RearrangeKeyDigits(std::int32_t stored);

private:
    std::int32_t cached_ = -1;
};
