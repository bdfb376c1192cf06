#pragma once
// Reads a JSON configuration file shipped read-only inside the application package.
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/JsonManager.h"

namespace Wren::Login {

class BundleConfigLoader {
public:
    // The file read as T; none for empty text or JSON null; std::runtime_error when the file
    // cannot be read. The file name must stay inside the package folder.
    template <class T>
    static std::optional<T> LoadBundleConfig(std::string_view fileName) {
        return JsonManager::Deserialize<T>(std::string_view(ReadPackageText(fileName)));
    }

    // Logs the path and size on success; the content itself may hold keys, so it is not logged.
    static std::string ReadPackageText(std::string_view fileName);
};

}  // namespace Wren::Login
