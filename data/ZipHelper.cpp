/*
 * Packs files into zip archives and unpacks them through libzip, and encrypts, hashes and escapes
 * short strings. Each packing method reads its sources into memory, adds them to an Archive and
 * must finish with Close, since an Archive destroyed earlier drops everything added. UnZip works
 * from bytes in memory and checks every entry name before touching the disk. EncryptString and
 * DecryptString share one process-wide CipherSettings, filled from the environment on first use
 * and replaced by SetStringCipher, while the AssetbundleDES methods take their key as an argument.
 */
#include "data/ZipHelper.h"

#include "core/MD5Job.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/Crypto.h"
#include "base/Files.h"

namespace fs = std::filesystem;

namespace {

class ZipError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Owns the libzip handle from opening until Close succeeds. Pass it by reference: a copy would
// hold the same handle and discard it a second time.
struct Archive {
    zip_t* z = nullptr;
    explicit Archive(const std::string& path) {
        int err = 0;
        z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!z) {
            zip_error_t e;
            zip_error_init_with_code(&e, err);
            std::string msg = zip_error_strerror(&e);
            zip_error_fini(&e);
            throw ZipError("cannot create archive " + path + ": " + msg);
        }
    }
    ~Archive() {
        if (z) zip_discard(z);
    }
    // Entry data is copied into the archive's own buffer, so `bytes` may go at once.
    void Add(const std::string& name, std::vector<uint8_t> bytes, int level, time_t mtime) {
        // malloc(0) may return null, so an empty file still gets one byte; the size passed to
        // libzip remains 0.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        if (!src) {
            // Until the source exists the buffer belongs to this function. Afterwards the source
            // owns it (the final argument 1), so the next failure path frees only the source, and
            // once the entry is added the archive owns both.
            std::free(copy);
            throw ZipError(zip_strerror(z));
        }
        // An entry that repeats a name replaces the earlier one instead of failing.
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            throw ZipError(zip_strerror(z));
        }
        // Level 0 stores the entry; 1..9 are deflate levels.
        const zip_int32_t method = level <= 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        zip_set_file_compression(z, index, method, level <= 0 ? 0 : static_cast<zip_uint32_t>(std::min(level, 9)));
        zip_file_set_mtime(z, index, mtime, 0);
    }
    void Close() {
        // zip_close frees the handle only on success. After a failure z stays set, so its error
        // text can still be read and the destructor discards it.
        if (zip_close(z) < 0) throw ZipError(zip_strerror(z));
        z = nullptr;
    }
};

std::vector<uint8_t> ReadWhole(const fs::path& p) { return base::ReadAllBytes(p); }

void RequireSource(const std::string& source) {
    if (!fs::is_regular_file(source))
        throw std::runtime_error("指定要压缩的文件: " + source + " 不存在!");
}

// Names are built relative to the starting folder, whose own name is not included: a.txt stays
// "a.txt" and b.txt in sub becomes "sub/b.txt". Only files produce entries, so an empty subfolder
// leaves no trace in the archive.
void AddFolderEntries(const fs::path& folder, Archive& a, const std::string& prefix, int level) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory())
            AddFolderEntries(entry.path(), a, prefix + name + "/", level);
        else if (entry.is_regular_file())
            a.Add(prefix + name, ReadWhole(entry.path()), level, std::time(nullptr));
    }
}

// The path an entry may be written to, or none when it would leave the target folder.
std::optional<fs::path> SafeEntryPath(const fs::path& target, std::string name) {
    // Backslashes are converted before the path is split; otherwise "..\x" would count as a single
    // harmless-looking component where only '/' separates.
    for (char& c : name)
        if (c == '\\') c = '/';
    const fs::path rel(name);
    if (name.empty() || rel.is_absolute() || rel.has_root_name() || name.front() == '/') return std::nullopt;
    // Whole components are compared, so "a..b" is accepted, while "a/../b" is refused even though
    // it would end up inside the target.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return target / rel;
}

// Whether `path` (below `target`) reaches through a link already in the target, or is one: writing
// there would land wherever the link points.
bool ThroughLink(const fs::path& target, const fs::path& path) {
    fs::path at = target;
    // The target folder itself is not tested and may be a link; only the components below it
    // count. A component that does not exist yet is not a link, so new folders pass.
    for (const auto& part : path.lexically_relative(target)) {
        at /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(at, ec))) return true;
    }
    return false;
}

// The configured key and IV, decoded once when set rather than on every call, with what the
// checks on them found (reported on use, in the order the checks run).
struct CipherSettings {
    std::string key, iv;
    std::optional<base::Bytes> keyBytes, ivBytes;
    // Null also when the key did not decode at all, so keyBytes has to be checked first. The
    // schedule is usable only when keyBytes is set and this is null.
    const char* keyProblem = nullptr;  // std::runtime_error for a weak key, invalid_argument for a bad size
    bool keyProblemIsSize = false;
    des_ctx schedule{};

