#pragma once
// The console reporter the benchmarks here print their ratios with: it keeps each run's CPU time
// per iteration by name ("BM_X", or "BM_X/arg" for an argument), taking the median when the runs
// are repeated (steadier on a loaded machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Wall seconds one call of `f` takes: the paired figures time ours and the floor with it in turn.
template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest batch of ours and of the floor, timed in alternation: load on a shared machine then
// weighs on both alike.
struct Paired {
    double ours = std::numeric_limits<double>::infinity();
    double floor = std::numeric_limits<double>::infinity();

    // One batch of each, the floor's first, each kept when it is the fastest yet.
    template <class Ours, class Floor>
    void Time(Ours&& oursBatch, Floor&& floorBatch) {
        floor = std::min(floor, Seconds(floorBatch));
        ours = std::min(ours, Seconds(oursBatch));
    }
};

// One line of a paired row at `n` items: our time and the floor's per item, and their ratio.
inline void PrintPaired(const std::string& name, int n, const Paired& p) {
    std::printf("%-20s n=%-6d %7.2f ns per item, %5.2f x the floor (%.2f ns per item)\n", name.c_str(), n,
                p.ours * 1e9 / n, p.ours / p.floor, p.floor * 1e9 / n);
}


class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    medians_[name] = r.GetAdjustedCPUTime();
                    realMedians_[name] = r.GetAdjustedRealTime();
                }
            } else {
                runs_[name] = r.GetAdjustedCPUTime();
                realRuns_[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Every benchmark that ran: its median, else its last run.
    std::map<std::string, double> times() const {
        std::map<std::string, double> all = runs_;
        for (const auto& [name, t] : medians_) all[name] = t;
        return all;
    }

    // The wall times, for work spread over threads (the CPU time is the waiting main thread's).
    std::map<std::string, double> realTimes() const {
        std::map<std::string, double> all = realRuns_;
        for (const auto& [name, t] : realMedians_) all[name] = t;
        return all;
    }

    // As Ratio, on wall times.
    std::optional<double> RealRatio(const std::string& ours, const std::string& floor) const {
        return RatioOf(realTimes(), ours, floor);
    }

    // How many times the floor's time a benchmark took; none when either did not run.
    std::optional<double> Ratio(const std::string& ours, const std::string& floor) const {
        return RatioOf(times(), ours, floor);
    }

    // Prints "ours / floor = x.xx" when both ran.
    void PrintRatio(const std::string& ours, const std::string& floor) const {
        if (auto r = Ratio(ours, floor)) std::printf("%-28s / %-28s = %.2f\n", ours.c_str(), floor.c_str(), *r);
    }

private:
    static std::optional<double> RatioOf(const std::map<std::string, double>& all, const std::string& ours,
                                         const std::string& floor) {
        const auto a = all.find(ours), b = all.find(floor);
        if (a == all.end() || b == all.end() || b->second <= 0) return std::nullopt;
        return a->second / b->second;
    }

    std::map<std::string, double> runs_, medians_, realRuns_, realMedians_;
};

}  // namespace bench
