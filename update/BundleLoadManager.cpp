#include "update/BundleLoadManager.h"

#include "resources/BundleNames.h"

std::string BundleLoadManager::FullABNameToShortABName(const std::string& path) {
    return resources::ShortBundleName(path);
}

BundleLoadManager& BundleLoadManager::GetInst() {
    static BundleLoadManager manager;
    return manager;
}
