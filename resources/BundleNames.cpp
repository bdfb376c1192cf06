#include "resources/BundleNames.h"

namespace resources {

std::string ShortBundleName(std::string_view path) {
    constexpr std::string_view kExt = ".orbit3d";
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    for (auto at = name.find(kExt); at != std::string::npos; at = name.find(kExt, at)) name.erase(at, kExt.size());
    return name;
}

}  // namespace resources
