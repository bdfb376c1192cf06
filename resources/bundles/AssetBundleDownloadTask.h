#pragma once
// One bundle download from the resource server, the downloader seam it goes through, and the
// platform folder name bundle addresses are built from.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "resources/bundles/AssetBundleTypes.h"

// What a download task needs of an HTTP downloader over a list of base addresses: a routine that
// fetches base address + file, and its outcome. The update subsystem's HttpDownloader is the one
// the composition root installs (BundleDownloaderFactory).
class IBundleDownloader {
public:
    virtual ~IBundleDownloader() = default;
    virtual engine::Routine Download(std::string file) = 0;
    virtual bool isDone() const = 0;
    // Empty on success.
    virtual const std::string& error() const = 0;
    virtual const std::vector<std::uint8_t>& bytes() const = 0;
    virtual float progress() const = 0;
    // The base address the next download starts from (the head of its queue); "" when unknown.
    virtual std::string HeadBase() const { return {}; }
    // The most bytes a download kept in memory may take (a downloader's own default until set).
    virtual void SetMaxBytes(std::uint64_t maxBytes) { (void)maxBytes; }
    // Streams the downloads into `file` (through a temporary file beside it, renamed on success)
    // instead of memory, stopping with an error past `maxBytes`; bytes() stays empty. False for a
    // downloader that cannot: it keeps the bytes in memory.
    virtual bool StreamTo(const std::string& file, std::uint64_t maxBytes) {
        (void)file;
        (void)maxBytes;
        return false;
    }
};

// Makes a downloader over the given base addresses; none installed means downloads fail at once.
using BundleDownloaderFactory = std::function<std::shared_ptr<IBundleDownloader>(std::vector<std::string> hosts)>;
BundleDownloaderFactory& BundleDownloaders();

class AssetBundleDownloadTask {
public:
    // Remembers the loader's base URL and starts the download on the loader's object.
    AssetBundleDownloadTask(std::string name, DownloadCallBack downloadCallBack, AssetBundleLoadCallBack loadCallBack);

    void AddCallBack(DownloadCallBack downloadCallBack, AssetBundleLoadCallBack loadCallBack);
    float GetProgress() const;
    // Done with or without success (a task without a downloader counts as failed).
    bool IsDone() const;
    // False when the download failed, the bytes do not match the verified list or cannot be
    // saved (Failure names why); else saves the bytes (the manifest is then loaded).
    bool OnFinish();
    // Why the last OnFinish returned false: the downloader's error, the check's or the save's.
    const std::string& Failure() const { return failure; }
    // A new download after a failed one, whichever kind; nothing while the download runs or after
    // a success.
    void Retry();
    void Clear() { downloader.reset(); }

    std::shared_ptr<IBundleDownloader> downloader;
    std::string baseUrl;
    std::string name;
    DownloadCallBack downloadCallBack;
    AssetBundleLoadCallBack loadCallBack;

private:
    void Start();
    bool Finish();
    bool Failed() const;
    std::string failure;     // set by a failed OnFinish, cleared by the next download
    std::string streamFile;  // where the download streams to; empty: in memory
};

namespace AssetBundles {
struct Utility {
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    // "Android", "iOS", "Windows", "OSX", "WebGL" for those players; none for any other platform.
    static std::optional<std::string> GetPlatformName();
};
}  // namespace AssetBundles
