#pragma once
// Stores and fetches resource files on an FTP server, always over explicit TLS with the
// standard certificate validation. The account comes from settings (ORBIT_FTP_USER /
// ORBIT_FTP_PASSWORD by default, empty when unset) and is never logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class FTPTool {
public:
    struct Credential {
        std::string user, password;
    };

    static void SetUsrPwd(std::string_view user, std::string_view password);
    static std::shared_ptr<const Credential> Credentials();

    static void UploadStr(std::string_view url, std::string_view text);
    // Returns at once; the transfer runs on a background thread and reports failures to the
    // exception log. WaitForUploads blocks until every started upload has ended.
    static void UploadAsync(std::string_view url, std::span<const uint8_t> bytes);
    static void WaitForUploads();
    // Blocking upload; logs the server's final status line.
    static void Upload(std::string_view url, std::span<const uint8_t> bytes);
    // Fetches the resource; logs its size (not its content) and returns it, none on failure.
    static std::optional<std::string> Download(std::string_view url);

    // Extra trust anchor file for servers with a private certificate (empty: system store).
    static void SetCaFile(std::string path);
};
