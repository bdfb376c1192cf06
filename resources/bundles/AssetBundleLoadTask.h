#pragma once
// Reading bundle files: one load task per bundle, from the package folder or the writable cache
// (the package copy possibly stored under a mapped name and scrambled with a one-byte XOR key);
// blocking reads of package files; the XOR routine and its read-only stream.
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resources/bundles/AssetBundleTypes.h"

namespace engine {
class AssetBundle;
class AssetBundleCreateRequest;
class Texture2D;
}

class AssetBundleLoadTask {
public:
    // Starts reading the bundle from the folder the update module gives for it, and records its
    // remapped direct dependencies.
    AssetBundleLoadTask(std::string name, std::string referrer, LoadedABType type, AssetBundleLoadCallBack callBack);
    // A bundle from bytes already in memory (a downloaded manifest that was not stored).
    AssetBundleLoadTask(std::string name, std::vector<std::uint8_t> bytes, std::string referrer, LoadedABType type,
                        AssetBundleLoadCallBack callBack);

    void AddCallBack(AssetBundleLoadCallBack callBack) { CallBack.Add(callBack); }
    bool IsDone() const;
    // Builds the record (none when the file could not be read) and hands out the callbacks.
    AssetBundleLoadCallBack OnFinish(std::shared_ptr<LoadedAB>& record);

    // The engine's line for a file that did not open ("" when it did, or before the read ended):
    // the module logs it at the level the repair's answer gives.
    const std::string& Failure() const;

    // folder ends in "/". Null (or a request that yields null) when the engine cannot read it; a
    // bundle name that is no safe relative path is refused with an error. The engine's line for a
    // file that does not open goes to `failure` when given (the async request keeps it), else to
    // the log as an error.
    static std::shared_ptr<engine::AssetBundle> LoadAssetbundleSync(const std::string& folder, const std::string& name,
                                                                    std::string* failure = nullptr);
    static std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetbundleAsync(const std::string& folder,
                                                                                  const std::string& name);
    // The stored file name of a package bundle (the name map, when the client configuration has a
    // DES key); throws std::out_of_range for a name the map lacks.
    static std::string MapBundleFileName(const std::string& name);

    std::string name;
    std::string DependenciesBy;
    LoadedABType LoadType;
    AssetBundleLoadCallBack CallBack;
    std::shared_ptr<engine::AssetBundleCreateRequest> CreateRequest;  // none when the read was refused
    std::vector<std::string> Dependeccies;

    static std::map<std::string, std::string> BundleNameMap;

private:
    void RecordDependencies();
};

class StreamingAssetsLoader {
public:
    // Blocks until the read is done; none (error logged) when it failed.
    static std::optional<std::vector<std::uint8_t>> WebRequestLoadSync(const std::string& url);
    // These raise std::runtime_error when the read failed.
    static std::string LoadString(const std::string& url);
    // The request keeps the engine's line for bytes that do not open (as the load task's file
    // reads do); the blocking read hands it to `failure` when given.
    static std::shared_ptr<engine::AssetBundleCreateRequest> LoadXORBundle(const std::string& url, std::int32_t key);
    static std::shared_ptr<engine::AssetBundle> LoadXORBundleSync(const std::string& url, std::int32_t key,
                                                                  std::string* failure = nullptr);
};

class XORFileStream {
public:
    // Every byte XOR the key's low 8 bits; applying it twice restores the input.
    static void XOR(std::vector<std::uint8_t>& bytes, std::int32_t key);

    // Opens the file for reading (it must exist; throws std::runtime_error otherwise).
    XORFileStream(const std::string& path, std::int32_t key);
    // Reads up to count bytes at offset, unscrambles those delivered and returns their number.
    int Read(std::vector<std::uint8_t>& buffer, int offset, int count);
    bool CanWrite() const { return false; }

    std::int32_t Key;

private:
    std::ifstream in_;
};

class PackageTextureLoader {
public:
    // A picture of the package folder as a new texture; throws std::runtime_error when unreadable.
    static std::shared_ptr<engine::Texture2D> LoadBundleTexture(const std::string& path);
};
