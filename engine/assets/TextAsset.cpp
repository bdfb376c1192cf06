/*
 * Copies the stored bytes into a string unvalidated, skipping a leading EF BB BF when present.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

std::string TextAsset::text() const {
    std::size_t start = 0;
    if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) start = 3;
    return std::string(reinterpret_cast<const char*>(bytes_.data()) + start, bytes_.size() - start);
}

}  // namespace engine
