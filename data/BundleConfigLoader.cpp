/*
 * Reads a packaged text file below the streaming assets path and logs its path and size, or throws
 * with the path and the reason.
 */
#include "data/BundleConfigLoader.h"

#include "base/Files.h"
#include "engine/app/Application.h"

namespace Wren::Login {

std::string BundleConfigLoader::ReadPackageText(std::string_view fileName) {
    const std::string root = engine::Application::streamingAssetsPath();
    const std::string path = root + "/" + std::string(fileName);
    // No value here means the name was refused, which lets the error below tell that from a failed
    // read.
    auto safe = base::SafeJoin(root, fileName);
    std::optional<std::string> text = safe ? base::TryReadAllText(*safe) : std::nullopt;
    if (!text)
        throw std::runtime_error("加载包体配置失败，路径：" + path + "，错误：" +
                                 (safe ? "file could not be read" : "name leaves the package folder"));
    DataLog::Info("加载包体配置成功，路径：" + path + "，配置：\n(" + std::to_string(text->size()) + " bytes)");
    return *text;
}

}  // namespace Wren::Login
