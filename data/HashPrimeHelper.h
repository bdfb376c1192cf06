#pragma once
// Prime bucket counts for the hash sets of the word filters.
#include <cstdint>

class HashPrimeHelper {
public:
    static int32_t GetPrime(int32_t min);
    static bool IsPrime(int32_t n);
};
