#include "core/LuaProfiler.h"

#include <chrono>
#include <utility>

namespace {
struct Samples {
    std::vector<double> totals;
    std::vector<std::pair<int, std::chrono::steady_clock::time_point>> open;
};
Samples& samples() {
    static Samples s;
    return s;
}
}  // namespace

void LuaProfiler::Clear() {
    list.clear();
    samples() = Samples{};
}

int LuaProfiler::GetID(const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) return static_cast<int>(i);
    }
    list.push_back(name);
    samples().totals.push_back(0.0);
    return static_cast<int>(list.size()) - 1;
}

void LuaProfiler::BeginSample(int id) { samples().open.emplace_back(id, std::chrono::steady_clock::now()); }

void LuaProfiler::EndSample() {
    auto& s = samples();
    if (s.open.empty()) return;
    auto [id, start] = s.open.back();
    s.open.pop_back();
    if (id >= 0 && static_cast<std::size_t>(id) < s.totals.size()) {
        s.totals[id] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}

double LuaProfiler::TotalMs(int id) {
    auto& t = samples().totals;
    return id >= 0 && static_cast<std::size_t>(id) < t.size() ? t[id] : 0.0;
}
