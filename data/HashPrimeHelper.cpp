/*
 * Picks a bucket count for a hash table: the first tabled prime that is large enough, else the
 * next odd number that passes trial division.
 */
#include "data/HashPrimeHelper.h"

#include <cmath>
#include <limits>

namespace {
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
}  // namespace

bool HashPrimeHelper::IsPrime(int32_t n) {
    if ((n & 1) == 0) return n == 2;
    const int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
    // A divisor above the square root has a partner below it, so the loop can stop there; even
    // numbers are already answered.
    for (int32_t d = 3; d <= limit; d += 2)
        if (n % d == 0) return false;
    return true;
}

int32_t HashPrimeHelper::GetPrime(int32_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    // Setting the low bit starts on an odd number, so steps of 2 skip the even ones. The 64-bit
    // counter cannot overflow near the int32_t maximum.
    for (int64_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2)
        if (IsPrime(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
    return min;
}
