#pragma once
// The emoji index of the UI configuration: each key's place and size in the emoji atlas.
#include <cstdint>
#include <map>
#include <string>

struct EmojiInfo {
    float x = 0, y = 0, size = 0;
    int32_t len = 0;
};

class EmojiConfigUtils {
public:
    // Loaded from "ui/UIEmojiConfig" on first use after start or Clear.
    static const std::map<std::string, EmojiInfo>& EmojiIndex();
    static void Clear();
};
