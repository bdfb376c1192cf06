// What the map scenes read from content and scripts: the isle's tag names ("name@level",
// `IsleDrawGizmosView::ParseTagLevel`) and the walk paths (`MapWalkPoints`, flat x, y, z arrays).
// A level is 0 or the decimal number after the first "@"; a path keeps its whole triples in order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "world/scenes/IsleDrawGizmosView.h"
#include "world/scenes/MapWalkTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        const std::int32_t level = IsleDrawGizmosView::ParseTagLevel(rest);
        const std::size_t at = rest.find('@');
        if (at == std::string_view::npos) FUZZ_CHECK(level == 0);
        if (level != 0) {
            std::string_view part = rest.substr(at + 1);
            part = part.substr(0, part.find('@'));
            FUZZ_CHECK(part.find_first_of("0123456789") != std::string_view::npos);
            FUZZ_CHECK(std::stoll(std::string(part)) == level);
        }
    } else {
        std::vector<float> path(rest.size() / sizeof(float));
        if (!path.empty()) std::memcpy(path.data(), rest.data(), path.size() * sizeof(float));
        const auto points = MapWalkPoints(path);
        FUZZ_CHECK(points.size() == path.size() / 3);
        for (std::size_t i = 0; i < points.size(); ++i) {
            FUZZ_CHECK(std::memcmp(&points[i].x, &path[3 * i], sizeof(float)) == 0);
            FUZZ_CHECK(std::memcmp(&points[i].z, &path[3 * i + 2], sizeof(float)) == 0);
        }
    }
    return 0;
}
