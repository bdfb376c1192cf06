#pragma once
// The bundle system's start-up manager of the resource hot update. So far its name helper; the
// update flow adds the rest.
#include <map>
#include <string>

class BundleLoadManager {
public:
    // The text after the last "/" (all of it without one), with every ".orbit3d" removed.
    static std::string FullABNameToShortABName(const std::string& path);

    static BundleLoadManager& GetInst();
    // The seconds since start-up at which the update's writer began to write each file.
    void SetABNameAndDownLoadTime(const std::string& name, float seconds) { m_ABSaveTimes[name] = seconds; }
    std::map<std::string, float> m_ABSaveTimes;
};
