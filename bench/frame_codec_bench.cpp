// Cost of the frame codec (deflate, prefix and RC4 on the way out; RC4 and inflate on the way in)
// against zlib's compress and uncompress alone on the same packets, and, for packets too small to
// deflate, against a plain copy.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/TcpClient.h"
#include "bench/RatioReporter.h"

using WrenGame::Network::Bytes;
using WrenGame::Network::Crypt;
using WrenGame::Network::TcpClient;

namespace {

const Bytes kKey{'b', 'e', 'n', 'c', 'h', 'k', 'e', 'y'};

// Game-like traffic: field tags, small numbers and repeated names mixed with some noise, so it
// deflates to roughly a third, as real bodies do.
Bytes MakePacket(std::size_t size) {
    static const char* words[] = {"nickname", "guild", "value", "Beastie", "level", "role", "zone", "item"};
    Bytes out;
    std::uint32_t seed = static_cast<std::uint32_t>(size);
    while (out.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const char* w = words[(seed >> 16) % 8];
        out.push_back(0x0A);
        out.push_back(static_cast<std::uint8_t>(std::strlen(w)));
        out.insert(out.end(), w, w + std::strlen(w));
        out.push_back(0x10);
        out.push_back(static_cast<std::uint8_t>(seed >> 24));
        out.push_back(static_cast<std::uint8_t>(seed >> 9));
    }
    out.resize(size);
    return out;
}

// Frames enciphered on one running keystream, decoded in the same order by a matching state.
struct DecodeSet {
    std::uint32_t prefix = 0;  // as the receiver reads it after deciphering
    std::vector<Bytes> payloads;
    DecodeSet(const Bytes& packet, int count) {
        const Bytes plain = *TcpClient::BuildFrame(packet, true, nullptr);
        prefix = plain[0] | (plain[1] << 8) | (plain[2] << 16) | (static_cast<std::uint32_t>(plain[3]) << 24);
        Crypt sender;
        sender.SetKey(kKey);
        for (int i = 0; i < count; ++i) {
            const Bytes frame = *TcpClient::BuildFrame(packet, true, &sender);
            payloads.emplace_back(frame.begin() + 4, frame.end());
        }
    }
};

void BM_FrameEncode(benchmark::State& st) {
    const Bytes packet = MakePacket(static_cast<std::size_t>(st.range(0)));
    Crypt crypt;
    crypt.SetKey(kKey);
    for (auto _ : st) benchmark::DoNotOptimize(TcpClient::BuildFrame(packet, true, &crypt));
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_FrameDecode(benchmark::State& st) {
    const Bytes packet = MakePacket(static_cast<std::size_t>(st.range(0)));
    constexpr int kBatch = 512;
    DecodeSet set(packet, kBatch);
    Crypt receiver;
    Bytes prefixBytes(4);
    int i = 0;
    for (auto _ : st) {
        if (i % kBatch == 0) {
            st.PauseTiming();
            receiver.SetKey(kKey);
            st.ResumeTiming();
        }
        // As the read thread does: the prefix's four bytes, then the payload on the same stream.
        receiver.Decrpty(prefixBytes);
        benchmark::DoNotOptimize(TcpClient::DecodePayload(set.prefix, set.payloads[i % kBatch], &receiver));
        ++i;
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_ZlibCompress(benchmark::State& st) {
    const Bytes packet = MakePacket(static_cast<std::size_t>(st.range(0)));
    Bytes out(compressBound(packet.size()));
    for (auto _ : st) {
        uLongf n = out.size();
        compress(out.data(), &n, packet.data(), packet.size());
        benchmark::DoNotOptimize(out.data());
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_ZlibUncompress(benchmark::State& st) {
    const Bytes packet = MakePacket(static_cast<std::size_t>(st.range(0)));
    Bytes zipped(compressBound(packet.size()));
    uLongf zn = zipped.size();
    compress(zipped.data(), &zn, packet.data(), packet.size());
    zipped.resize(zn);
    Bytes out(packet.size());
    for (auto _ : st) {
        uLongf n = out.size();
        uncompress(out.data(), &n, zipped.data(), zipped.size());
        benchmark::DoNotOptimize(out.data());
    }
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

void BM_PlainCopy(benchmark::State& st) {
    const Bytes packet = MakePacket(static_cast<std::size_t>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(Bytes(packet));
    st.SetBytesProcessed(st.iterations() * st.range(0));
}

BENCHMARK(BM_FrameEncode)->Arg(64)->Arg(1024)->Arg(16384)->Arg(61440);
BENCHMARK(BM_FrameDecode)->Arg(64)->Arg(1024)->Arg(16384)->Arg(61440);
BENCHMARK(BM_ZlibCompress)->Arg(1024)->Arg(16384)->Arg(61440);
BENCHMARK(BM_ZlibUncompress)->Arg(1024)->Arg(16384)->Arg(61440);
BENCHMARK(BM_PlainCopy)->Arg(64);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Time per packet against the baseline's; above 1 means the codec costs more.
    for (const char* size : {"1024", "16384", "61440"}) {
        reporter.PrintRatio(std::string("BM_FrameEncode/") + size, std::string("BM_ZlibCompress/") + size);
        reporter.PrintRatio(std::string("BM_FrameDecode/") + size, std::string("BM_ZlibUncompress/") + size);
    }
    reporter.PrintRatio("BM_FrameEncode/64", "BM_PlainCopy/64");
    reporter.PrintRatio("BM_FrameDecode/64", "BM_PlainCopy/64");
    return 0;
}