    // An unset variable leaves its string empty, which EncryptString and DecryptString report as
    // not configured.
    CipherSettings() {
        if (const char* k = std::getenv("ORBIT_STRING_CIPHER_KEY")) key = k;
        if (const char* v = std::getenv("ORBIT_STRING_CIPHER_IV")) iv = v;
        Prepare();
    }
    void Prepare();
};
CipherSettings& Cipher() {
    static CipherSettings s;
    return s;
}

base::Bytes DecodeOrThrow(std::string_view b64) {
    auto bytes = base::Base64Decode(b64);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
    return std::move(*bytes);
}

// Keys under which DES encryption is its own inverse (weak) or undoes another key (semi-weak),
// compared without their parity bits. The message for such a key, or none.
const char* WeakKeyMessage(base::ByteView key) {
    static constexpr uint64_t kWeak[] = {0x0101010101010101, 0xFEFEFEFEFEFEFEFE, 0xE0E0E0E0F1F1F1F1, 0x1F1F1F1F0E0E0E0E};
    static constexpr uint64_t kSemiWeak[] = {
        0x01FE01FE01FE01FE, 0xFE01FE01FE01FE01, 0x1FE01FE00EF10EF1, 0xE01FE01FF10EF10E,
        0x01E001E001F101F1, 0xE001E001F101F101, 0x1FFE1FFE0EFE0EFE, 0xFE1FFE1FFE0EFE0E,
        0x011F011F010E010E, 0x1F011F010E010E01, 0xE0FEE0FEF1FEF1FE, 0xFEE0FEE0FEF1FEF1};
    uint64_t k = 0;
    // The low bit of each byte is DES parity and does not affect encryption, so 0x1E and 0x1F
    // compare as equal. The table values are masked the same way below.
    for (uint8_t b : key) k = (k << 8) | (b & 0xFE);
    for (uint64_t w : kWeak)
        if (k == (w & 0xFEFEFEFEFEFEFEFE)) return "Specified key is a known weak key for 'DES' and cannot be used.";
    for (uint64_t w : kSemiWeak)
        if (k == (w & 0xFEFEFEFEFEFEFEFE)) return "Specified key is a known semi-weak key for 'DES' and cannot be used.";
    return nullptr;
}

void RejectWeakKey(base::ByteView key) {
    if (const char* message = WeakKeyMessage(key)) throw std::runtime_error(message);
}

constexpr const char* kBadKeySize = "Specified key is not a valid size for this algorithm.";
constexpr const char* kBadIv = "Specified initialization vector (IV) does not match the block size for this algorithm.";
constexpr const char* kNotConfigured = "StringCipherKey/StringCipherIV are not configured";

// Has to run after every change to key or iv. It never throws: problems are recorded here and
// raised by DecryptString. Both problem fields are reset first so that nothing from the previous
// key survives.
void CipherSettings::Prepare() {
    keyBytes = base::Base64Decode(key);
    ivBytes = base::Base64Decode(iv);
    keyProblem = nullptr;
    keyProblemIsSize = false;
    if (!keyBytes) return;
    if (keyBytes->size() != DES_KEY_SIZE) {
        keyProblem = kBadKeySize;
        keyProblemIsSize = true;
    } else if ((keyProblem = WeakKeyMessage(*keyBytes)) == nullptr) {
        des_set_key(&schedule, keyBytes->data());
    }
}

// The IV must hold at least 8 bytes, because subspan does not check; bytes after the eighth are
// ignored. EncryptString tests this beforehand, and EncryptDES passes the key as IV, whose size is
// checked on the first line.
base::Bytes DesEncrypt(base::ByteView key, base::ByteView iv, base::ByteView plain) {
    if (key.size() != 8) throw std::invalid_argument(kBadKeySize);
    RejectWeakKey(key);
    return base::DesCbcEncrypt(key, iv.subspan(0, 8), base::Pkcs7Pad(plain, base::DesBlockSize));
}

base::Bytes DesDecrypt(base::ByteView key, base::ByteView iv, base::ByteView cipher) {
    if (key.size() != 8) throw std::invalid_argument(kBadKeySize);
    RejectWeakKey(key);
    if (cipher.empty() || cipher.size() % 8) throw std::runtime_error("The input data is not a complete block.");
    auto plain = base::Pkcs7Unpad(base::DesCbcDecrypt(key, iv.subspan(0, 8), cipher), base::DesBlockSize);
    if (!plain) throw std::runtime_error("Padding is invalid and cannot be removed.");
    return *plain;
}

