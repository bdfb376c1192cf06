#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A text or binary file shipped as an asset (.txt .json .bytes .lua ...): the raw bytes, and the
// same bytes read as UTF-8 text.
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

    static std::shared_ptr<TextAsset> Create(std::string name, std::vector<std::uint8_t> bytes) {
        return Object::Create<TextAsset>(std::move(name), std::move(bytes));
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // A UTF-8 byte-order mark is not part of the text.
    std::string text() const;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
