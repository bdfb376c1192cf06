#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Form fields for a POST. Text fields only: application/x-www-form-urlencoded, each name and value
// percent-escaped. Any binary field turns the form into multipart/form-data.
class WWWForm {
public:
    void AddField(std::string_view fieldName, std::string_view value);
    void AddField(std::string_view fieldName, int value);
    // Empty fileName: "file.dat"; empty mimeType: "application/octet-stream".
    void AddBinaryData(std::string_view fieldName, std::vector<std::uint8_t> contents, std::string_view fileName = {},
                       std::string_view mimeType = {});

    bool empty() const { return fields_.empty(); }
    // The encoded body.
    std::vector<std::uint8_t> data() const;
    // The Content-Type header that goes with data().
    std::string contentType() const;
    std::map<std::string, std::string> headers() const { return {{"Content-Type", contentType()}}; }

    // Form escaping: letters, digits and "-._*" stay, a space becomes "+", every other byte %XX.
    static std::string Escape(std::string_view text);

private:
    struct Field {
        std::string name;
        std::vector<std::uint8_t> value;
        std::string fileName;
        std::string mimeType;
        bool binary = false;
    };
    bool multipart() const;
    const std::string& Boundary() const;
    std::vector<Field> fields_;
    mutable std::string boundary_;  // made on first use, then fixed so data() and contentType() agree
};

}  // namespace engine