std::string ToText(const base::Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

// Keeps what follows the last separator of either kind: "a/b\c.txt" gives "c.txt". A path without
// one is returned whole, and a path ending in one gives an empty name.
std::string ZipHelper::EntryName(std::string_view path) {
    const size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

void ZipHelper::ZipFile(const std::string& source, const std::string& archive) {
    RequireSource(source);
    std::vector<uint8_t> bytes = ReadWhole(source);
    Archive a(archive);
    a.Add(EntryName(source), std::move(bytes), 5, std::time(nullptr));
    a.Close();
}

void ZipHelper::ZipFile(const std::string& source, const std::string& archive, int level, int blockSize) {
    RequireSource(source);
    if (blockSize <= 0) throw std::invalid_argument("blockSize must be positive");
    Archive a(archive);
    std::ifstream in(source, std::ios::binary);
    std::vector<uint8_t> data, block(static_cast<size_t>(blockSize));
    // The last, short read fails the stream but still reports its bytes through gcount. With 10
    // bytes and a block of 4 the passes deliver 4, 4 and 2, and the fourth delivers 0 and ends the
    // loop. The block size affects only reading, as the whole file is gathered before it is added.
    while (in.read(reinterpret_cast<char*>(block.data()), blockSize) || in.gcount() > 0)
        data.insert(data.end(), block.begin(), block.begin() + in.gcount());
    a.Add(EntryName(source), std::move(data), level, std::time(nullptr));
    a.Close();
}

void ZipHelper::ZipFileDirectory(const std::string& folder, const std::string& archive, int level) {
    Archive a(archive);
    AddFolderEntries(folder, a, "", level);
    a.Close();
}

void ZipHelper::ZipFiles(const std::vector<std::string>& files, const std::string& archive,
                         const std::function<void(int)>& progress, int xorKey, int level) {
    Archive a(archive);
    int written = 0;
    for (const std::string& f : files) {
        std::vector<uint8_t> bytes = ReadWhole(f);
        // Only the low byte of the key is applied, so 0x1FF acts as 0xFF. UnZip does not reverse
        // this; XOR with the same byte restores the data.
        if (xorKey != 0)
            for (uint8_t& b : bytes) b ^= static_cast<uint8_t>(xorKey & 0xFF);
        // Folders are dropped from the name, so of "a/x.txt" and "b/x.txt" only the later file
        // remains in the archive.
        a.Add(EntryName(f), std::move(bytes), level, std::time(nullptr));
        // Reports the running count, starting at 1, before Close has written the archive. An
        // exception from the callback abandons the whole archive.
        if (progress) progress(++written);
    }
    a.Close();
}

void ZipHelper::UnZip(std::span<const uint8_t> archiveBytes, const std::string& targetFolder, bool overwrite) {
    zip_error_t err;
    zip_error_init(&err);
    // The bytes are borrowed, not copied (the 0 argument), so they must stay valid until the guard
    // below discards the archive.
    zip_source_t* src = zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &err);
    if (!src) throw ZipError(zip_error_strerror(&err));
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!z) {
        zip_source_free(src);
        std::string msg = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw ZipError("damaged archive: " + msg);
    }
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(z, zip_discard);
    const fs::path target = targetFolder.empty() ? fs::current_path() : fs::path(targetFolder);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* rawName = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
        if (!rawName) throw ZipError(zip_strerror(z));
        std::optional<fs::path> path = SafeEntryPath(target, rawName);
        if (!path || ThroughLink(target, *path)) continue;  // absolute or climbing names are passed over entirely
        std::string name = rawName;
        // back() is valid because SafeEntryPath has already refused an empty name. A trailing
        // separator marks a folder entry, which is created but has no data to extract.
        const bool isFolder = name.back() == '/' || name.back() == '\\';
        fs::create_directories(isFolder ? *path : path->parent_path());
        if (isFolder || (fs::exists(*path) && !overwrite)) continue;
        zip_file_t* f = zip_fopen_index(z, i, 0);
        if (!f) throw ZipError(zip_strerror(z));
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fg(f, zip_fclose);
        std::ofstream out(*path, std::ios::binary | std::ios::trunc);
        char buf[2048];
        zip_int64_t got;
        while ((got = zip_fread(f, buf, sizeof buf)) > 0) out.write(buf, got);
        // zip_fread returns a negative value on a read or decompression error, which ends the loop
        // just as the end of data does. Files extracted before a throw stay on disk.
        if (got < 0) throw ZipError(zip_file_strerror(f));
        if (!out) throw std::runtime_error("cannot write " + path->string());
    }
}

void ZipHelper::UnZip(const std::string& archivePath, const std::string& target, bool overwrite) {
    const std::vector<uint8_t> bytes = ReadWhole(archivePath);
    UnZip(std::span<const uint8_t>(bytes), target, overwrite);
}

