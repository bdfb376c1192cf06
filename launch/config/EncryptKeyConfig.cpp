#include "launch/config/EncryptKeyConfig.h"

#include <cstdlib>
#include <string>

#include "base/Format.h"
#include "base/Number.h"
#include "base/Utf.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"

EncryptKeyConfig& EncryptKeyConfig::Instance() {
    static EncryptKeyConfig instance;
    return instance;
}

std::int32_t EncryptKeyConfig::RearrangeKeyDigits(std::int32_t stored) {
    const bool negative = stored < 0;
    std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(stored) : static_cast<std::int64_t>(stored));
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) std::swap(digits[i], digits[i + 1]);
    const std::int64_t value = std::stoll(digits) % 2147483647LL;
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t EncryptKeyConfig::GetKey() {
    if (cached_ != -1) return cached_;
    std::int32_t stored = 0;
    auto text = engine::Resources::Load<engine::TextAsset>("encrypt_key");
    if (!text) {
        engine::Debug::Log("Can't find encrypt_key.txt, pleasse check it!");
    } else {
        const std::string body = text->text();
        if (auto parsed = base::TryParseInt32(base::Trim(body))) {
            stored = *parsed;
        } else {
            // The key text never reaches the log: only its length.
            engine::Debug::Log(base::Format("Can't parse {0} to int type. Error message :{1}",
                                            base::Format("<text of {0} characters>", body.size()),
                                            "Input string was not in a correct format."));
        }
    }
    cached_ = RearrangeKeyDigits(stored);
    return cached_;
}
