// The client's MD5 and the configured string cipher against Nettle doing the same work (the
// floor): a digest returned as bytes, and Base64 → DES-CBC → unpad → text with the key set once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include "data/Md5Block.h"
#include "data/ZipHelper.h"
#include "bench/RatioReporter.h"

namespace {

// Declared above the BENCHMARK lines because they read it during static initialisation, which runs
// in order within a file. main uses it again to rebuild the run names.
const std::vector<int64_t> kSizes = {16, 64, 256, 1024, 4096, 65536};

std::vector<uint8_t> Message(size_t n) {
    std::vector<uint8_t> m(n);
    // The cast wraps the value at 256: index 8 gives 255 and index 9 gives 30.
    for (size_t i = 0; i < n; ++i) m[i] = static_cast<uint8_t>(i * 31 + 7);
    return m;
}

void BM_FloorMd5(benchmark::State& st) {
    const std::vector<uint8_t> msg = Message(static_cast<size_t>(st.range(0)));
    for (auto _ : st) {
        md5_ctx ctx;
        md5_init(&ctx);
        md5_update(&ctx, msg.size(), msg.data());
        // The output vector is allocated on each pass because ComputeHash also returns its digest
        // in a vector.
        std::vector<uint8_t> out(MD5_DIGEST_SIZE);
        md5_digest(&ctx, out.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_Md5Hasher(benchmark::State& st) {
    const std::vector<uint8_t> msg = Message(static_cast<size_t>(st.range(0)));
    // One hasher serves all passes, so its construction is not timed.
    Md5Hasher h;
    for (auto _ : st) {
        std::vector<uint8_t> out = h.ComputeHash(msg);
        benchmark::DoNotOptimize(out.data());
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

// Key 01..08, IV 08..01: what SetStringCipher is given below, already decoded.
const uint8_t kKey[8] = {1, 2, 3, 4, 5, 6, 7, 8};
const uint8_t kIv[8] = {8, 7, 6, 5, 4, 3, 2, 1};

std::string CipherText(size_t plainSize) {
    // EncryptString takes no key, so the cipher must be set first. The setting also serves
    // DecryptString later, and must match kKey and kIv for the floor to read the same text.
    ZipHelper::SetStringCipher("AQIDBAUGBwg=", "CAcGBQQDAgE=");
    return ZipHelper::EncryptString(std::string(plainSize, 'x'));
}

void BM_FloorDecrypt(benchmark::State& st) {
    const std::string b64 = CipherText(static_cast<size_t>(st.range(0)));
    des_ctx key;
    // The key schedule is built once, outside the timed loop.
    des_set_key(&key, kKey);
    for (auto _ : st) {
        // This length is an upper bound for the decoded data; n receives the real count.
        std::vector<uint8_t> bytes(BASE64_DECODE_LENGTH(b64.size()));
        base64_decode_ctx ctx;
        base64_decode_init(&ctx);
        size_t n = bytes.size();
        if (!base64_decode_update(&ctx, &n, bytes.data(), b64.size(), b64.data()) || !base64_decode_final(&ctx))
            st.SkipWithError("base64");
        uint8_t iv[8];
        // cbc_decrypt overwrites the IV it is given, so each pass needs a fresh copy. Otherwise
        // the first block of the next pass would decrypt wrongly.
        std::copy(kIv, kIv + 8, iv);
        cbc_decrypt(&key, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv, n, bytes.data(),
                    bytes.data());
        // The last byte is the number of padding bytes: 24 bytes ending in 8 leave 16 of text.
        const size_t pad = bytes[n - 1];
        std::string text(reinterpret_cast<const char*>(bytes.data()), n - pad);
        benchmark::DoNotOptimize(text.data());
    }
    // The count is of plain text, not the longer Base64, as in BM_DecryptString.
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_DecryptString(benchmark::State& st) {
    const std::string b64 = CipherText(static_cast<size_t>(st.range(0)));
    for (auto _ : st) {
        std::string text = ZipHelper::DecryptString(b64);
        benchmark::DoNotOptimize(text.data());
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

BENCHMARK(BM_FloorMd5)->ArgsProduct({kSizes});
BENCHMARK(BM_Md5Hasher)->ArgsProduct({kSizes});
BENCHMARK(BM_FloorDecrypt)->ArgsProduct({kSizes});
BENCHMARK(BM_DecryptString)->ArgsProduct({kSizes});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto [ours, floor] : {std::pair{"BM_Md5Hasher/", "BM_FloorMd5/"}, {"BM_DecryptString/", "BM_FloorDecrypt/"}})
        for (int64_t size : kSizes) {
            // Run names are the function, a slash and the size, such as BM_Md5Hasher/16, so these
            // strings must follow the registered names.
            const std::string a = ours + std::to_string(size), b = floor + std::to_string(size);
            if (auto r = reporter.Ratio(a, b)) std::printf("%-24s %6.2f x the floor\n", a.c_str(), *r);
        }
    return 0;
}