// Works on the bytes it is given and opens no file. Any standard exception is rethrown as
// runtime_error with the prefix added.
std::string ZipHelper::GetMD5HashFromFile(std::span<const uint8_t> bytes) {
    try {
        return base::Md5Hex(base::ByteView(bytes.data(), bytes.size()));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
    }
}

// A bad key or IV is not reported here but on the next encryption or decryption. Nothing locks the
// shared settings, so this must not overlap with calls using them on other threads.
void ZipHelper::SetStringCipher(std::string keyBase64, std::string ivBase64) {
    Cipher().key = std::move(keyBase64);
    Cipher().iv = std::move(ivBase64);
    Cipher().Prepare();
}

std::string ZipHelper::EncryptString(std::string_view text) {
    if (Cipher().key.empty() || Cipher().iv.empty()) throw std::runtime_error(kNotConfigured);
    // Decodes the configured strings on each call and leaves the key's size and weak-key checks to
    // DesEncrypt, instead of using the prepared fields as DecryptString does.
    const base::Bytes key = DecodeOrThrow(Cipher().key), iv = DecodeOrThrow(Cipher().iv);
    if (iv.size() < 8) throw std::invalid_argument(kBadIv);
    return base::Base64Encode(DesEncrypt(key, iv, base::AsBytes(text)));
}

std::string ZipHelper::DecryptString(std::string_view b64) {
    const CipherSettings& c = Cipher();
    if (c.key.empty() || c.iv.empty()) throw std::runtime_error(kNotConfigured);
    if (!c.keyBytes || !c.ivBytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
    if (c.ivBytes->size() < 8) throw std::invalid_argument(kBadIv);
    base::Bytes data = DecodeOrThrow(b64);
    // Key problems are raised only after the text has decoded, so input that is not Base64 is
    // reported ahead of a bad key.
    if (c.keyProblem) {
        if (c.keyProblemIsSize) throw std::invalid_argument(c.keyProblem);
        throw std::runtime_error(c.keyProblem);
    }
    if (data.empty() || data.size() % DES_BLOCK_SIZE) throw std::runtime_error("The input data is not a complete block.");
    uint8_t chain[DES_BLOCK_SIZE];
    // cbc_decrypt overwrites its IV argument with the last cipher block, so it works on a copy;
    // otherwise the next call would start from a different IV.
    std::memcpy(chain, c.ivBytes->data(), sizeof chain);
    cbc_decrypt(&c.schedule, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain, data.size(),
                data.data(), data.data());
    // PKCS#7: 1..8 bytes, each holding the count.
    const size_t pad = data.back();
    // The data holds at least one full block, so a count of 1 to 8 cannot reach before its start.
    // "hello" is padded with three bytes of value 3, and 8 - 3 = 5 bytes are returned.
    if (pad == 0 || pad > DES_BLOCK_SIZE ||
        std::any_of(data.end() - static_cast<std::ptrdiff_t>(pad), data.end(), [pad](uint8_t b) { return b != pad; }))
        throw std::runtime_error("Padding is invalid and cannot be removed.");
    return std::string(reinterpret_cast<const char*>(data.data()), data.size() - pad);
}

// The key's raw bytes serve as both key and IV, so it must be exactly 8 bytes long. The result is
// the hex of the Base64 text, not of the cipher bytes: "hello" gives 8 cipher bytes, 12 Base64
// characters and 24 hex digits.
std::string AssetbundleDES::EncryptDES(std::string_view text, std::string_view key) {
    const base::ByteView k = base::AsBytes(key);
    const std::string b64 = base::Base64Encode(DesEncrypt(k, k, base::AsBytes(text)));
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : b64) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

std::string AssetbundleDES::DecryptDES(std::string_view hexText, std::string_view key) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("Could not find any recognizable digits.");
    };
    std::string b64;
    // Each pair of digits restores one Base64 character: "4a" gives 4 * 16 + 10 = 74, which is
    // 'J'.
    for (size_t i = 0; i + 1 < hexText.size(); i += 2)
        b64.push_back(static_cast<char>(nibble(hexText[i]) * 16 + nibble(hexText[i + 1])));
    const base::ByteView k = base::AsBytes(key);
    return ToText(DesDecrypt(k, k, DecodeOrThrow(b64)));
}

// The salt goes after the text; swapping them would change every hash.
std::string AssetbundleDES::SaltMD5(std::string_view text, std::string_view salt) {
    return MD5Job::Md5Sum(std::string(text) + std::string(salt));
}

std::string URLEncoder::Encode(std::string_view utf8) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Works on bytes, so a multi-byte character yields one escape per byte: é becomes "%C3%A9".
    // Everything except ASCII letters and digits is escaped, so a space gives "%20" and '-' gives
    // "%2D". The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F.
    for (unsigned char c : utf8) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', digits[c >> 4], digits[c & 15]};
        }
    }
    return out;
}
