#pragma once
// The bundle system's start-up manager of the resource hot update. So far its name helper; the
// update flow adds the rest.
#include <string>

class BundleLoadManager {
public:
    // The text after the last "/" (all of it without one), with every ".orbit3d" removed.
    static std::string FullABNameToShortABName(const std::string& path);
};
