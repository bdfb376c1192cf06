/*
 * Checks a command's goods count before storing it, so a refused 0 changes nothing.
 */
#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

void StoreNavigationCommand::SetDigitalGoodsCount(std::int32_t count) {
    if (count < 1) throw std::out_of_range("DigitalGoodsCount must be greater than zero.");
    _DigitalGoodsCount = count;
}

}  // namespace BrightArcade
