#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The body a web request sends, with its content type.
class UploadHandlerRaw {
public:
    explicit UploadHandlerRaw(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
    explicit UploadHandlerRaw(std::string_view text) : data_(text.begin(), text.end()) {}

    const std::vector<std::uint8_t>& data() const { return data_; }
    // Empty: the request sends "application/octet-stream" unless a Content-Type header is set.
    const std::string& contentType() const { return contentType_; }
    void SetContentType(std::string type) { contentType_ = std::move(type); }

private:
    std::vector<std::uint8_t> data_;
    std::string contentType_;
};

}  // namespace engine
