#pragma once
// The game-analytics client's stand-in: every call the client receives, in order, with its
// arguments; with a file set, each call is also appended to it as one JSON line.
#include <string>
#include <vector>

#include "data/JsonManager.h"

class AnalyticsSink {
public:
    static AnalyticsSink& Instance();
    void Record(std::string call, JsonValue args);
    const std::vector<JsonValue>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // Empty: no file.
    void SetFile(std::string path) { file_ = std::move(path); }

private:
    std::vector<JsonValue> calls_;
    std::string file_;
};
