#include "resources/bundles/AssetBundleDownloadTask.h"

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/AssetBundleModule.h"

BundleDownloaderFactory& BundleDownloaders() {
    static BundleDownloaderFactory factory;
    return factory;
}

namespace {
// Keeps the downloader alive for as long as its routine runs, whatever the task does meanwhile.
engine::Routine RunDownload(std::shared_ptr<IBundleDownloader> downloader, std::string file) {
    co_await downloader->Download(std::move(file));
}
}  // namespace

AssetBundleDownloadTask::AssetBundleDownloadTask(std::string bundleName, DownloadCallBack download,
                                                 AssetBundleLoadCallBack load)
    : baseUrl(AssetBundleModule::BaseDownloadingURL()),
      name(std::move(bundleName)),
      downloadCallBack(std::move(download)),
      loadCallBack(std::move(load)) {
    Start();
}

void AssetBundleDownloadTask::Start() {
    failure.clear();
    streamFile.clear();
    downloader = BundleDownloaders() ? BundleDownloaders()({baseUrl}) : nullptr;
    // A bundle goes to the disk as it arrives, up to its declared size; the manifest stays in memory.
    if (downloader && name != AssetBundles::Utility::GetPlatformName().value_or("")) {
        if (auto stream = ResourceHooks::bundleStream(name); stream && downloader->StreamTo(stream->file, stream->maxBytes))
            streamFile = stream->file;
    }
    AssetBundleModule* module = AssetBundleModule::GetInst();
    if (downloader && module != nullptr) module->StartCoroutine(RunDownload(downloader, name));
}

void AssetBundleDownloadTask::AddCallBack(DownloadCallBack download, AssetBundleLoadCallBack load) {
    downloadCallBack.Add(download);
    loadCallBack.Add(load);
}

float AssetBundleDownloadTask::GetProgress() const { return downloader ? downloader->progress() : 0.0f; }

bool AssetBundleDownloadTask::IsDone() const { return downloader == nullptr || downloader->isDone(); }

bool AssetBundleDownloadTask::Failed() const {
    return downloader == nullptr || !downloader->error().empty() || !failure.empty();
}

bool AssetBundleDownloadTask::OnFinish() {
    if (downloader == nullptr) failure = "no downloader";
    else if (!downloader->error().empty()) failure = downloader->error();
    if (!failure.empty()) return false;
    // A save that throws (a full disk, a read-only folder) is a failed download like any other:
    // its retry downloads again instead of finding the task done and its cause lost.
    try {
        if (Finish()) return true;
    } catch (const std::exception& e) {
        failure = std::string("not saved: ") + e.what();
    }
    engine::Debug::LogError("[BundleDownload]" + name + " " + failure);
    return false;
}

bool AssetBundleDownloadTask::Finish() {
    const auto& bytes = downloader->bytes();
    if (name == AssetBundles::Utility::GetPlatformName().value_or("")) {
        const std::string saved = ResourceHooks::saveNetAssetBundleManifestToCache(bytes);
        if (saved.empty()) {
            // Nothing was stored: the manifest loads from the bytes at hand.
            if (AssetBundleModule* module = AssetBundleModule::GetInst()) {
                module->LoadAssetBundleFromBytes(name, bytes, "", LoadedABType::RESIDENT, loadCallBack);
            }
        } else if (downloadCallBack) {
            downloadCallBack(saved, "", LoadedABType::RESIDENT, loadCallBack);
        }
    } else {
        // Bundles carry scripts: one that does not match the verified list is never written.
        const std::string why = streamFile.empty() ? ResourceHooks::verifyDownloadedBundle(name, bytes)
                                                   : ResourceHooks::acceptStreamedBundle(name, streamFile);
        if (!why.empty()) {
            failure = "rejected: " + why;
            return false;
        }
        if (streamFile.empty()) ResourceHooks::saveBytesToFile(name, bytes);
    }
    return true;
}

void AssetBundleDownloadTask::Retry() {
    // A download still on its attempts (between two of them its error is set) goes on: a second
    // one beside it would stream into the same part file.
    if (!IsDone() || !Failed()) return;
    Start();
}

std::optional<std::string> AssetBundles::Utility::GetPlatformName() {
    using engine::RuntimePlatform;
    switch (engine::Application::platform()) {
        case RuntimePlatform::OSXPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::WebGLPlayer: return "WebGL";
        default: return std::nullopt;
    }
}
