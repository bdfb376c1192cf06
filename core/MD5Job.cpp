#include "core/MD5Job.h"

#include <fstream>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Jobs.h"

MemoryStream& CacheStream::Stream() {
    if (busy_) engine::Debug::LogError("Stream is busy!!");
    if (!stream_) stream_ = std::make_unique<MemoryStream>(BufferBytes);
    return *stream_;
}

MemoryStream* CacheStream::Read(std::istream* source) {
    if (source == nullptr) return nullptr;
    const std::streampos start = source->tellg();
    source->seekg(0, std::ios::end);
    const std::streamoff length = source->tellg() - start;
    source->seekg(start);
    if (start < 0 || length <= 0) return nullptr;
    MemoryStream& stream = Stream();
    stream.SetPosition(0);
    busy_ = true;
    try {
        stream.SetLength(static_cast<std::size_t>(length));
        // Read until the source ends, not just once: one short read must not leave stale bytes
        // from the previous file in the hash.
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(length) && *source) {
            source->read(reinterpret_cast<char*>(stream.Data()) + got, static_cast<std::streamsize>(length) - got);
            got += static_cast<std::size_t>(source->gcount());
            if (source->gcount() == 0) break;
        }
        if (source->bad()) throw base::IoError("read failed", {});
        if (got != static_cast<std::size_t>(length)) {
            engine::Debug::LogError(base::Format("读取到的长度{0},数据流总长度{1},二者不一致!!", got, length));
            stream.SetLength(got);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        busy_ = false;
        return nullptr;
    }
    stream.SetPosition(0);
    busy_ = false;
    return &stream;
}

void CacheStream::Clear() { stream_.reset(); }

std::string MD5Job::HashBytes(const std::uint8_t* data, std::size_t size) {
    base::Md5Hasher hasher;
    hasher.Update(base::ByteView(data, size));
    const base::Bytes digest = hasher.Finish();
    return base::ToHex(digest);
}

std::string MD5Job::HashStream(const MemoryStream& stream) {
    const auto from = static_cast<std::size_t>(stream.Position());
    const auto to = static_cast<std::size_t>(stream.Length());
    return HashBytes(stream.Data() + from, to > from ? to - from : 0);
}

std::string MD5Job::GenerateFileMD5(const std::string& path) {
    if (!base::FileExists(path)) return {};
    const auto bytes = base::ReadAllBytes(path);
    return HashBytes(bytes.data(), bytes.size());
}

std::string MD5Job::GenerateFileMD5Cached(const std::string& path) {
    if (!base::FileExists(path)) return {};
    // Read-only: hashing must never be able to change or lock the file for writers.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw base::IoError("cannot open " + path, path);
    if (base::FileSize(path) == 0) return HashBytes(nullptr, 0);
    MemoryStream* stream = CacheStream::Read(&file);
    if (stream == nullptr) {
        if (file.bad()) throw base::IoError("cannot read " + path, path);
        return HashBytes(nullptr, 0);  // the file emptied itself between the checks
    }
    return HashStream(*stream);
}

std::string MD5Job::Md5Sum(std::string_view text) {
    return HashBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void MD5Job::Execute(std::size_t index) {
    // The job's own memory per file: the shared stream belongs to the main thread.
    MD5s[index] = std::make_unique<std::string>(GenerateFileMD5(*files[index]));
}

std::vector<std::string> MD5Job::RunMD5Job(const std::vector<std::string>& paths) {
    MD5Job job;
    job.files.resize(paths.size());
    job.MD5s.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) job.files[i] = std::make_unique<std::string>(paths[i]);
    engine::JobSystem::ScheduleParallelFor(paths.size(), 4, [&job](std::size_t i) { job.Execute(i); }).Complete();
    std::vector<std::string> result;
    result.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) result.push_back(job.MD5s[i] ? *job.MD5s[i] : std::string());
    return result;
}

std::int64_t AssetBundleMD5::GetFileSize(const std::string& path) {
    return base::FileExists(path) ? base::FileSize(path) : 0;
}

std::string AssetBundleMD5::GenerateSrcAssetsMD5(const std::vector<std::string>& texts, int start, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) joined += texts.at(static_cast<std::size_t>(start + i));
    return MD5Job::Md5Sum(joined);
}
