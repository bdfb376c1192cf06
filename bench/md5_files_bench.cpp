// The update's file hashing over 1,000 bundle-sized files (4 KiB to 1 MiB, mixed): the shared
// cache stream's GenerateFileMD5Cached on one core, and the parallel RunMD5Job on the engine's
// workers, each against Nettle reading and hashing the same files the same way (one core, and as
// many threads as the job system has). Prints the per-core ratio, the parallel ratio and how each
// scales from one core to the workers. Timed on wall time: the parallel work is not the main
// thread's CPU time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nettle/md5.h>
#include <unistd.h>

#include "bench/BundleSizes.h"
#include "bench/RatioReporter.h"
#include "core/MD5Job.h"
#include "engine/core/Jobs.h"

namespace {

constexpr int kFiles = 1000;
constexpr std::size_t kBatch = 4;  // RunMD5Job's batch size

std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// 1,000 files whose sizes spread evenly on a log scale from 4 KiB to 1 MiB, in shuffled order.
void WriteFiles() {
    std::string folder = "orbit-md5-bench-";
    folder += std::to_string(::getpid());
    Folder() = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(Folder());
    bench::BundleBytes random;
    std::vector<char> bytes;
    for (int i = 0; i < kFiles; ++i) {
        bytes.resize(random.NextSize());
        for (auto& b : bytes) b = static_cast<char>(random.Next());
        std::string name = std::to_string(i);
        name += ".orbit3d";
        const std::string path = (Folder() / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Paths().push_back(path);
    }
}

// The floor's work for one file: read it whole into a reused buffer, hash it with Nettle, write
// the 32 hex digits.
std::string NettleFile(const std::string& path, std::vector<std::uint8_t>& buffer) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::size_t>(file.tellg());
    file.seekg(0);
    if (buffer.size() < size) buffer.resize(size);
    file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(size));
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, size, buffer.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static const char* hex = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < MD5_DIGEST_SIZE; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 15];
    }
    return text;
}

void BM_NettleOneCore(benchmark::State& st) {
    std::vector<std::uint8_t> buffer;
    for (auto _ : st) {
        for (const auto& p : Paths()) {
            std::string md5 = NettleFile(p, buffer);
            benchmark::DoNotOptimize(md5.data());
        }
    }
}

void BM_GenerateFileMD5Cached(benchmark::State& st) {
    for (auto _ : st) {
        for (const auto& p : Paths()) {
            std::string md5 = MD5Job::GenerateFileMD5Cached(p);
            benchmark::DoNotOptimize(md5.data());
        }
    }
    CacheStream::Clear();
}

// As many threads as the job system has workers, taking batches of four files from one counter.
void BM_NettleThreads(benchmark::State& st) {
    const std::size_t threads = engine::JobSystem::WorkerCount();
    std::vector<std::string> out(Paths().size());
    for (auto _ : st) {
        std::atomic<std::size_t> nextBatch{0};
        std::vector<std::thread> pool;
        for (std::size_t t = 0; t < threads; ++t) {
            pool.emplace_back([&] {
                std::vector<std::uint8_t> buffer;
                for (std::size_t b; (b = nextBatch.fetch_add(kBatch)) < Paths().size();)
                    for (std::size_t i = b; i < std::min(b + kBatch, Paths().size()); ++i) out[i] = NettleFile(Paths()[i], buffer);
            });
        }
        for (auto& t : pool) t.join();
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_RunMD5Job(benchmark::State& st) {
    for (auto _ : st) {
        std::vector<std::string> md5s = MD5Job::RunMD5Job(Paths());
        benchmark::DoNotOptimize(md5s.data());
    }
}

BENCHMARK(BM_NettleOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateFileMD5Cached)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NettleThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunMD5Job)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    WriteFiles();
    std::uintmax_t total = 0;
    for (const auto& p : Paths()) total += std::filesystem::file_size(p);
    std::printf("%d files, %.1f MiB, %zu job workers\n", kFiles, static_cast<double>(total) / 1048576.0,
                engine::JobSystem::WorkerCount());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto r = reporter.RealRatio("BM_GenerateFileMD5Cached", "BM_NettleOneCore"))
        std::printf("one core:  GenerateFileMD5Cached / Nettle = %.2f\n", *r);
    if (auto r = reporter.RealRatio("BM_RunMD5Job", "BM_NettleThreads"))
        std::printf("%zu threads: RunMD5Job / Nettle            = %.2f\n", engine::JobSystem::WorkerCount(), *r);
    if (auto r = reporter.RealRatio("BM_GenerateFileMD5Cached", "BM_RunMD5Job"))
        std::printf("scaling:   ours one core / RunMD5Job      = %.2f\n", *r);
    if (auto r = reporter.RealRatio("BM_NettleOneCore", "BM_NettleThreads"))
        std::printf("scaling:   Nettle one core / threads      = %.2f\n", *r);
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
