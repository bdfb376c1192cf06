#pragma once
// Zip archives (deflate entries), DES string ciphers and the MD5 text of a byte array.
// Entry names use "/" between folders; extraction never writes outside its target folder.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ZipHelper {
public:
    static void ZipFile(const std::string& source, const std::string& archive);
    static void ZipFile(const std::string& source, const std::string& archive, int level, int blockSize);
    static void ZipFileDirectory(const std::string& folder, const std::string& archive, int level);
    static void ZipFiles(const std::vector<std::string>& files, const std::string& archive,
                         const std::function<void(int)>& progress, int xorKey, int level);
    static void UnZip(std::span<const uint8_t> archiveBytes, const std::string& target, bool overwrite);
    static void UnZip(const std::string& archivePath, const std::string& target, bool overwrite);

    static std::string GetMD5HashFromFile(std::span<const uint8_t> bytes);

    // Key material: standard Base64 of the 8-byte DES key and of at least 8 IV bytes. Set by
    // configuration (defaults from ORBIT_STRING_CIPHER_KEY / ORBIT_STRING_CIPHER_IV); never
    // built in. Encrypting without them throws std::runtime_error.
    static void SetStringCipher(std::string keyBase64, std::string ivBase64);
    static std::string EncryptString(std::string_view text);
    static std::string DecryptString(std::string_view base64);

    // The part of a path after its last "/" or "\".
    static std::string EntryName(std::string_view path);
};

class AssetbundleDES {
public:
    // The 8 key bytes are key and IV (DES-CBC, PKCS#7); result is the hex of the Base64 text.
    static std::string EncryptDES(std::string_view text, std::string_view key);
    static std::string DecryptDES(std::string_view hexText, std::string_view key);
    static std::string SaltMD5(std::string_view text, std::string_view salt);
};

class URLEncoder {
public:
    // Letters and digits stay; every other character becomes %XX per UTF-8 byte.
    static std::string Encode(std::string_view utf8);
};
